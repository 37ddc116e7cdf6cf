// Lays the clips of play out on contact sheets and writes each at 1x and 2x, to look at them beside
// each other: every ball in every look, explosions frame by frame, the shooter loaded, the banner and
// the pop-ups. Usage: art-sheet OUTPUT_FOLDER

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assets/kit/Paint.hpp"
#include "assets/kit/Text.hpp"
#include "assets/play/PlayArt.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

namespace kit = assets::kit;

std::shared_ptr<rt::MovieClip> clipAt(const std::string& linkage, int frame, double x, double y) {
    auto clip = rt::AssetLibrary::instance().createClip(linkage);
    clip->gotoAndStop(frame);
    clip->setX(x);
    clip->setY(y);
    return clip;
}

std::shared_ptr<rt::Shape> ground(const kit::Theme& theme, double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    g.beginGradientFill(rt::Graphics::GradientType::Linear, {theme.groundTop, theme.groundBottom}, {1, 1},
                        {0, 255}, rt::Matrix{0, h / 1638.4, w / 1638.4, 0, x + w / 2, y + h / 2});
    g.drawRect(x, y, w, h);
    g.endFill();
    return s;
}

void note(rt::Sprite& sheet, const std::string& text, double x, double y, kit::Rgb colour = 0xFFFFFF) {
    auto t = kit::label(text, 11, colour);
    t->setX(x);
    t->setY(y);
    sheet.addChild(t);
}

// Balls: one row per colour on a groove of the four themes, frames across.
std::shared_ptr<rt::Sprite> ballSheet() {
    auto sheet = std::make_shared<rt::Sprite>();
    const int frames[] = {1, 3, 8, 14, 20, 21, 28, 35, 41};
    const int blasts[] = {1, 3, 5, 7, 9, 11};
    const auto& colours = kit::ballColours();
    for (int row = 0; row < 7; ++row) {
        const kit::Theme& theme = kit::theme(static_cast<kit::ThemeId>(row % 4));
        const double y = 12 + row * 70;
        sheet->addChild(ground(theme, 0, y - 12, 700, 70));
        auto track = std::make_shared<rt::Shape>();
        kit::paintGroove(track->graphics(), {{20, y + 28}, {380, y + 28}}, 36, theme);
        sheet->addChild(track);
        for (int i = 0; i < 9; ++i)
            sheet->addChild(clipAt(std::string(colours[row].name), frames[i], 40 + i * 38, y + 28));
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
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 6; ++i) {
            auto clip = clipAt(looks[i].first, looks[i].second, 60 + i * 116, 128 + half * 255);
            clip->setScaleX(4);
            clip->setScaleY(4);
            sheet->addChild(clip);
        }
    }
    return sheet;
}

void write(rt::HeadlessBackend& backend, rt::Sprite& sheet, const std::filesystem::path& base) {
    rt::Runtime& runtime = backend.runtime();
    auto keep = std::static_pointer_cast<rt::Sprite>(sheet.shared_from_this());
    runtime.stage().addChild(keep);
    if (!backend.saveScreenshot(base.string() + ".png"))
        throw std::runtime_error("cannot write " + base.string());
    rt::Image big(2 * rt::Stage::kWidth, 2 * rt::Stage::kHeight);
    big.fill(0xffffffff);
    rt::Renderer renderer;
    cairo_t* cr = cairo_create(big.surface());
    renderer.renderSubtree(cr, sheet, rt::Matrix{2, 0, 0, 2, 0, 0});
    cairo_destroy(cr);
    cairo_surface_flush(big.surface());
    if (!big.savePng(base.string() + "@2x.png")) throw std::runtime_error("cannot write " + base.string());
    runtime.stage().removeChild(&sheet);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    try {
        std::filesystem::create_directories(out);
        rt::Runtime runtime(rt::Runtime::Clock::Virtual);
        rt::HeadlessBackend backend(runtime);
        assets::registerPlayArt();
        write(backend, *ballSheet(), out / "balls");
        write(backend, *closeSheet(), out / "close");
        std::printf("sheets written into %s\n", out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art-sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
