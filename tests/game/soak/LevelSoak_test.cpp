/*
 * Plays chosen levels with the autoplayer for at least 3000 frames each, starting a new attempt
 * whenever one ends. The fixture then clears the shared sound, high-score and frame objects so
 * that the next level does not inherit their state.
 */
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

// A few thousand frames of play by the autoplayer, attempt after attempt: under the sanitizers any
// fault of the chain, the level screen or their teardown shows up here.
TEST_P(LevelSoak, PlaysAttemptAfterAttemptForThreeThousandFrames) {
    const auto [gate, level] = GetParam();
    int frames = 0, attempts = 0, scored = 0;
    unsigned shots = 0;
    while (frames < 3000) {
        // The third argument comes from counters alone, so it changes with each attempt but
        // repeats from run to run: gate 2 level 1 gets 15, then 46. The last argument is what is
        // left of the 3000 frames, plus one.
        const auto result = autoplay::playLevel(gate, level, std::uint64_t(31 * attempts + gate * 7 + level),
                                                autoplay::Skill::steady(), 3000 - frames + 1);
        frames += result.frames;
        shots += result.shots;
        scored += result.score > 0;
        ++attempts;
    }
    // These totals keep the soak from passing when the autoplayer hardly shoots or never scores.
    EXPECT_GT(shots, 40u);
    EXPECT_GT(scored, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSoak,
                         ::testing::Values(SoakCase{1, 1}, SoakCase{1, 3}, SoakCase{2, 1}, SoakCase{3, 3},
                                           SoakCase{4, 3}, SoakCase{8, 2}),
                         [](const auto& info) {
                             return "Level_" + std::to_string(info.param.gate) + "_" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
