// Lays the clips of play out on contact sheets and writes each at 1x and 2x, to look at them beside
// each other: every ball in every look, explosions frame by frame, the shooter loaded, the banner and
// the pop-ups. Usage: art-sheet OUTPUT_FOLDER

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/kit/Paint.hpp"
#include "assets/kit/Text.hpp"
#include "assets/play/PlayArt.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

namespace kit = assets::kit;

// Looks the clip up by its linkage name, so the art has to be registered before any sheet is
// built. gotoAndStop holds the clip on one frame, counted from 1, so that later steps of the clock
// do not move it on.
std::shared_ptr<rt::MovieClip> clipAt(const std::string& linkage, int frame, double x, double y) {
    auto clip = rt::AssetLibrary::instance().createClip(linkage);
    clip->gotoAndStop(frame);
    clip->setX(x);
    clip->setY(y);
    return clip;
}

// Fills a rectangle with the theme's ground colours, running from groundTop at the upper edge to
// groundBottom at the lower one.
std::shared_ptr<rt::Shape> ground(const kit::Theme& theme, double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    // A gradient runs from -819.2 to 819.2 in its own space, 1638.4 in all, so dividing by that
    // fits it to the box. The zeros on the diagonal turn it from horizontal to vertical. With h =
    // 70, the start at -819.2 maps to 35 px above the centre, which is the top edge.
    g.beginGradientFill(rt::Graphics::GradientType::Linear, {theme.groundTop, theme.groundBottom}, {1, 1},
                        {0, 255}, rt::Matrix{0, h / 1638.4, w / 1638.4, 0, x + w / 2, y + h / 2});
    g.drawRect(x, y, w, h);
    g.endFill();
    return s;
}

// Captions are children of the sheet, so they cover what was added before them. Call this after
// the art they describe.
void note(rt::Sprite& sheet, const std::string& text, double x, double y, kit::Rgb colour = 0xFFFFFF) {
    auto t = kit::label(text, 11, colour);
    t->setX(x);
    t->setY(y);
    sheet.addChild(t);
}

// Balls: one row per colour on a groove of the four themes, frames across.
std::shared_ptr<rt::Sprite> ballSheet() {
    auto sheet = std::make_shared<rt::Sprite>();
    // Frame numbers to show side by side. The loops below run to 9 and 6, the lengths of these two
    // arrays, and must change with them.
    const int frames[] = {1, 3, 8, 14, 20, 21, 28, 35, 41};
    const int blasts[] = {1, 3, 5, 7, 9, 11};
    const auto& colours = kit::ballColours();
    for (int row = 0; row < 7; ++row) {
        // Seven colours share four themes, so the themes repeat: row 5 takes theme 1 again.
        const kit::Theme& theme = kit::theme(static_cast<kit::ThemeId>(row % 4));
        const double y = 12 + row * 70;
        // Each row's ground starts 12 px above y and is 70 px tall, so the rows touch without a
        // gap. Row 6 has y = 432 and covers 420 to 490.
        sheet->addChild(ground(theme, 0, y - 12, 700, 70));
        auto track = std::make_shared<rt::Shape>();
        kit::paintGroove(track->graphics(), {{20, y + 28}, {380, y + 28}}, 36, theme);
        sheet->addChild(track);
        // Balls sit on the groove's centre line, from x = 40 to 344, inside its ends at 20 and
        // 380.
        for (int i = 0; i < 9; ++i)
            sheet->addChild(clipAt(std::string(colours[row].name), frames[i], 40 + i * 38, y + 28));
        // Explosions stand to the right of the groove, from x = 420 to 660. Their linkage is the
        // ball's colour name with "Explosion" in front.
        for (int i = 0; i < 6; ++i)
            sheet->addChild(
                clipAt("Explosion" + std::string(colours[row].name), blasts[i], 420 + i * 48, y + 28));
        note(*sheet, std::string(colours[row].name) + " / " + std::string(theme.name), 6, y - 10);
    }
    return sheet;
}

// A few looks four times as large, to judge the detail.
std::shared_ptr<rt::Sprite> closeSheet() {
    auto sheet = std::make_shared<rt::Sprite>();
    sheet->addChild(ground(kit::theme(kit::ThemeId::Meadow), 0, 0, 700, 255));
    sheet->addChild(ground(kit::theme(kit::ThemeId::NightGarden), 0, 255, 700, 255));
    const std::pair<const char*, int> looks[] = {
        {"Red", 1},    {"Blue", 20},           {"Yellow", 21},
        {"Green", 41}, {"ExplosionPurple", 2}, {"ExplosionOrange", 5}};
    // The same six looks appear once on each ground, at y = 128 and again at y = 383.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 6; ++i) {
            auto clip = clipAt(looks[i].first, looks[i].second, 60 + i * 116, 128 + half * 255);
            // Scaling works about the clip's own origin, so the position set by clipAt stays where
            // it is.
            clip->setScaleX(4);
            clip->setScaleY(4);
            sheet->addChild(clip);
        }
    }
    return sheet;
}

// The level's furniture: the banner over a meadow, the shooter loaded and turned three ways, pop-ups
// part-way, the blink through its loop.
std::shared_ptr<rt::Sprite> playSheet() {
    auto sheet = std::make_shared<rt::Sprite>();
    const kit::Theme& meadow = kit::theme(kit::ThemeId::Meadow);
    sheet->addChild(ground(meadow, 0, 0, 700, 510));
    auto texture = std::make_shared<rt::Shape>();
    auto noise = kit::cosmeticNoise();
    kit::scatterGrass(texture->graphics(), {0, 40, 700, 470}, 60, noise, meadow);
    kit::scatterPebbles(texture->graphics(), {0, 40, 700, 470}, 40, noise, meadow);
    kit::paintGroove(texture->graphics(), {{0, 300}, {200, 330}, {420, 300}, {700, 340}}, 36, meadow);
    kit::paintPit(texture->graphics(), 640, 420, 20, meadow);
    sheet->addChild(texture);
    // A straight line stands in for the bent groove: the first ball is at (40, 305) and the ninth
    // at (272, 322.6). The last two balls repeat the first two colours.
    for (int i = 0; i < 9; ++i)
        sheet->addChild(clipAt(std::string(kit::ballColours()[i % 7].name), 1, 40 + i * 29, 305 + i * 2.2));

    auto banner = clipAt("RV_ingame_banner", 1, 0, 0);
    // Parts of the banner are found by name and cast to the type needed. A part that is absent or
    // of another type gives null and is left as it is, and the rest of the sheet is still drawn.
    if (auto level = std::dynamic_pointer_cast<rt::TextField>(banner->getChildByName("txt_level")))
        level->setText("2-3");
    if (auto score = std::dynamic_pointer_cast<rt::TextField>(banner->getChildByName("txt_score")))
        score->setText("1234567");
    if (auto lives =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(banner->getChildByName("con_lifes")))
        if (auto third = std::dynamic_pointer_cast<rt::MovieClip>(lives->getChildByName("life3")))
            third->gotoAndStop(2);
    if (auto bar = std::dynamic_pointer_cast<rt::MovieClip>(banner->getChildByName("scoreMax")))
        bar->gotoAndStop(40);
    sheet->addChild(banner);

    // A second banner below the first, with the bar and the menu button on other frames, so that
    // both states can be compared in one picture.
    auto full = clipAt("RV_ingame_banner", 1, 0, 60);
    if (auto bar = std::dynamic_pointer_cast<rt::MovieClip>(full->getChildByName("scoreMax")))
        bar->gotoAndStop(1);
    if (auto menu = std::dynamic_pointer_cast<rt::MovieClip>(full->getChildByName("btn_mainmenu")))
        menu->gotoAndStop(2);
    sheet->addChild(full);

    const double turns[] = {0, 135, 250};
    const char* loaded[] = {"Blue", "Red", "Green"};
    const char* next[] = {"Yellow", "Purple", "Orange"};
    for (int i = 0; i < 3; ++i) {
        auto shooter = clipAt("Shooter", 1, 120 + i * 160, 190);
        // Each shooter gets two balls, one behind each named window. A window that is not found
        // costs only its own ball.
        for (auto [name, colour] : {std::pair{"currentmask", loaded[i]}, std::pair{"nextmask", next[i]}}) {
            auto window = shooter->getChildByName(name);
            if (!window) continue;
            // The window acts only as the ball's mask, so its own drawing is made transparent. The
            // ball takes the window's position and becomes a child of the same shooter, so both
            // turn together when the rotation is set below.
            window->setAlpha(0);
            auto ball = clipAt(colour, 1, window->x(), window->y());
            ball->setMask(window);
            shooter->addChild(ball);
        }
        shooter->setRotation(turns[i]);
        sheet->addChild(shooter);
    }

    const std::pair<const char*, int> pops[] = {
        {"PlusScore", 4}, {"ComboScore", 8}, {"ChainScore", 14}, {"GapShotScore", 20}};
    // Each pop-up is held at a different frame, so the row shows four stages of the movement.
    for (int i = 0; i < 4; ++i) sheet->addChild(clipAt(pops[i].first, pops[i].second, 80 + i * 160, 420));
    // Frames 1 to 12 in order, 36 px apart.
    for (int i = 0; i < 12; ++i) sheet->addChild(clipAt("BlinkBall2", i + 1, 30 + i * 36, 480));
    return sheet;
}

// The kit as the screens use it: a panel with a title, pills and discs in their three looks, labels,
// and the ground, groove, pit and texture of each theme.
std::shared_ptr<rt::Sprite> kitSheet() {
    auto sheet = std::make_shared<rt::Sprite>();
    // Four columns of 175 px fill the 700 px width, one per theme. Column 2 covers x = 350 to 525.
    for (int i = 0; i < 4; ++i) {
        const kit::Theme& theme = kit::theme(static_cast<kit::ThemeId>(i));
        const double x = i * 175;
        sheet->addChild(ground(theme, x, 250, 175, 260));
        auto art = std::make_shared<rt::Shape>();
        auto noise = kit::cosmeticNoise();
        const rt::Rectangle area{x, 250, 175, 260};
        // The column's index picks both the theme and its scattered texture, so reordering ThemeId
        // would pair textures with other themes.
        switch (i) {
            case 0:
                kit::scatterGrass(art->graphics(), area, 40, noise, theme);
                kit::scatterPebbles(art->graphics(), area, 12, noise, theme);
                break;
            case 1:
                kit::scatterPebbles(art->graphics(), area, 40, noise, theme);
                break;
            case 2:
                kit::scatterTiles(art->graphics(), area, 24, noise, theme);
                break;
            default:
                kit::scatterStars(art->graphics(), area, 60, noise, theme);
                break;
        }
        kit::paintGroove(art->graphics(), {{x + 20, 300}, {x + 90, 360}, {x + 150, 330}, {x + 150, 450}}, 36,
                         theme);
        kit::paintPit(art->graphics(), x + 60, 460, 19, theme);
        // Painted after the pit with the same centre and radius, so that it lies over it.
        kit::paintPitWarning(art->graphics(), x + 60, 460, 19, theme, 0.4);
        kit::paintPortal(art->graphics(), x + 30, 290, 22, theme);
        sheet->addChild(art);
        sheet->addChild(clipAt(std::string(kit::ballColours()[i].name), 1, x + 90, 360));
        // The cover is a shape of its own because it has to be added after the groove and the ball
        // to lie above them. It spans y = 380 to 420 on the groove's last, vertical stretch.
        auto cover = std::make_shared<rt::Shape>();
        kit::paintTunnelCover(cover->graphics(), {{x + 150, 380}, {x + 150, 420}}, 36, theme);
        sheet->addChild(cover);
        note(*sheet, std::string(theme.name), x + 6, 254);
    }
    auto ui = std::make_shared<rt::Shape>();
    auto& g = ui->graphics();
    // The backing for the controls ends at y = 250, exactly where the theme columns begin.
    g.beginFill(0x455A64);
    g.drawRect(0, 0, 700, 250);
    g.endFill();
    kit::paintPanel(g, 16, 16, 320, 216);
    const kit::ButtonState states[] = {kit::ButtonState::Up, kit::ButtonState::Over, kit::ButtonState::Down};
    for (int i = 0; i < 3; ++i) {
        // A pill is placed by its top left corner and a disc by its centre. The pill's top at 24
        // plus half its height of 40 gives 44, so pills and discs line up in each row.
        kit::paintPill(g, 360, 24 + i * 52, 140, 40, states[i]);
        kit::paintDisc(g, 540, 44 + i * 52, 20, states[i], {0x4FC3F7, 0x0277BD, 0x01497A});
        kit::paintPill(g, 580, 24 + i * 52, 100, 40, states[i], {0xFFB74D, 0xEF6C00, 0x8C3A00});
    }
    sheet->addChild(ui);
    auto heading = kit::title("Well done!", 34);
    // 176 is the middle of the panel: 16 plus half of 320.
    heading->setX(176);
    heading->setY(52);
    sheet->addChild(heading);
    auto big = kit::title("12 450", 26, 0xFFFFFF);
    big->setX(176);
    big->setY(100);
    sheet->addChild(big);
    for (int i = 0; i < 3; ++i) {
        auto l = kit::label(std::string("Balls cleared: ") + std::to_string(120 + i * 7), 14);
        l->setX(40);
        l->setY(136 + i * 22);
        sheet->addChild(l);
        auto p = kit::centredLabel(i == 0 ? "Play" : i == 1 ? "Next level" : "Menu", 16, 0xFFFFFF);
        // 430 is the middle of the first pill, 360 plus half of 140.
        p->setX(430);
        // The third row shows the Down look, and its caption sits 2 px lower to follow the pressed
        // pill, at y = 150 instead of 148.
        p->setY(44 + i * 52 + (i == 2 ? 2 : 0));
        sheet->addChild(p);
    }
    // Right alignment inside a field 120 px wide puts the end of the number near x = 320, within
    // the panel's right edge at 336.
    auto fieldLike = kit::titleField(120, 30, kit::titleFormat(22, kit::ui::kTitle, kit::Align::Right));
    fieldLike->setText("987654");
    fieldLike->setX(200);
    fieldLike->setY(190);
    sheet->addChild(fieldLike);
    return sheet;
}

void write(rt::HeadlessBackend& backend, rt::Sprite& sheet, const std::filesystem::path& base) {
    rt::Runtime& runtime = backend.runtime();
    // The stage takes a shared pointer, which is recovered here from the reference. The sheet must
    // therefore already be owned by a shared_ptr, or shared_from_this throws.
    auto keep = std::static_pointer_cast<rt::Sprite>(sheet.shared_from_this());
    runtime.stage().addChild(keep);
    if (!backend.saveScreenshot(base.string() + ".png"))
        throw std::runtime_error("cannot write " + base.string());
    rt::Image big(2 * rt::Stage::kWidth, 2 * rt::Stage::kHeight);
    // White goes down first, since a sheet need not cover the whole image.
    big.fill(0xffffffff);
    rt::Renderer renderer;
    cairo_t* cr = cairo_create(big.surface());
    // The sheet is drawn again through a doubling matrix instead of enlarging the first picture,
    // so shapes gain real detail.
    renderer.renderSubtree(cr, sheet, rt::Matrix{2, 0, 0, 2, 0, 0});
    cairo_destroy(cr);
    // Cairo may still hold back drawing, and the flush makes the pixels complete before they are
    // read for the file.
    cairo_surface_flush(big.surface());
    if (!big.savePng(base.string() + "@2x.png")) throw std::runtime_error("cannot write " + base.string());
    // Leaves the stage empty for the next sheet and for the timing scene.
    runtime.stage().removeChild(&sheet);
}

// How long a busy frame of play takes to draw: 150 balls of mixed looks along the field, the banner,
// the shooter and a few explosions, every frame for two seconds of play.
void timePlay(rt::HeadlessBackend& backend) {
    rt::Runtime& runtime = backend.runtime();
    auto scene = std::make_shared<rt::Sprite>();
    scene->addChild(ground(kit::theme(kit::ThemeId::Lagoon), 0, 0, 700, 510));
    std::vector<std::shared_ptr<rt::MovieClip>> balls;
    for (int i = 0; i < 150; ++i) {
        // The first test wins, so ball 0 gets frame 20. Balls 25, 50 and so on follow it, while
        // 31, 62, 93 and 124 get frame 30 and the others frame 1.
        const int frame = i % 25 == 0 ? 20 : i % 31 == 0 ? 30 : 1;
        // A grid of 15 columns and 10 rows. Ball 31 is in column 1, row 2, at (64, 148).
        auto ball = clipAt(std::string(kit::ballColours()[i % 7].name), frame, 20 + (i % 15) * 44,
                           60 + (i / 15) * 44);
        balls.push_back(ball);
        scene->addChild(ball);
    }
    for (int i = 0; i < 4; ++i) {
        auto blast = clipAt("ExplosionGreen", 1, 100 + i * 150, 470);
        // clipAt leaves the clip stopped, so it has to be started again to animate during the
        // measurement.
        blast->play();
        scene->addChild(blast);
    }
    auto shooter = clipAt("Shooter", 1, 377, 208);
    scene->addChild(shooter);
    scene->addChild(clipAt("RV_ingame_banner", 1, 0, 0));
    runtime.stage().addChild(scene);
    // Both rounds use one scene that is not rewound: the second starts with the balls 22.2 px
    // further on.
    for (bool cache : {true, false}) {
        backend.renderer().setCacheEnabled(cache);
        // One frame is drawn before the clock starts, so the first draw after the switch is not
        // counted.
        backend.render();
        constexpr int kFrames = 60;
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            for (auto& ball : balls) ball->setX(ball->x() + 0.37);  // rolling
            shooter->setRotation(f * 6.0);
            backend.step();
            backend.render();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("busy play frame, raster cache %s: %.2f ms a frame over %d frames (step and render)\n",
                    cache ? "on" : "off", ms / kFrames, kFrames);
    }
    // The last round left the cache off, so it is switched on again for whatever uses the backend
    // next.
    backend.renderer().setCacheEnabled(true);
    runtime.stage().removeChild(scene.get());
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a failure while drawing or writing with 1, and success with 0.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        std::filesystem::create_directories(out);
        rt::Runtime runtime(rt::Runtime::Clock::Virtual);
        rt::HeadlessBackend backend(runtime);
        const auto start = std::chrono::steady_clock::now();
        // Has to come before the first sheet, because clipAt finds clips only by their registered
        // names.
        assets::registerPlayArt();
        // It is enough that the variable exists, whatever its value. It also turns on the play
        // timing after the sheets.
        if (std::getenv("ART_SHEET_TIME"))
            std::printf(
                "registering the play art: %.2f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The sheet's temporary pointer lives until the end of the statement, so the reference
        // stays valid throughout write.
        write(backend, *ballSheet(), out / "balls");
        write(backend, *closeSheet(), out / "close");
        write(backend, *playSheet(), out / "play");
        write(backend, *kitSheet(), out / "kit");
        if (std::getenv("ART_SHEET_TIME")) timePlay(backend);
        std::printf("sheets written into %s\n", out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art-sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
