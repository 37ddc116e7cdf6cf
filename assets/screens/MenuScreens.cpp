/*
 * Builds the title page, the level map, the how-to-play page and two looping markers as clip
 * definitions, and registers them by name. Each page builder paints still art straight into its
 * frame and adds buttons, titles and labels as children, whose factories run later and so capture
 * what they need by value. The map hangs together through levelButtonSpot(): path, texture marks
 * and level buttons take their positions from it, and it reads the island tables through rowOf()
 * and columnOf(). The page builders call numberChildren() last, because their children are pushed
 * with id 0.
 */
#include <array>
#include <cmath>

#include "assets/kit/Palette.hpp"
#include "assets/screens/Common.hpp"
#include "assets/screens/Screens.hpp"
#include "runtime/registry/Registry.hpp"

namespace assets {

namespace {

// The ball colours of play, by colour index.
const std::array<std::uint32_t, 7> kBalls = [] {
    // This runs during static initialisation, so ballColours() has to work before main() starts,
    // and it must offer at least seven entries.
    std::array<std::uint32_t, 7> bases{};
    for (std::size_t i = 0; i < bases.size(); ++i) bases[i] = kit::ballColours()[i].base;
    return bases;
}();

// The four gate themes: island top and bottom, disc colour, and the label colour on the island.
struct Theme {
    std::uint32_t top, bottom, disc, text;
    const char* name;
};
constexpr std::array<Theme, 4> kThemes = {{
    {0xb8e986, 0x6cb84a, 0x3f9e2a, 0x2d5a1b, "Meadow"},
    {0xfbe7b0, 0x6fd6cf, 0x1aa6a0, 0x155e5a, "Lagoon"},
    {0xf5c77a, 0xc8683a, 0xd9651f, 0x6b2d12, "Ruins"},
    {0x6b6fc9, 0x2b2f6e, 0x7a52d6, 0xe8e4ff, "Night"},
}};

// Gates count from 1 and the themes repeat after four, so gate 5 is a Meadow again and gate 8 a
// Night. A gate of 0 would give index -1 and read outside the table.
const Theme& themeOf(int gate) {
    return kThemes[static_cast<std::size_t>((gate - 1) % 4)];
}

// Rows of two gates each, walked as a snake: left to right, then right to left.
constexpr double kRowY[4] = {124, 214, 304, 394};
// Left edges of the two islands in a row: the first ends at 336, which leaves 28 units before the
// second.
constexpr double kIslandLeft[2] = {36, 364};
constexpr double kIslandW = 300, kIslandH = 84;

// Integer division pairs the gates: 1 and 2 give row 0, 3 and 4 give row 1, 7 and 8 give row 3.
int rowOf(int gate) {
    return (gate - 1) / 2;
}
// Odd rows are mirrored, so a row starts in the column where the one above it ended. Gate 2 is in
// column 1 and so is gate 3, while gate 4 goes back to column 0.
int columnOf(int gate) {
    const int row = rowOf(gate);
    const int first = (gate - 1) % 2;  // first or second gate of its row
    return row % 2 == 0 ? first : 1 - first;
}

// Paints back to front, as later shapes cover earlier ones: sky, glow, hills, rail, balls.
// verticalFill() sets the gradient, and the shape drawn between it and endFill() receives it.
void menuBackground(rt::Graphics& g) {
    ui::verticalFill(g, 0, 0, ui::kStageW, ui::kStageH, 0x7fd3f7, 0xe6f9ff);
    g.drawRect(0, 0, ui::kStageW, ui::kStageH);
    g.endFill();
    // The sun's glow from the top left, where the light comes from.
    for (int i = 0; i < 5; ++i) {
        // Five faint discs with radii from 60 to 180 share one centre. Their opacities add up
        // where they overlap, so the glow is strongest in the middle and fades outward in steps.
        g.beginFill(0xffffff, 0.05);
        g.drawCircle(70, 40, 60 + i * 30);
        g.endFill();
    }
    // Far and near hills.
    g.beginFill(0x9ad66f);
    g.moveTo(0, 400);
    g.curveTo(170, 330, 360, 392);
    g.curveTo(540, 446, 700, 360);
    g.lineTo(700, 510);
    g.lineTo(0, 510);
    g.endFill();
    ui::verticalFill(g, 0, 420, 700, 90, 0x6cc24a, 0x3f8f2c);
    g.moveTo(0, 452);
    g.curveTo(240, 400, 460, 446);
    g.curveTo(600, 474, 700, 440);
    g.lineTo(700, 510);
    g.lineTo(0, 510);
    g.endFill();
    // A chain of balls on its groove under the title: the game's face.
    auto railY = [](double x) { return 214 + 10 * std::sin(x / 700 * 2 * M_PI); };
    // Three strokes of shrinking width follow the same curve: a shadow 3 units lower, the rim,
    // then the groove, which leaves 4 units of rim on either side. They run from -10 to 710 so
    // that the stroke ends fall outside the 700 units the scene covers.
    g.lineStyle(36, 0x000000, 0.12);
    g.moveTo(-10, railY(-10) + 3);
    for (double x = 0; x <= 710; x += 10) g.lineTo(x, railY(x) + 3);
    g.lineStyle(34, 0xc9a46a);
    g.moveTo(-10, railY(-10));
    for (double x = 0; x <= 710; x += 10) g.lineTo(x, railY(x));
    g.lineStyle(26, 0x8a6436);
    g.moveTo(-10, railY(-10));
    for (double x = 0; x <= 710; x += 10) g.lineTo(x, railY(x));
    g.lineStyle();
    const std::array<int, 23> chain = {0, 0, 1, 2, 2, 2, 3, 1, 1, 4, 0, 3, 3, 5, 6, 6, 2, 1, 0, 0, 4, 3, 6};
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Balls of radius 14 stand 29.6 apart, just short of touching, and the 23rd lands at x =
        // 667.2. Taking y from railY() keeps them seated when the curve is changed.
        const double x = 16 + 29.6 * static_cast<double>(i);
        ui::ball(g, x, railY(x), 14, kBalls[static_cast<std::size_t>(chain[i])]);
    }
}

rt::ClipDefinition menuMain() {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    menuBackground(frame.art);
    frame.children.push_back(screens::art([] { return ui::title("vellumbra", 66); }, 350, 14));
    frame.children.push_back(screens::art([] { return ui::title("fizz", 74, 0xffffff); }, 350, 92));
    frame.children.push_back(
        screens::button("btn_play", ui::pillButton("Play", 220, 60, ui::kGreen, 28), 350, 292));
    frame.children.push_back(
        screens::button("btn_howtoplay", ui::pillButton("How to play", 220, 46, ui::kBlue, 20), 350, 360));
    frame.children.push_back(screens::moreGames("btn_moregames", 350, 416));
    frame.children.push_back(screens::toggle("btn_music", ui::Icon::Music, 44, 466));
    frame.children.push_back(screens::toggle("btn_sound", ui::Icon::Sound, 104, 466));
    frame.children.push_back(screens::art(
        [] {
            // The lookup happens when the child is made, so "portal.Logo" may be registered after
            // this clip is. Its factory gets an empty definition pointer, wrapped in exactly that
            // type because std::any is unpacked by exact type. With no such class or no factory,
            // the plain "Logo" clip is shown.
            if (const auto* info = rt::ClassRegistry::instance().find("portal.Logo"); info && info->factory)
                return info->factory(std::any(rt::ClipDefinitionPtr{}));
            return std::static_pointer_cast<rt::DisplayObject>(
                rt::AssetLibrary::instance().createClip("Logo"));
        },
        492, 450));
    // This has to follow the last push_back, since a child added later would keep id 0.
    screens::numberChildren(frame);
    return clip;
}

// Makes the four looks of one level disc: frame 0 up, 1 over, 2 down, 3 locked. The first three
// carry a "gate-level" label such as "2-3"; the locked one has a padlock instead.
rt::ClipDefinitionPtr levelButton(int gate, int level) {
    const Theme& theme = themeOf(gate);
    auto definition = std::make_shared<rt::ClipDefinition>();
    definition->frames.resize(4);
    for (int f = 0; f < 4; ++f) {
        auto& frame = definition->frames[static_cast<std::size_t>(f)];
        auto& g = frame.art;
        const bool locked = f == 3;
        // The over look grows to radius 23.76, and the down look sinks by 2 units. Everything
        // below is drawn from r and cy, so highlight, rim and face move together.
        const double r = 22 * (f == 1 ? 1.08 : 1);
        const double cy = f == 2 ? 2 : 0;
        const std::uint32_t base = locked ? 0xa9adb5 : (f == 1 ? ui::lighter(theme.disc, 0.15) : theme.disc);
        // The pressed disc casts no shadow, which together with its lower position makes it look
        // pushed in.
        if (f != 2) {
            g.beginFill(0x000000, 0.3);
            g.drawCircle(2, cy + 3, r);
            g.endFill();
        }
        g.beginFill(0xffffff);
        g.drawCircle(0, cy, r);
        g.endFill();
        ui::verticalFill(g, -r, cy - r, 2 * r, 2 * r, ui::lighter(base, 0.35),
                         ui::darker(base, f == 2 ? 0.3 : 0.15));
        g.drawCircle(0, cy, r - 3);
        g.endFill();
        g.beginFill(0xffffff, 0.3);
        g.drawEllipse(-r * 0.55, cy - r * 0.8, r * 1.1, r * 0.6);
        g.endFill();
        if (locked) {
            ui::padlock(g, 0, 1, 24);
            // Skipping the rest leaves the locked frame without children, so code that looks for
            // "label" will not find it there.
            continue;
        }
        const std::string text = std::to_string(gate) + "-" + std::to_string(level);
        frame.children.push_back(screens::art(
            [text] {
                auto sprite = std::make_shared<rt::Sprite>();
                auto shade = ui::label(text, 15, 0x000000);
                shade->setAlpha(0.35);
                auto face = ui::label(text, 15, 0xffffff);
                for (auto& field : {shade, face}) {
                    // Centring uses the measured size, so it comes first; the shade is then
                    // shifted from its centred place by 1 and 1.5 to show behind the face.
                    field->setX(-field->width() / 2);
                    field->setY(-field->height() / 2);
                }
                shade->setX(shade->x() + 1);
                shade->setY(shade->y() + 1.5);
                sprite->addChild(shade);
                sprite->addChild(face);
                sprite->setMouseEnabled(false);
                return sprite;
            },
            0, cy, "label"));
        // The id is set by hand because numberChildren() is not called on this definition. Using 1
        // in the three frames gives the label the same id throughout.
        frame.children.back().id = 1;
        // The label is scaled by the same 1.08 as the disc in the over frame, so the two grow
        // together.
        frame.children.back().scaleX = frame.children.back().scaleY = f == 1 ? 1.08 : 1;
    }
    return definition;
}

// Draws the map in layers: sea, islands with their texture, then the path across them. The level
// discs and the gate labels are children and not part of this art.
rt::ClipDefinition gatePass() {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    auto& g = frame.art;
    ui::verticalFill(g, 0, 0, ui::kStageW, ui::kStageH, 0x8fd0ee, 0x3f8fc4);
    g.drawRect(0, 0, ui::kStageW, ui::kStageH);
    g.endFill();
    // Gentle waves on the sea around the islands.
    g.lineStyle(2, 0xffffff, 0.18);
    for (int row = 0; row < 12; ++row) {
        const double y = 70 + row * 38;
        // Waves are 40 wide and repeat every 80. Odd rows start at 50 instead of 10, half a repeat
        // along, so the rows interlock like bricks.
        for (double x = (row % 2) * 40 + 10; x < 700; x += 80) {
            g.moveTo(x, y);
            g.curveTo(x + 10, y - 6, x + 20, y);
            g.curveTo(x + 30, y + 6, x + 40, y);
        }
    }
    g.lineStyle();
    // The path from level to level, under the discs: straight along an island, bowed out round the side
    // between rows. Drawn after the islands, sampled first so the texture marks keep clear of it.
    std::vector<MapSpot> spots;
    // The order of this list is the order of play, and both the path and its clearance test join
    // neighbours in it. Swapping the loops would send the path criss-cross over the map.
    for (int gate = 1; gate <= 8; ++gate)
        for (int level = 1; level <= 3; ++level) spots.push_back(levelButtonSpot(gate, level));
    // Control x for a link between rows: 690 on the right half, 10 on the left. From gate 2 level
    // 3 at (604, 132) to gate 3 level 1 at (604, 222) the curve swings out to x = 647 halfway
    // down.
    auto bend = [](const MapSpot& a) { return a.x > 350 ? 690.0 : 10.0; };
    auto clearOfPathAndDiscs = [&](double px, double py) {
        // The disc limit also exceeds the largest disc radius, 23.76. The lane limit is twice the
        // 6 units that the widest path stroke reaches to each side.
        constexpr double kDisc = 36, kLane = 12;  // past a chosen disc's glow
        for (const auto& spot : spots)
            if (std::hypot(px - spot.x, py - spot.y) < kDisc) return false;
        for (std::size_t i = 1; i < spots.size(); ++i) {
            const auto& a = spots[i - 1];
            const auto& b = spots[i];
            const bool straight = std::abs(a.y - b.y) < 1;
            // Each link is tested at 33 points. The longest straight one, 172 units between two
            // islands, is sampled about every 5.4 units, so a mark cannot slip between samples of
            // a 12 unit lane.
            for (int step = 0; step <= 32; ++step) {
                const double t = step / 32.0, u = 1 - t;
                const double qx =
                    straight ? u * a.x + t * b.x : u * u * a.x + 2 * u * t * bend(a) + t * t * b.x;
                // This is the quadratic curve that path() draws with curveTo(), using the same
                // control point. A change to the route must be made in both places, or marks will
                // end up under the path.
                const double qy = straight ? a.y : u * u * a.y + 2 * u * t * (a.y + b.y) / 2 + t * t * b.y;
                if (std::hypot(px - qx, py - qy) < kLane) return false;
            }
        }
        return true;
    };
    for (int gate = 1; gate <= 8; ++gate) {
        const Theme& theme = themeOf(gate);
        const double x = kIslandLeft[columnOf(gate)], y = kRowY[rowOf(gate)] - kIslandH / 2;
        ui::panel(g, x, y, kIslandW, kIslandH, theme.top, theme.bottom, ui::darker(theme.bottom, 0.35), 18);
        // A little texture per theme, in the strips between the discs: grass tufts, shells, leaves or stars.
        // Spots in the strips between the discs, as (x, height above the island's bottom).
        constexpr std::array<std::array<double, 2>, 8> kMarks = {
            {{16, 8}, {38, 14}, {123, 8}, {201, 10}, {282, 12}, {123, 60}, {201, 62}, {272, 58}}};
        for (std::size_t i = 0; i < kMarks.size(); ++i) {
            // The last term lifts every other mark by 3 units so that they do not line up, and
            // adding the gate shifts the pattern between neighbouring islands. Gate 1, mark 0: x =
            // 36 + 16 = 52, y = 82 + 84 - 8 - 3 = 155.
            const double tx = x + kMarks[i][0], ty = y + kIslandH - kMarks[i][1] - (i + gate) % 2 * 3;
            // The test point is 4 units above the root because the marks stand upward from ty. A
            // mark that fails is dropped, not moved, so islands can differ in how many they show.
            if (!clearOfPathAndDiscs(tx, ty - 4)) continue;
            switch ((gate - 1) % 4) {
                case 0:
                    // Three curved blades from one root, the middle one tallest.
                    g.lineStyle(1.8, 0x3f8f2c, 0.7);
                    g.moveTo(tx - 1, ty);
                    g.curveTo(tx - 2, ty - 5, tx - 6, ty - 7);
                    g.moveTo(tx, ty);
                    g.curveTo(tx - 1, ty - 6, tx + 1, ty - 10);
                    g.moveTo(tx + 1, ty);
                    g.curveTo(tx + 2, ty - 5, tx + 6, ty - 6);
                    g.lineStyle();
                    break;
                case 1:
                    g.beginFill(0xffffff, 0.5);
                    g.drawEllipse(tx, ty - 3, 6, 4);
                    g.endFill();
                    break;
                case 2:
                    g.beginFill(0x8a3b16, 0.45);
                    g.drawEllipse(tx, ty - 4, 8, 4);
                    g.endFill();
                    break;
                default:
                    ui::star(g, tx, ty - 4, 3.5, 1.5, 0xfff3b0, 0.8);
                    break;
            }
        }
    }
    // Strokes the whole route once. Spots in one row share the same y and are joined by a line; a
    // difference in y means a change of row and takes the bowed curve.
    auto path = [&](double width, std::uint32_t colour, double alpha) {
        g.lineStyle(width, colour, alpha);
        g.moveTo(spots[0].x, spots[0].y);
        for (std::size_t i = 1; i < spots.size(); ++i) {
            const auto& a = spots[i - 1];
            const auto& b = spots[i];
            if (std::abs(a.y - b.y) < 1)
                g.lineTo(b.x, b.y);
            else
                g.curveTo(bend(a), (a.y + b.y) / 2, b.x, b.y);
        }
        g.lineStyle();
    };
    // Widest first, as each pass covers the middle of the one before: a dark edge, the cream lane,
    // then a thin centre line.
    path(12, 0x000000, 0.15);
    path(9, 0xfff2cf, 1);
    path(3, 0xd9a45a, 0.9);
    for (int gate = 1; gate <= 8; ++gate) {
        const Theme& theme = themeOf(gate);
        const double x = kIslandLeft[columnOf(gate)], y = kRowY[rowOf(gate)] - kIslandH / 2;
        frame.children.push_back(
            screens::art([gate, theme] { return ui::label("Gate " + std::to_string(gate), 13, theme.text); },
                         x + 12, y + 5));
    }
    for (int gate = 1; gate <= 8; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            const auto spot = levelButtonSpot(gate, level);
            auto definition = levelButton(gate, level);
            // The names run from "T1_1" to "T8_3", gate before level. Each button has its own
            // definition because the label text is part of it.
            frame.children.push_back(
                {0, "T" + std::to_string(gate) + "_" + std::to_string(level),
                 [definition] { return ui::makeAs("utils.ExtGatePassButton", definition); }, spot.x, spot.y});
        }
    }
    frame.children.push_back(screens::art([] { return ui::title("Choose a level", 34); }, 350, 12));
    frame.children.push_back(
        screens::button("btn_mainmenu", ui::pillButton("Main menu", 140, 38, ui::kOrange, 17), 90, 40));
    screens::numberChildren(frame);
    return clip;
}

// A downward arrow whose tip hovers above the origin, so it can be placed right on what it points
// at. No frame is marked to stop.
rt::ClipDefinition arrow() {
    rt::ClipDefinition clip;
    constexpr int kFrames = 16;
    clip.frames.resize(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        auto& g = clip.frames[static_cast<std::size_t>(f)].art;
        // The tip moves between 4 and 9 units above the origin: -6.5 in frame 0, -9 in frame 4, -4
        // in frame 12. Frame 16 would equal frame 0, so the loop closes without a jump.
        const double bob = -4 - 5 * (1 + std::sin(f * 2 * M_PI / kFrames)) / 2;
        // The outline ends on its starting point, which lets the stroke close round the arrow. The
        // offset serves the shadow.
        auto shape = [&](double dx, double dy) {
            g.moveTo(-7 + dx, bob - 30 + dy);
            g.lineTo(7 + dx, bob - 30 + dy);
            g.lineTo(7 + dx, bob - 14 + dy);
            g.lineTo(14 + dx, bob - 14 + dy);
            g.lineTo(0 + dx, bob + dy);
            g.lineTo(-14 + dx, bob - 14 + dy);
            g.lineTo(-7 + dx, bob - 14 + dy);
            g.lineTo(-7 + dx, bob - 30 + dy);
        };
        // The shadow goes first, while no line style is set, so it stays below the arrow and gets
        // no ink outline.
        g.beginFill(0x000000, 0.3);
        shape(2, 3);
        g.endFill();
        g.lineStyle(2.5, ui::kInk);
        ui::verticalFill(g, -14, bob - 30, 28, 30, 0xfff1a8, 0xffa726);
        shape(0, 0);
        g.endFill();
        g.lineStyle();
    }
    return clip;
}

// A pulsing double ring with three stars circling it, centred on the origin and made to loop like
// the arrow.
rt::ClipDefinition tipChar() {
    rt::ClipDefinition clip;
    constexpr int kFrames = 20;
    clip.frames.resize(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        auto& g = clip.frames[static_cast<std::size_t>(f)].art;
        const double t = (1 + std::sin(f * 2 * M_PI / kFrames)) / 2;
        g.lineStyle(5, 0xfff3b0, 0.35 + 0.3 * t);
        g.drawCircle(0, 0, 28 + 2 * t);
        g.lineStyle(2, 0xffffff, 0.9);
        g.drawCircle(0, 0, 26 + 2 * t);
        g.lineStyle();
        for (int i = 0; i < 3; ++i) {
            // The stars are a third of a turn apart and advance 18 degrees a frame, so 20 frames
            // bring them exactly round. At distance 30 with points of 5 they reach 35 units from
            // the centre.
            const double a = f * 2 * M_PI / kFrames + i * 2 * M_PI / 3;
            ui::star(g, 30 * std::cos(a), 30 * std::sin(a), 5, 2, 0xffffff, 0.9);
        }
    }
    return clip;
}

// The small pictures of the how-to-play page, each about 64 units across, centred on (x, y).
void picture(rt::Graphics& g, int which, double x, double y) {
    // The case numbers are the tile indices of howToPlay(), so reordering the tiles means
    // reordering these too. Index 7, like any other value without a case, draws the pause sign.
    switch (which) {
        case 0: {  // aim and fire
            g.beginFill(0x000000, 0.25);
            g.drawCircle(x - 16, y + 17, 16);
            g.endFill();
            ui::verticalFill(g, x - 34, y - 2, 36, 36, 0xb0bec5, 0x546e7a);
            g.drawCircle(x - 18, y + 14, 16);
            g.endFill();
            ui::ball(g, x - 18, y + 14, 8, kBalls[0]);
            g.lineStyle(2.5, 0x8a5a2b, 0.9);
            // Four dashes climb 9 right and 8 up at a time, from the loaded ball towards the
            // target of the same colour.
            for (int i = 0; i < 4; ++i) {
                g.moveTo(x - 6 + i * 9, y + 4 - i * 8);
                g.lineTo(x - 2 + i * 9, y - i * 8);
            }
            g.lineStyle();
            ui::ball(g, x + 26, y - 24, 9, kBalls[0]);
            ui::ball(g, x + 26, y - 6, 9, kBalls[2]);
            break;
        }
        case 1: {  // swap
            ui::ball(g, x - 16, y - 8, 12, kBalls[1]);
            ui::ball(g, x + 16, y - 8, 12, kBalls[2]);
            g.lineStyle(2.5, ui::kLabel);
            g.moveTo(x - 10, y - 24);
            g.curveTo(x, y - 34, x + 10, y - 24);
            g.moveTo(x + 10, y + 8);
            g.curveTo(x, y + 18, x - 10, y + 8);
            g.lineStyle();
            // This key cap is left blank; howToPlay() lays the word "Space" over it as a text
            // child.
            ui::panel(g, x - 26, y + 14, 52, 18, 0xffffff, 0xdcdcdc, 0x6d6d6d, 5);
            break;
        }
        case 2:  // three of a colour
            for (int i = 0; i < 3; ++i) ui::ball(g, x - 24 + i * 22, y, 11, kBalls[0]);
            ui::star(g, x - 2, y - 20, 9, 4, 0xfff176);
            ui::star(g, x + 20, y - 16, 6, 2.5, 0xffffff);
            break;
        case 3:  // roll-back combos
            // The two left balls touch, and the third stands apart with a gap of 10 units. It
            // matches the ball across the gap, which is the condition for the roll-back that the
            // red arrow shows.
            ui::ball(g, x - 26, y + 6, 10, kBalls[3]);
            ui::ball(g, x - 6, y + 6, 10, kBalls[2]);
            ui::ball(g, x + 24, y + 6, 10, kBalls[2]);
            g.lineStyle(3, 0xd7263d);
            g.moveTo(x + 26, y - 14);
            g.curveTo(x + 12, y - 26, x - 2, y - 14);
            g.lineTo(x + 3, y - 20);
            g.moveTo(x - 2, y - 14);
            g.lineTo(x + 5, y - 11);
            g.lineStyle();
            break;
        case 4:  // gap shots
            ui::ball(g, x - 26, y - 14, 10, kBalls[4]);
            ui::ball(g, x - 26, y + 8, 10, kBalls[1]);
            ui::ball(g, x + 26, y - 14, 10, kBalls[3]);
            ui::ball(g, x + 26, y + 8, 10, kBalls[0]);
            g.lineStyle(2.5, 0x8a5a2b);
            for (int i = 0; i < 5; ++i) {
                g.moveTo(x - 2 + (i % 2), y + 28 - i * 12);
                g.lineTo(x - 2 + (i % 2), y + 22 - i * 12);
            }
            g.lineStyle();
            ui::ball(g, x - 2, y - 28, 6, kBalls[6]);
            break;
        case 5:  // props
            ui::ball(g, x - 14, y + 4, 13, 0x37474f);
            g.lineStyle(2.5, 0x8d6e63);
            g.moveTo(x - 6, y - 8);
            g.curveTo(x - 2, y - 18, x + 4, y - 16);
            g.lineStyle();
            ui::star(g, x + 5, y - 17, 6, 2.5, 0xffca28);
            ui::ball(g, x + 18, y + 6, 10, kBalls[2]);
            g.beginFill(0x80deea, 0.35);
            g.drawCircle(x + 18, y + 6, 15);
            g.endFill();
            g.lineStyle(1.5, 0xe0f7fa, 0.9);
            g.drawCircle(x + 18, y + 6, 15);
            g.lineStyle();
            break;
        case 6:  // fruit
            ui::ball(g, x, y + 4, 16, 0xd32f2f);
            g.lineStyle(3, 0x6d4c41);
            g.moveTo(x, y - 10);
            g.curveTo(x + 2, y - 18, x + 6, y - 22);
            g.lineStyle();
            g.beginFill(0x66bb6a);
            g.moveTo(x + 3, y - 14);
            g.curveTo(x + 14, y - 26, x + 20, y - 16);
            g.curveTo(x + 12, y - 10, x + 3, y - 14);
            g.endFill();
            break;
        default:  // pause
            ui::panel(g, x - 22, y - 22, 44, 44, 0xffffff, 0xdcdcdc, 0x6d6d6d, 8);
            g.beginFill(ui::kLabel);
            g.drawRoundRect(x - 10, y - 12, 7, 22, 3, 3);
            g.drawRoundRect(x + 3, y - 12, 7, 22, 3, 3);
            g.endFill();
            break;
    }
}

// Lays eight tiles out in two columns, painting each picture into the frame art and adding its
// texts as children.
rt::ClipDefinition howToPlay() {
    struct Tile {
        const char* heading;
        const char* text;
    };
    static const std::array<Tile, 8> tiles = {{
        {"Aim and fire", "Move the pointer to aim the shooter, then click to fire the loaded ball."},
        {"Swap balls", "Press Space to swap the loaded ball with the next one."},
        {"Three of a colour",
         "Three or more touching balls of one colour vanish. Stop the chain before the hole!"},
        {"Roll-back combos",
         "When the colours on both sides of a gap match, the front part rolls back. Each extra clear is a "
         "combo."},
        {"Gap shots", "Fire through a gap between two parts of a chain for a gap bonus."},
        {"Props", "A bomb ball blasts its neighbours; a bubble ball slows every chain for a while."},
        {"Fruit", "Hit a fruit before it fades for bonus points. A quick level earns a time bonus too."},
        {"Pause and win",
         "P or the menu button pauses. Fill the score bar and empty every rail to win. You have three "
         "lives."},
    }};
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    auto& frame = clip.frames[0];
    frame.stop = true;
    auto& g = frame.art;
    ui::verticalFill(g, 0, 0, ui::kStageW, ui::kStageH, 0x8fd0ee, 0x3f8fc4);
    g.drawRect(0, 0, ui::kStageW, ui::kStageH);
    g.endFill();
    ui::panel(g, 12, 8, 676, 494);
    frame.children.push_back(screens::art([] { return ui::title("How to play", 38); }, 350, 12));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // The division is done on integers before the cast, so two tiles share a row. Tile 5 sits
        // at x = 356, y = 66 + 2 * 94 = 254, and the 94 step leaves 8 units between tiles 86 high.
        const double x = i % 2 == 0 ? 28 : 356, y = 66 + static_cast<double>(i / 2) * 94;
        g.beginFill(0xffffff, 0.55);
        g.drawRoundRect(x, y, 316, 86, 24, 24);
        g.endFill();
        g.lineStyle(1.5, 0xd9b98a);
        g.drawRoundRect(x, y, 316, 86, 24, 24);
        g.lineStyle();
        picture(g, static_cast<int>(i), x + 42, y + 43);
        const auto& tile = tiles[i];
        frame.children.push_back(
            screens::art([tile] { return ui::label(tile.heading, 15, 0x8a3b16); }, x + 84, y + 6));
        frame.children.push_back(
            screens::art([tile] { return ui::paragraph(tile.text, 224, 12.5); }, x + 82, y + 26));
        // The position follows the cap in picture(): its centre is (x + 42, y + 43), so the cap
        // covers x + 16 to x + 68 and y + 57 to y + 75. Moving one means moving the other.
        if (i == 1) {  // the key cap of the swap picture
            frame.children.push_back(
                screens::art([] { return ui::label("Space", 10, ui::kLabel); }, x + 28, y + 58));
        }
    }
    frame.children.push_back(
        screens::button("btn_mainmenu", ui::pillButton("Got it!", 160, 40, ui::kGreen, 19), 350, 474));
    screens::numberChildren(frame);
    return clip;
}

}  // namespace

// Centre of a level's disc on the map, for gates 1 to 8 and levels 1 to 3. Gate 3 level 1 lies in
// the right column of a row walked backwards: slot 2, x = 364 + 84 + 156 = 604, y = 214 + 8 = 222.
MapSpot levelButtonSpot(int gate, int level) {
    const int column = columnOf(gate);
    const bool forward = rowOf(gate) % 2 == 0;
    // On backward rows level 1 takes the rightmost slot, so the walk goes on from the disc
    // straight above it.
    const int slot = forward ? level - 1 : 3 - level;
    // kRowY is the island's middle; the extra 8 puts the discs a little lower, leaving the top
    // strip to the gate label.
    return {kIslandLeft[column] + 84 + slot * 78, kRowY[rowOf(gate)] + 8};
}

namespace screens {

// The definitions are built here at once, while the factories inside them wait until a child is
// needed.
void registerMenuScreens(rt::AssetLibrary& library) {
    library.addClip("MenuMain", menuMain());
    library.addClip("UI_GatePass", gatePass());
    library.addClip("Arrow", arrow());
    library.addClip("TipChar", tipChar());
    library.addClip("UI_HowToPlay", howToPlay());
}

}  // namespace screens

}  // namespace assets
