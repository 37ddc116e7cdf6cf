#include <string>
#include <vector>

#include "game/control/Score.hpp"
#include "game/evt/LevelInFailEvent.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/support/SoundLog.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "game/view/movieffect/RailEffects.hpp"
#include "game/view/movieffect/ScoreBar.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/PcmSound.hpp"

namespace game {
namespace {

using chaintest::playing;

// The level controller on a shipped level: the danger zone, the full bar's glow, the fail and the intro,
// driven by moving the level's settings (the danger zone's length, the bar's size) under a running level.
class LevelController : public leveltest::LevelWorld {
  protected:
    void start(int gate, int level) {
        startLevel(gate, level);
        recordFlow();
        ASSERT_TRUE(playIntro());
        playSpeed = speed();
        step(5);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            backend.step(1);
            sounds.poll();
        }
    }
    /// Every front ball in the danger zone, or none.
    static void danger(bool on) { Config::DownAreaBallNum = on ? 100000 : 0; }
    /// Points enough to fill the bar; it fills on the next frame and turns full on the one after.
    static void fillTheBar() {
        Config::MaxScoreBarVal = 10;
        Score::instance().scoreVal(Score::instance().scoreVal() + 100);
    }
    void fail() {
        LevelInFailEvent lost(LevelInFailEvent::LevelInFail_Event, true, 0);
        screen->dispatchEvent(lost);
    }
    [[nodiscard]] static double speed() { return SpeedMotor::instance().configMoveSpeed(); }
    [[nodiscard]] int warnings() const { return sounds.count("sound_distancewarn_sound"); }
    [[nodiscard]] int trainBlinks(int rail) const {
        return screen->controller()->railEffects()[rail]->decreaseAreaGroup()->blinks().length();
    }

    chaintest::SoundLog sounds;
    double playSpeed = 0;
};

// A spell of danger sounds the warning once and slows the chains to the danger speed behind a warning
// train; out of danger the train goes and the speed comes back, and the next spell warns again.
TEST_F(LevelController, TheDangerWarningSoundsOncePerSpell) {
    start(1, 1);
    EXPECT_EQ(speed(), playSpeed);
    danger(true);
    step(400);  // long enough for the warning train to run out and start again
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(speed(), Config::DownAreaSpeed);
    EXPECT_GT(trainBlinks(0), 0);
    danger(false);
    step(2);
    EXPECT_EQ(speed(), playSpeed);
    EXPECT_EQ(trainBlinks(0), 0);
    EXPECT_EQ(warnings(), 1);
    danger(true);
    step(10);
    EXPECT_EQ(warnings(), 2);
}

// While the full bar glows, the glow's speed holds even in danger: no warning, no train, no danger speed.
TEST_F(LevelController, TheFullBarsGlowTakesOverFromTheDangerZone) {
    start(1, 1);
    fillTheBar();
    step(2);
    ASSERT_TRUE(screen->controller()->scoreBar()->intoDecrease());
    danger(true);
    step(10);
    ASSERT_TRUE(screen->controller()->scoreBar()->intoDecrease());
    EXPECT_EQ(speed(), Config::ScoreBarFullSpeed);
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(trainBlinks(0), 0);
    // Once the glow is over the danger zone counts again.
    step(30);
    ASSERT_FALSE(screen->controller()->scoreBar()->intoDecrease());
    EXPECT_EQ(speed(), Config::DownAreaSpeed);
    EXPECT_EQ(warnings(), 1);
}

// With the first rail in danger the others are not asked: the second rail's pit pulse starts only once
// the first rail is out of danger.
TEST_F(LevelController, OnlyTheFirstRailInDangerIsAsked) {
    start(1, 3);
    ASSERT_EQ(screen->controller()->railManagers().length(), 2);
    auto hole = LevelInGame::hole.lock();
    ASSERT_TRUE(hole);
    danger(true);
    step(1);
    ASSERT_TRUE(hole->isPlaying()) << "the first rail starts the pulse";
    hole->gotoAndStop(3);
    step(5);
    EXPECT_EQ(hole->currentFrame(), 3) << "each rail starts it once";
    // The first rail's chain out of the way: now the second rail is asked, and starts the pulse.
    const auto& first = screen->controller()->railManagers()[0];
    const auto chains = *first->groups();
    first->groups()->clear();
    step(1);
    EXPECT_TRUE(hole->isPlaying());
    for (const auto& group : chains) first->groups()->push(group);
}

// A fail stops every sound and plays the run-off's fast rolling once; a level that fails is never won,
// even with the bar full and the rails running empty.
TEST_F(LevelController, AFailSwitchesToTheRunOffSoundAndIsNeverAWin) {
    start(1, 1);
    fillTheBar();
    step(40);
    ASSERT_TRUE(screen->controller()->scoreBar()->arrive());
    ASSERT_TRUE(playing("sound_ballslow_sound"));
    fail();
    step(1);
    EXPECT_FALSE(playing("sound_ballslow_sound"));
    EXPECT_FALSE(playing("sound_tevrin_game2"));
    EXPECT_TRUE(playing("sound_ballfast_sound"));
    const int fastBefore = sounds.count("sound_ballfast_sound");
    ASSERT_TRUE(stepUntil(
        [&] {
            sounds.poll();
            return madeCount("YouLostMenu") > 0;
        },
        3000));
    EXPECT_EQ(sounds.count("sound_ballfast_sound"), fastBefore);
    EXPECT_EQ(flowFrame("F9"), -1);
    EXPECT_EQ(flowFrame("F5"), -1);
    EXPECT_EQ(madeCount("LevelWinMenu"), 0);
    EXPECT_EQ(flowNames().back(), "F11");
}

// The intro's circling sound ends when the intro does (here a sound long enough to outlast it).
TEST_F(LevelController, TheIntroSoundEndsWithTheIntro) {
    auto& library = rt::AssetLibrary::instance();
    struct Restore {
        rt::AssetLibrary& library;
        std::shared_ptr<const rt::PcmSound> kept;
        ~Restore() { library.addSound("sound_circle_sound", kept); }
    } restore{library, library.sound("sound_circle_sound")};
    auto circling = std::make_shared<rt::PcmSound>();
    circling->samples.assign(rt::PcmSound::kSampleRate * 60, 0.0f);
    library.addSound("sound_circle_sound", circling);
    startLevel(1, 1);
    backend.step(20);
    EXPECT_TRUE(playing("sound_circle_sound"));
    ASSERT_TRUE(playIntro());
    EXPECT_FALSE(playing("sound_circle_sound"));
}

}  // namespace
}  // namespace game
