/*
 * Draws level backgrounds in code from a plan holding the theme, seed, shooter position and rails.
 * shippedBackgroundPlan reads that plan from the two level files, and drawLevelBackground paints
 * it once per light frame, ground first and tracks on top, then adds pits and tunnels as child
 * clips. registerLevelBackgrounds puts the two steps behind a deferred entry for each level.
 * Scattered detail comes from a generator seeded by the plan, so the order of its calls is part of
 * the picture.
 */
#include "game/view/level/LevelBackgrounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <pugixml.hpp>

#include "assets/kit/Paint.hpp"
#include "assets/kit/Palette.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/model/NumberText.hpp"
#include "game/model/RailMap.hpp"
#include "game/view/railmap/Bezier2.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/registry/Registry.hpp"

namespace game {
namespace {

constexpr double kWidth = 700;
constexpr double kHeight = 510;
// Strip along the top that the small scattered things and the track portals keep out of.
constexpr double kBannerHeight = 36;
constexpr int kHoleFrames = 20;

// Channels are doubles so that colour sums may leave 0 to 255 for a while; packed brings them
// back.
struct Rgb {
    double r, g, b;
};

Rgb rgbOf(std::uint32_t c) {
    return {double((c >> 16) & 0xff), double((c >> 8) & 0xff), double(c & 0xff)};
}

std::uint32_t packed(Rgb c) {
    // Rounds, then clamps: a red of 255 warmed to 271.75 becomes 272 and then 255, and cannot
    // spill into the next channel.
    auto channel = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// t runs from 0 (all a) to 1 (all b): black to white at 0.25 gives 63.75 a channel, packed as
// 0x404040.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    Rgb x = rgbOf(a), y = rgbOf(b);
    return packed({x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t});
}

/// The colours of one theme.
struct Palette {
    std::uint32_t groundTop, groundBottom;
    std::array<std::uint32_t, 3> specks;  // texture colours: dark, light, accent
    std::uint32_t trackEdge, trackWall, trackFloor;
    std::uint32_t stone, stoneDark, stoneLight;
    std::uint32_t glow;  // the pits' warning pulse
    bool glowingEdge;    // the track edge shines (night)
};

Palette paletteOf(BackgroundTheme theme) {
    switch (theme) {
        case BackgroundTheme::Meadow:
            return {0x9CCC65, 0x558B2F, {0x4E7D25, 0xC5E1A5, 0xFFF59D},
                    0xF3E9CF, 0x8A7352, 0xB29C74,
                    0xB8AD97, 0x7A6F5E, 0xE2DACB,
                    0xFF7043, false};
        case BackgroundTheme::Lagoon:
            return {0xF8EBC4, 0xE2BF7C, {0xC9A25E, 0xFFFBEA, 0x4DD0E1},
                    0xFFFDF4, 0x23707A, 0x3A9AA5,
                    0xDCCAA2, 0xA68D5F, 0xF4EAD0,
                    0xFF5252, false};
        case BackgroundTheme::AutumnRuin:
            return {0xCF9A48, 0x8A5226, {0x6B3F1F, 0xE8B86A, 0xB5472A},
                    0xF2CD8F, 0x55331A, 0x7B4C27,
                    0xA8735A, 0x6B4226, 0xD39E82,
                    0xFFD54F, false};
        case BackgroundTheme::NightGarden:
            return {0x1C2260, 0x2B1659, {0x120E3A, 0xB39DDB, 0xFFF176},
                    0x9C7FE0, 0x0E0A2A, 0x1D1648,
                    0x4C4C80, 0x2A2A55, 0x8282BA,
                    0xFF4081, true};
    }
    // Reached only by a value outside the four cases, which then gets the Meadow colours.
    return paletteOf(BackgroundTheme::Meadow);
}

/// The light of one frame: frame 0 as drawn, frame 1 a little warmer, frame 2 a little cooler.
Palette litFrame(Palette p, int frame) {
    // On frame 1, 0x9CCC65 has channels 156, 204 and 101, which become 167.8, 206.04 and 92.92, so
    // the result is 0xA8CE5D.
    auto light = [frame](std::uint32_t c) {
        Rgb x = rgbOf(c);
        if (frame == 1) return packed({x.r * 1.05 + 4, x.g * 1.01, x.b * 0.92});
        if (frame == 2) return packed({x.r * 0.93, x.g * 0.97, x.b * 1.05 + 4});
        return c;
    };
    // The pointers lead into the by-value copy p, so the caller's palette stays as it was and each
    // frame can start from the same base.
    for (std::uint32_t* c :
         {&p.groundTop, &p.groundBottom, &p.specks[0], &p.specks[1], &p.specks[2], &p.trackEdge, &p.trackWall,
          &p.trackFloor, &p.stone, &p.stoneDark, &p.stoneLight})
        *c = light(*c);
    return p;
}

/// A small seeded generator, so a level's scattered texture is the same in every run and every frame.
class Scatter {
  public:
    // Unsigned arithmetic wraps, and the multiplier is odd, so different seeds give different
    // starting states.
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    // Gives a value from 0 up to just below 1. Each call moves the state on, so adding, removing
    // or reordering a call changes everything drawn after it.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_ % 1000003u) / 1000003.0;
    }
    double between(double a, double b) { return a + (b - a) * next(); }

  private:
    std::uint32_t state_;
};

// Draws table points from through to, skipping by step to keep the path short. An empty table or a
// start past its end draws nothing.
void strokePath(rt::Graphics& g, const PathTable& t, std::size_t from, std::size_t to, double dx = 0,
                double dy = 0, std::size_t step = 3) {
    if (t.empty() || from >= t.size()) return;
    to = std::min(to, t.size() - 1);
    g.moveTo(t[from].x + dx, t[from].y + dy);
    // Stops short of to, and the line after the loop adds it, so the path ends exactly there: 0 to
    // 10 by 3 visits 0, 3, 6, 9 and 10.
    for (std::size_t i = from + step; i < to; i += step) g.lineTo(t[i].x + dx, t[i].y + dy);
    g.lineTo(t[to].x + dx, t[to].y + dy);
}

void radialDisc(rt::Graphics& g, double x, double y, double radius, std::vector<std::uint32_t> colors,
                std::vector<double> alphas, std::vector<double> ratios) {
    g.lineStyle();
    // The gradient box is the square around the circle, so the gradient and the disc share a
    // centre and size. The three lists need equal lengths.
    g.beginGradientFill(rt::Graphics::GradientType::Radial, std::move(colors), std::move(alphas),
                        std::move(ratios),
                        rt::Graphics::gradientBox(radius * 2, radius * 2, 0, x - radius, y - radius));
    g.drawCircle(x, y, radius);
    g.endFill();
}

bool inside(const PathEntry& e, double margin) {
    // With a margin of 4 this accepts x from 4 to 696 and y from 40 to 506.
    return e.x >= margin && e.x <= kWidth - margin && e.y >= kBannerHeight + margin &&
           e.y <= kHeight - margin;
}

double nearestRail(const BackgroundPlan& plan, double x, double y) {
    // Stays at this large value when no rail has points, so distance tests then pass. Only one
    // table point in six is measured, so the answer can be slightly more than the true distance.
    double best = 1e9;
    for (const auto& rail : plan.rails)
        for (std::size_t i = 0; i < rail.table.size(); i += 6)
            best = std::min(best, std::hypot(rail.table[i].x - x, rail.table[i].y - y));
    return best;
}

void drawGround(rt::Graphics& g, const Palette& p, const BackgroundPlan& plan, BackgroundTheme theme,
                double groove) {
    g.lineStyle();
    g.beginGradientFill(rt::Graphics::GradientType::Linear, {p.groundTop, p.groundBottom}, {1, 1}, {0, 255},
                        rt::Graphics::gradientBox(kWidth, kHeight, std::numbers::pi / 2));
    g.drawRect(0, 0, kWidth, kHeight);
    g.endFill();

    // Seeded afresh on each call, so all light frames place their detail alike and differ only in
    // colour.
    Scatter rng(plan.seed);
    // Broad soft patches give the ground its unevenness.
    for (int i = 0; i < 26; ++i) {
        // Separate declarators run from left to right, so x takes its number before y. Centres may
        // lie past the edges, which lets patches run off the picture.
        const double x = rng.between(-40, kWidth + 40), y = rng.between(0, kHeight + 40);
        const double w = rng.between(70, 190), h = w * rng.between(0.45, 0.8);
        const bool light = rng.next() < 0.5;
        g.beginFill(light ? p.specks[1] : p.specks[0], theme == BackgroundTheme::NightGarden ? 0.12 : 0.10);
        g.drawEllipse(x - w / 2, y - h / 2, w, h);
        g.endFill();
    }
    if (theme == BackgroundTheme::AutumnRuin) {
        // Worn flagstones of the old courtyard.
        g.lineStyle(1, p.specks[0], 0.16);
        for (double y = 44; y < kHeight; y += 34) {
            g.moveTo(0, y);
            g.lineTo(kWidth, y);
            // Shifts alternate rows by half a stone: y 44 gives 1, odd, so 29; y 78 gives 2, even,
            // so 0.
            const double shift = (int(y) / 34) % 2 == 0 ? 0 : 29;
            for (double x = shift; x < kWidth; x += 58) {
                g.moveTo(x, y);
                g.lineTo(x, y + 34);
            }
        }
        g.lineStyle();
    }
    if (theme == BackgroundTheme::Lagoon) {
        // Tide pools near the edges of the sand.
        for (int i = 0; i < 4; ++i) {
            const double x = rng.between(40, kWidth - 40), y = rng.between(60, kHeight - 30);
            // With the groove of 36 a pool's centre stays at least 66 from the measured rail
            // points. A rejected pool takes two random numbers and a drawn one three, which still
            // repeats because the test depends only on the plan.
            if (nearestRail(plan, x, y) < groove + 30 ||
                std::hypot(x - plan.shooter.x, y - plan.shooter.y) < 110)
                continue;
            const double w = rng.between(40, 80), h = w * 0.55;
            // The larger pale ellipse goes down first and shows as a rim 4 wide at the sides and 3
            // above and below the water.
            g.beginFill(p.specks[1], 0.9);
            g.drawEllipse(x - w / 2 - 4, y - h / 2 - 3, w + 8, h + 6);
            g.endFill();
            g.beginFill(p.specks[2], 0.85);
            g.drawEllipse(x - w / 2, y - h / 2, w, h);
            g.endFill();
            g.beginFill(0xFFFFFF, 0.35);
            g.drawEllipse(x - w / 4, y - h / 3, w / 3, h / 5);
            g.endFill();
        }
    }

    // Small things scattered over the ground, none near the shooter.
    for (int i = 0; i < 360; ++i) {
        const double x = rng.between(0, kWidth), y = rng.between(kBannerHeight, kHeight);
        // Drawn before the shooter test, so a skipped item uses up the same four numbers as a
        // drawn one; only the plain night dots take a fifth.
        const double kind = rng.next(), size = rng.between(0.7, 1.3);
        if (std::hypot(x - plan.shooter.x, y - plan.shooter.y) < 80) continue;
        switch (theme) {
            case BackgroundTheme::Meadow:
                // About three quarters are grass tufts of three blades; the rest are flowers,
                // accent coloured below 0.88 and white above.
                if (kind < 0.75) {
                    g.lineStyle(1.4, p.specks[0], 0.55);
                    g.moveTo(x, y);
                    g.lineTo(x - 3 * size, y - 6 * size);
                    g.moveTo(x + 1, y);
                    g.lineTo(x + 1, y - 8 * size);
                    g.moveTo(x + 2, y);
                    g.lineTo(x + 5 * size, y - 5 * size);
                    g.lineStyle();
                } else {
                    g.beginFill(kind < 0.88 ? p.specks[2] : 0xFFFFFF, 0.9);
                    for (int k = 0; k < 5; ++k) {
                        // Five petals, 72 degrees apart, with the centre painted over them
                        // afterwards.
                        const double a = k * 2 * std::numbers::pi / 5;
                        g.drawCircle(x + std::cos(a) * 2.2 * size, y + std::sin(a) * 2.2 * size, 1.6 * size);
                    }
                    g.endFill();
                    g.beginFill(0xF9A825, 1);
                    g.drawCircle(x, y, 1.3 * size);
                    g.endFill();
                }
                break;
            case BackgroundTheme::Lagoon:
                g.beginFill(kind < 0.6 ? p.specks[0] : p.specks[1], kind < 0.6 ? 0.45 : 0.8);
                g.drawEllipse(x, y, 3.5 * size, 2.4 * size);
                g.endFill();
                break;
            case BackgroundTheme::AutumnRuin:
                g.beginFill(kind < 0.5 ? p.specks[2] : (kind < 0.8 ? p.specks[1] : p.specks[0]), 0.7);
                g.drawEllipse(x, y, 6 * size, 3.2 * size);
                g.endFill();
                break;
            case BackgroundTheme::NightGarden:
                if (kind < 0.85) {
                    g.beginFill(kind < 0.6 ? 0xFFFFFF : p.specks[1], rng.between(0.35, 0.9));
                    g.drawCircle(x, y, 0.7 * size + 0.2);
                    g.endFill();
                } else {
                    // The faint wide disc must come before the small bright one, which would
                    // otherwise be veiled by it.
                    g.beginFill(p.specks[2], 0.14);
                    g.drawCircle(x, y, 5 * size);
                    g.endFill();
                    g.beginFill(p.specks[2], 0.9);
                    g.drawCircle(x, y, 1.4 * size);
                    g.endFill();
                }
                break;
        }
    }

    // A calm, even floor under the shooter.
    radialDisc(g, plan.shooter.x, plan.shooter.y, 78, {mix(p.groundTop, p.groundBottom, 0.5), p.groundBottom},
               {0.55, 0}, {0, 255});
}

void drawTrack(rt::Graphics& g, const Palette& p, const BackgroundPlan::Rail& rail, double groove,
               const assets::kit::Theme& theme) {
    const PathTable& t = rail.table;
    // Needs a table that is not empty, or the subtraction wraps; the caller passes only rails with
    // two points or more.
    const std::size_t last = t.size() - 1;
    // The strokes are stacked from the bottom up, and later ones leave only the borders of earlier
    // ones visible. For a groove of 36 the widths are 42 for the shadow, 52 for the glow, 40 for
    // the edge, 36 for the wall and 30 for the floor.
    g.lineStyle(groove + 6, 0x000000, 0.28);
    strokePath(g, t, 0, last, 2, 3);
    if (p.glowingEdge) {
        g.lineStyle(groove + 16, p.trackEdge, 0.22);
        strokePath(g, t, 0, last);
    }
    g.lineStyle(groove + 4, p.trackEdge, 1);
    strokePath(g, t, 0, last);
    g.lineStyle(groove, p.trackWall, 1);
    strokePath(g, t, 0, last);
    // The floor, set down and right of the wall, leaves the wall's shadow along the upper left.
    g.lineStyle(groove - 6, p.trackFloor, 1);
    strokePath(g, t, 0, last, 1.2, 1.8);
    g.lineStyle(2, mix(p.trackFloor, 0xFFFFFF, 0.25), 0.5);
    strokePath(g, t, 0, last, 1.5, 2.5, 4);
    g.lineStyle();

    // A rail that starts off the picture or under the top strip gets no portal, while the pit at
    // its end is painted regardless.
    if (inside(t.front(), 4)) assets::kit::paintPortal(g, t.front().x, t.front().y, groove / 2 + 9, theme);
    assets::kit::paintPit(g, t.back().x, t.back().y, groove / 2 + 7, theme);
}

std::shared_ptr<const rt::ClipDefinition> holeClip(const std::vector<rt::Point>& pits, double groove,
                                                   const assets::kit::Theme& theme) {
    rt::ClipDefinition clip;
    clip.frames.resize(kHoleFrames);
    // Frame 1 is the calm pit (nothing over it); the pulse rises and falls over the others.
    for (int f = 1; f < kHoleFrames; ++f) {
        // Index f is frame f + 1. The phase is about 0.16 at f = 1, peaks at 1 for f = 10 and is
        // back to 0.16 at f = 19, so the loop returns smoothly to the calm frame.
        const double phase = std::sin(std::numbers::pi * double(f) / kHoleFrames);
        // Uses the same radius as the pit drawn by drawTrack, so the two must change together for
        // the warning to fit.
        for (const rt::Point& pit : pits)
            assets::kit::paintPitWarning(clip.frames[std::size_t(f)].art, pit.x, pit.y, groove / 2 + 7, theme,
                                         phase);
    }
    return std::make_shared<const rt::ClipDefinition>(std::move(clip));
}

std::shared_ptr<const rt::ClipDefinition> tunnelClip(const BackgroundPlan& plan, double groove,
                                                     const assets::kit::Theme& theme) {
    rt::ClipDefinition clip;
    clip.frames.resize(1);
    for (const auto& rail : plan.rails) {
        const PathTable& t = rail.table;
        // The two numbers are positions in the rail's point table, not coordinates.
        for (auto [b, e] : rail.tunnels) {
            // Must come before size() - 1, which would wrap on an empty table.
            if (t.empty()) continue;
            const auto last = double(t.size() - 1);
            // Clamps before the cast, so a stretch from -5 to 250 on a table of 100 points covers
            // 0 to 99.
            const auto from = std::size_t(std::clamp(b, 0.0, last));
            const auto to = std::size_t(std::clamp(e, 0.0, last));
            // Drops stretches that are reversed, or that shrink to one point because they lie
            // wholly beyond an end.
            if (to <= from) continue;
            std::vector<rt::Point> stretch;
            for (std::size_t i = from; i < to; i += 3) stretch.push_back({t[i].x, t[i].y});
            stretch.push_back({t[to].x, t[to].y});
            assets::kit::paintTunnelCover(clip.frames[0].art, stretch, groove + 14, theme);
        }
    }
    return std::make_shared<const rt::ClipDefinition>(std::move(clip));
}

std::function<std::shared_ptr<rt::DisplayObject>()> clipMaker(std::shared_ptr<const rt::ClipDefinition> def,
                                                              bool stopped) {
    // Each call builds a new clip, and all of them share the one definition that the lambda keeps
    // alive.
    return [def = std::move(def), stopped] {
        auto clip = std::make_shared<rt::MovieClip>(def);
        if (stopped) clip->gotoAndStop(1);
        return clip;
    };
}

// The attribute name is a parameter because the two files differ: the rail file uses id and the
// parameter file level-id.
pugi::xml_node findLevel(const pugi::xml_document& doc, int gate, int level, const char* levelAttribute) {
    for (pugi::xml_node g : doc.document_element().children("gate")) {
        if (g.attribute("gate-id").as_int() != gate) continue;
        for (pugi::xml_node l : g.children("level"))
            if (l.attribute(levelAttribute).as_int() == level) return l;
    }
    // An empty pugixml node answers further lookups with empty nodes, so callers can chain child()
    // without a check.
    return {};
}

}  // namespace

std::string backgroundLinkage(int gate, int level) {
    // Gate 2, level 3 gives RV_ingame_level_2_3. Registration uses this function too, so lookups
    // should build the name here.
    return "RV_ingame_level_" + std::to_string(gate) + "_" + std::to_string(level);
}

rt::ClipDefinition drawLevelBackground(const BackgroundPlan& plan) {
    const Palette base = paletteOf(plan.theme);
    // The cast by number relies on ThemeId and BackgroundTheme listing their themes in the same
    // order.
    const assets::kit::Theme& theme = assets::kit::theme(assets::kit::ThemeId(int(plan.theme)));
    const double radius = 14;
    const double groove = 2 * radius + 8;
    rt::ClipDefinition clip;
    clip.frames.resize(kBackgroundFrames);
    for (int f = 0; f < kBackgroundFrames; ++f) {
        // Tinted from base each time, so the warm and cool shifts do not add up from frame to
        // frame.
        const Palette p = litFrame(base, f);
        rt::Graphics& g = clip.frames[std::size_t(f)].art;
        drawGround(g, p, plan, plan.theme, groove);
        for (const auto& rail : plan.rails)
            if (rail.table.size() >= 2) drawTrack(g, p, rail, groove, theme);
    }

    std::vector<rt::Point> firstPit, otherPits;
    bool anyTunnel = false;
    // The first rail's pit gets its own clip and the pits of all other rails share a second one.
    // If the first rail has no points, the others still go to the second.
    for (std::size_t r = 0; r < plan.rails.size(); ++r) {
        if (plan.rails[r].table.empty()) continue;
        const PathEntry& end = plan.rails[r].table.back();
        (r == 0 ? firstPit : otherPits).push_back({end.x, end.y});
        anyTunnel = anyTunnel || !plan.rails[r].tunnels.empty();
    }
    std::vector<rt::TimelineChild> children;
    // The numbers stay fixed when an optional child is left out. The banner is an empty sprite
    // that is present on each background.
    children.push_back({1, "menuBanner", [] { return std::make_shared<rt::Sprite>(); }});
    if (!firstPit.empty())
        children.push_back({2, "hole", clipMaker(holeClip(firstPit, groove, theme), true)});
    if (!otherPits.empty())
        children.push_back({3, "hole2", clipMaker(holeClip(otherPits, groove, theme), true)});
    if (anyTunnel) children.push_back({4, "tunnel", clipMaker(tunnelClip(plan, groove, theme), true)});
    // All frames carry the same list, so the named children exist whichever light frame is shown.
    for (auto& frame : clip.frames) frame.children = children;
    return clip;
}

BackgroundPlan shippedBackgroundPlan(int gate, int level) {
    pugi::xml_document rails, params;
    parseLevelFile(rails, Game_Xmldata{}.bytes(), "rail file");
    parseLevelFile(params, Game_XmlStrategyData{}.bytes(), "level parameter file");
    BackgroundPlan plan;
    // Themes repeat every four gates: 1 gives 0, 4 gives 3 and 5 gives 0 again. The gate must be
    // at least 1, as 0 would give -1.
    plan.theme = BackgroundTheme((gate - 1) % 4);
    // Gate 2, level 3 gives 203; seeds stay distinct while levels are below 100.
    plan.seed = std::uint32_t(gate * 100 + level);
    // Without a param node the shooter keeps the plan's default; a missing attribute alone falls
    // back to the middle of the 700 by 510 picture.
    if (pugi::xml_node param = findLevel(params, gate, level, "level-id").child("param")) {
        plan.shooter = {param.attribute("shootX").as_double(350), param.attribute("shootY").as_double(255)};
    }
    // A level missing from the rail file leaves this node empty, so the plan has no rails and only
    // the ground is drawn.
    pugi::xml_node railsNode = findLevel(rails, gate, level, "id").child("rails");
    Bezier2 bezier;
    for (pugi::xml_node railNode : railsNode.children("rail")) {
        RailMap rail(railNode);
        BackgroundPlan::Rail out;
        for (unsigned i = 0; i < rail.numPoints(); ++i) {
            // The one bezier object is reloaded for each segment, so its n points, counted from 1,
            // are copied out before the next init.
            const unsigned n =
                bezier.init(rail.beginPoints()[i], rail.controlPoints()[i], rail.endPoints()[i], 1);
            for (unsigned k = 1; k <= n; ++k) out.table.push_back(*bezier.getAnchorPoint(int(k)));
        }
        for (const RailMap::Tunnel& stretch : rail.tunnelPosition()) {
            auto b = parseDecimal(stretch.begin), e = parseDecimal(stretch.end);
            // A stretch with either end unreadable is left out.
            if (b && e) out.tunnels.emplace_back(*b, *e);
        }
        // Rails without points are kept too, so index 0 remains the first rail of the file when
        // pits are assigned.
        plan.rails.push_back(std::move(out));
    }
    return plan;
}

void registerLevelBackgrounds(rt::AssetLibrary& library) {
    // Registers twelve names. Gate and level are captured by value because drawing is deferred and
    // may run after the loop variables are gone.
    for (int gate = 1; gate <= 4; ++gate)
        for (int level = 1; level <= 3; ++level)
            library.addDeferredClip(backgroundLinkage(gate, level), [gate, level] {
                return drawLevelBackground(shippedBackgroundPlan(gate, level));
            });
}

}  // namespace game
