// Draws every level of the shipped level files into a PNG: the rails with the room their balls take,
// the tunnel stretches, the start and end of each rail, the shooter with the 4R it must be kept clear
// of, and the fruit positions. Usage: render-levels OUTPUT_FOLDER

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/MapData.hpp"
#include "game/model/NumberText.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

// Picked by rail number modulo 4, so a fifth rail would have the first colour again.
constexpr std::uint32_t kRailColours[] = {0xE0C040, 0x40C0E0, 0xE060A0, 0x80E080};

// Makes a one-format text whose left edge stays at x while it grows to fit. The format is set
// before the text so that the text takes it on.
std::shared_ptr<rt::TextField> label(const std::string& text, double x, double y, double size,
                                     std::uint32_t colour) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.size = size;
    f.color = colour;
    t->setDefaultTextFormat(f);
    t->setAutoSize(rt::TextField::AutoSize::Left);
    t->setText(text);
    t->setX(x);
    t->setY(y);
    return t;
}

// Draws with whatever line style the caller has set. Both ends are included, so `to` must be a
// valid index, at most table.size() - 1.
void strokeStretch(rt::Graphics& g, const game::PathTable& table, std::size_t from, std::size_t to) {
    g.moveTo(table[from].x, table[from].y);
    for (std::size_t i = from + 1; i <= to; ++i) g.lineTo(table[i].x, table[i].y);
}

// Reads points written as "x,y" with bars between them and drops any item without a comma or with
// a part that is not a number. "100,200|bad|300,40" gives (100, 200) and (300, 40); an empty text
// gives an empty list.
std::vector<rt::Point> fruitPositions(const std::string& text) {
    std::vector<rt::Point> out;
    std::size_t start = 0;
    // Equality is allowed for a text that ends in a bar: start then equals the size, the item is
    // empty and is dropped.
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        std::string item = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        std::size_t comma = item.find(',');
        if (comma != std::string::npos) {
            auto x = game::parseDecimal(item.substr(0, comma));
            auto y = game::parseDecimal(item.substr(comma + 1));
            if (x && y) out.push_back({*x, *y});
        }
        // Must come before the step below: npos + 1 wraps to 0 and the loop would begin again from
        // the start of the text.
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// Draws the level that Config and MapData currently hold, so main() must have updated both.
// Children are added from back to front: ground, then each rail with its sample numbers, then the
// marks and the caption on top.
std::shared_ptr<rt::Sprite> drawLevel() {
    using game::Config;
    const double r = Config::Ball_Radius;
    auto scene = std::make_shared<rt::Sprite>();
    auto ground = std::make_shared<rt::Shape>();
    ground->graphics().beginFill(0x1E242C);
    ground->graphics().drawRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight);
    ground->graphics().endFill();
    ground->graphics().beginFill(0x4A2E2E);
    ground->graphics().drawRect(0, 0, rt::Stage::kWidth, 36);
    ground->graphics().endFill();
    scene->addChild(ground);

    std::string caption =
        std::to_string(Config::CurrGateId) + "-" + std::to_string(Config::CurrLevelId) + "   ";
    const auto& rails = game::MapData::instance().currLevelRails();
    for (int id = 0; id < rails.length(); ++id) {
        const game::RailMap& rail = *rails[id];
        const game::PathTable& table = rail.mapDataArr();
        const std::uint32_t colour = kRailColours[id % 4];
        auto track = std::make_shared<rt::Shape>();
        rt::Graphics& g = track->graphics();
        // The line is centred on the path, so a width of 2r covers just what a ball of radius r
        // sweeps. The rail needs at least one sample here, as the last index is size - 1 and both
        // ends are read below.
        g.lineStyle(2 * r, colour, 0.35);
        strokeStretch(g, table, 0, table.size() - 1);
        // Four wider than the band, so a tunnel stands out by 2 on each side.
        g.lineStyle(2 * r + 4, 0x000000, 0.7);
        for (const auto& stretch : rail.tunnelPosition()) {
            auto b = game::parseDecimal(stretch.begin), e = game::parseDecimal(stretch.end);
            // The bounds are text from the level data. A stretch that does not parse, runs
            // backwards or passes the last sample is left out whole, not clipped: with 500 samples
            // 100-499 is drawn and 100-500 is not. The check also comes before the casts, since a
            // negative number cannot become an index.
            if (b && e && 0 <= *b && *b <= *e && *e < static_cast<double>(table.size())) {
                strokeStretch(g, table, static_cast<std::size_t>(*b), static_cast<std::size_t>(*e));
            }
        }
        // Drops the tunnel's pen, so that the start dot is a plain fill. The end is the reverse, a
        // ring of ball size without a fill.
        g.lineStyle();
        g.beginFill(0x40E040);
        g.drawCircle(table.front().x, table.front().y, 5);
        g.endFill();
        g.lineStyle(3, 0xFF3030);
        g.drawCircle(table.back().x, table.back().y, r);
        scene->addChild(track);
        auto centre = std::make_shared<rt::Sprite>();
        rail.paint(*centre);
        scene->addChild(centre);
        // Numbers every 200th sample, so positions in the level data can be found on the picture.
        // A rail of 650 samples shows 200, 400 and 600; index 0 already has the start dot.
        for (std::size_t k = 200; k < table.size(); k += 200) {
            scene->addChild(label(std::to_string(k), table[k].x + 4, table[k].y - 12, 9, 0xFFFFFF));
        }
        caption += "rail " + std::to_string(id) + ": " + std::to_string(table.size()) + " samples";
        if (!rail.tunnelPosition().empty()) {
            caption += " (tunnels";
            // Prints the bounds as written, so a stretch that was too faulty to draw can still be
            // read here.
            for (const auto& t : rail.tunnelPosition()) caption += " " + t.begin + "-" + t.end;
            caption += ")";
        }
        caption += "   ";
    }

    auto marks = std::make_shared<rt::Shape>();
    rt::Graphics& m = marks->graphics();
    m.lineStyle(1, 0xFFFFFF, 0.8);
    m.drawCircle(Config::ShooterX, Config::ShooterY, 4 * r);
    m.lineStyle();
    m.beginFill(0xFFFFFF);
    m.drawCircle(Config::ShooterX, Config::ShooterY, 18);
    m.endFill();
    for (rt::Point f : fruitPositions(Config::FruitPos)) {
        m.beginFill(0x60E060);
        m.drawCircle(f.x, f.y, 9);
        m.endFill();
    }
    scene->addChild(marks);
    scene->addChild(label(caption, 6, 10, 12, 0xFFFFFF));
    return scene;
}

}  // namespace

// Returns 2 for wrong usage and 1 when a level fails to load or a picture cannot be written. It
// stops at the first failure, and pictures written before that stay in the folder.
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
        // Has to run before the loop, which takes its list of levels from the rail data in Config.
        game::loadLevelFiles();
        int written = 0;
        for (auto [gate, level] : game::levelIdsOf(game::Config::XMLRailData, "id")) {
            game::Config::CurrGateId = gate;
            game::Config::CurrLevelId = level;
            game::Strategy::instance().updateConfig();
            game::MapData::instance().updateMapData();
            auto scene = drawLevel();
            runtime.stage().addChild(scene);
            const auto file = out / ("level_" + std::to_string(gate) + "_" + std::to_string(level) + ".png");
            if (!backend.saveScreenshot(file.string())) {
                std::fprintf(stderr, "could not write %s\n", file.c_str());
                return 1;
            }
            // Keeps one level on the stage at a time; otherwise the scenes would pile up and each
            // be drawn again for the next picture.
            runtime.stage().removeChild(scene.get());
            ++written;
        }
        std::printf("%d levels drawn into %s\n", written, out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render-levels: %s\n", e.what());
        return 1;
    }
    return 0;
}
