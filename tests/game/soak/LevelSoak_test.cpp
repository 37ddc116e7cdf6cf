#include <gtest/gtest.h>

#include "framework/toolutil/SoundsManager.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/sound/Mixer.hpp"
#include "support/FrameKitReset.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace {

struct SoakCase {
    int gate, level;
};

class LevelSoak : public ::testing::TestWithParam<SoakCase> {
  protected:
    void TearDown() override {
        framework::toolutil::SoundsManager::destroyInstance();
        portal::Award_HighScore::destroyInstance();
        rt::Mixer::instance().stopAll();
        vftest::resetFrameKit();
    }
};

// Attempt after attempt by the autoplayer for a few thousand frames: under the sanitizers any fault of
// the chain, the level screen or their teardown shows up here. Every attempt must end, won or lost,
// within five minutes of play, and no group may stand still piled at its rail's start (out of reach of
// every shot) for longer than a few seconds.
TEST_P(LevelSoak, PlaysAttemptAfterAttemptAndEachEnds) {
    constexpr int kMaxFramesAnAttempt = 5 * 60 * 30;
    constexpr int kMaxFramesStuckAtStart = 3 * 30;
    const auto [gate, level] = GetParam();
    int frames = 0, attempts = 0, scored = 0;
    unsigned shots = 0;
    while (frames < 3000) {
        // The balance report's seeds.
        const auto seed = std::uint64_t(1000 * gate + 100 * level + attempts);
        const auto result =
            autoplay::playLevel(gate, level, seed, autoplay::Skill::steady(), kMaxFramesAnAttempt);
        EXPECT_NE(result.outcome, autoplay::Outcome::Timeout) << "seed " << seed << " never ended";
        EXPECT_LE(result.framesStuckAtStart, kMaxFramesStuckAtStart) << "seed " << seed;
        frames += result.frames;
        shots += result.shots;
        scored += result.score > 0;
        ++attempts;
    }
    EXPECT_GT(shots, 40u);
    EXPECT_GT(scored, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSoak,
                         ::testing::Values(SoakCase{1, 1}, SoakCase{1, 3}, SoakCase{2, 1}, SoakCase{3, 1},
                                           SoakCase{3, 3}, SoakCase{4, 3}, SoakCase{8, 2}),
                         [](const auto& info) {
                             return "Level_" + std::to_string(info.param.gate) + "_" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
