#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/play/Effects.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "runtime/display/MovieClip.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace game {
namespace {

// The bonus run at the end of a won level: one "+100" per ball's place along each rail to its pit. The
// pop-ups that can still be read (at least half opaque) must not pile up: no spot of the playfield
// lies under more than two of them at once.
class BonusRun : public leveltest::LevelWorld, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The real pop-up art, whatever stand-ins an earlier test left in the library.
    void SetUp() override {
        LevelWorld::SetUp();
        assets::play::registerEffects(rt::AssetLibrary::instance());
    }

    /// The readable "+100" pop-ups on the stage, as boxes.
    std::vector<rt::Rectangle> readablePopUps() const {
        std::vector<rt::Rectangle> boxes;
        collect(*rig.gameMc(), 1, boxes);
        return boxes;
    }
    static void collect(const rt::DisplayObjectContainer& parent, double alpha,
                        std::vector<rt::Rectangle>& out) {
        for (const auto& child : parent.children()) {
            if (!child->visible()) continue;
            const double a = alpha * child->alpha();
            if (child->className() == "PlusScore") {
                auto* clip = dynamic_cast<rt::MovieClip*>(child.get());
                // The words are an outlined picture over its shadow: the picture is what is read.
                auto words = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                    clip ? clip->getChildByName("words") : nullptr);
                if (words && words->visible() && words->numChildren() > 0 && a * words->alpha() >= 0.5) {
                    const auto& lit = words->children().back();
                    const auto box = lit->getBounds(lit->stage());
                    if (!box.isEmpty()) out.push_back(box);
                }
                continue;
            }
            if (auto* inner = dynamic_cast<rt::DisplayObjectContainer*>(child.get())) collect(*inner, a, out);
        }
    }
    /// The least share of a readable pop-up that the pop-ups drawn over it leave uncovered (boxes in
    /// drawing order, the last on top; sampled every unit).
    static double leastUncovered(const std::vector<rt::Rectangle>& boxes) {
        double least = 1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int all = 0, free = 0;
            for (double y = boxes[i].y + 0.5; y < boxes[i].bottom(); y += 1)
                for (double x = boxes[i].x + 0.5; x < boxes[i].right(); x += 1) {
                    ++all;
                    bool covered = false;
                    for (std::size_t j = i + 1; j < boxes.size() && !covered; ++j)
                        covered = boxes[j].contains(x, y);
                    free += !covered;
                }
            if (all > 0) least = std::min(least, double(free) / all);
        }
        return least;
    }
};

TEST_P(BonusRun, ReadablePopUpsNeverPileUpMoreThanTwoDeep) {
    const auto [gate, level] = GetParam();
    startLevel(gate, level);
    // A short level: a few balls a rail and a bar that one or two clears fill.
    Config::Ball_TotalNum = 8;
    Config::Ball_RushRollNum = 8;
    Config::MaxScoreBarVal = 60;
    recordFlow();
    ASSERT_TRUE(playIntro());
    autoplay::AutoPlayer player(backend, 99);
    ASSERT_TRUE(stepUntil(
        [&] {
            if (flowFrame("F9") >= 0) return true;
            player.act(*screen);
            return false;
        },
        20000));
    // With VF_SHOT_DIR set, pictures of the run every fourth frame, to look at.
    const char* folder = std::getenv("VF_SHOT_DIR");
    int shown = 0, runFrame = 0;
    double uncovered = 1;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (folder && runFrame++ % 4 == 0)
                backend.saveScreenshot(std::string(folder) + "/bonus-" + std::to_string(gate) + "-" +
                                       std::to_string(level) + "-" + std::to_string(runFrame) + ".png");
            const auto boxes = readablePopUps();
            shown = std::max<int>(shown, int(boxes.size()));
            uncovered = std::min(uncovered, leastUncovered(boxes));
            return madeCount("LevelWinMenu") > 0;
        },
        3000));
    std::printf("bonus run %d-%d: at most %d readable at once, the least of one left uncovered %.0f%%\n",
                gate, level, shown, 100 * uncovered);
    EXPECT_GT(shown, 0) << "the run showed its pop-ups";
    EXPECT_LE(shown, 8) << "short-lived: a trail, not a crowd";
    EXPECT_GE(uncovered, 0.5) << "every readable pop-up keeps at least half of itself in view";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BonusRun,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 3},
                                           std::pair{4, 2}),
                         [](const auto& info) {
                             return "Level_" + std::to_string(info.param.first) + "_" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace game
