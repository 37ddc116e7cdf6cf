/*
 * Plays shipped levels on the real level screen and checks that fruit, bombs and slow-downs turn
 * up, take effect and leave nothing behind. One test forces each prop in turn by fixing the random
 * draw and saves screenshots; the other lets a seeded autoplayer meet them by chance and then
 * examines what outlives the level. Both reach the props through the screen's controller and its
 * rail managers, so a level must be started first. The factories, the draw source and the speed
 * motor are shared by the whole process, so teardown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "assets/props/PropAssets.hpp"
#include "game/control/LevelInGameCoreReceiver.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/gaplogic/GapThrough.hpp"
#include "game/control/proplogic/PropManage.hpp"
#include "game/control/proplogic/PropMark.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Timer.hpp"
#include "runtime/time/World.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

namespace game {
namespace {

// Shipped levels played with their gap shots and props, as the program plays them.
class PropsInPlay : public leveltest::LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        assets::registerPropAssets();
        auto quiet = std::make_shared<rt::PcmSound>();
        quiet->samples.assign(rt::PcmSound::kSampleRate / 10, 0.0f);
        // A name that already has a sound keeps it; the tenth of a second of silence only fills
        // the gaps.
        for (const char* name : {"sound_ballblink_sound", "sound_bomb_sound", "sound_decreasespeed_sound",
                                 "sound_fruit_sound", "sound_shotfruit_sound"})
            if (!rt::AssetLibrary::instance().has(name)) rt::AssetLibrary::instance().addSound(name, quiet);
        installGapShotsAndProps();
    }
    void TearDown() override {
        LevelWorld::TearDown();
        RailManage::makeGapThrough = nullptr;
        RailManage::makePropManage = nullptr;
        PropRandom::source = nullptr;
        // A slow-down closes the motor, which then ignores setSpeed(). A test ending in the middle
        // of one would leave the next test stuck at the reduced speed.
        SpeedMotor::instance().open();
    }

    [[nodiscard]] PropManage& propsOf(int rail) const {
        // The cast is to a reference, so a manager of another type throws std::bad_cast instead of
        // yielding null.
        return dynamic_cast<PropManage&>(*screen->controller()->railManagers()[rail]->propManage());
    }
    [[nodiscard]] const RailManagePtr& railOf(int rail) const {
        return screen->controller()->railManagers()[rail];
    }
    // Returns the first match in rail, group and ball order, or null when no ball is in that
    // state, so callers assert before using it.
    [[nodiscard]] BallPtr ballInState(const char* state) const {
        for (const auto& rail : screen->controller()->railManagers())
            for (const auto& group : *rail->groups())
                for (const auto& ball : group->balls())
                    if (ball->state() == state) return ball;
        return nullptr;
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("VF_SHOT_DIR");
        const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "vf-shots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(backend.saveScreenshot((folder / name).string()));
    }
};

TEST_F(PropsInPlay, ScreenshotsOfASlowDownBubbleABombBlastAndAFruitBeingHit) {
    startLevel(5, 1);
    ASSERT_TRUE(playIntro());
    // The chain needs time to roll in: arming a prop on a rail without balls is spent and marks
    // nothing.
    backend.step(90);

    // A slow-down mark, its bubble grown.
    PropRandom::source = [] { return 0.45; };  // the front group, a ball near its front
    // Arming marks nothing by itself; the ball is picked when the manager next runs, within the
    // steps below. The pick is floor(4nr(1 - r)) of n, so 0.45 gives 0.99n: ball 19 of 20.
    propsOf(0).decreaseManage()->bootState(true);
    backend.step(24);
    const BallPtr bubble = ballInState(Ball::Decrease_State);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->srcBall->currentFrame(), 20);
    shot("prop-slowdown.png");

    // A bomb mark, then the clear that sets it off.
    PropRandom::source = [] { return 0.3; };
    // With 0.3 the pick is 0.84n, ball 16 of 20, further back than the slow-down's.
    propsOf(0).bombManage()->bootState(true);
    backend.step(24);
    const BallPtr bomb = ballInState(Ball::Bomb_State);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->srcBall->currentFrame(), 41);
    shot("prop-bomb-mark.png");
    GroupPtr group;
    for (const auto& g : *railOf(0)->groups())
        if (g->balls().indexOf(bomb) >= 0) group = g;
    ASSERT_NE(group, nullptr);
    const int at = group->getIndex(bomb);
    const int before = group->groupLength();
    // Keeps the run of three inside the group with the bomb in it. For 20 balls, a bomb at 16
    // clears 15 to 17, and one at 19 clears 17 to 19; a bomb at 0 starts the run at 0.
    railOf(0)->clearBall(std::max(0, std::min(at - 1, before - 3)), 3, group);
    backend.step(4);
    shot("prop-bomb-blast.png");
    int blasts = 0;
    for (const auto& child : screen->children()) blasts += child->className() == "Bomb";
    EXPECT_EQ(blasts, 1);

    // A fruit, and a shot fired at it as a player fires.
    PropRandom::source = [] { return 0.0; };
    propsOf(0).fruitManage()->boot();
    // The fixed draw is needed only to choose the first position, hence the name fruit0.
    PropRandom::source = nullptr;
    auto fruit = screen->getChildByName("fruit0");
    ASSERT_NE(fruit, nullptr);
    backend.step(20);
    const unsigned fruitBefore = ScoreManage::instance().fruitScore();
    backend.pointerMove(fruit->x(), fruit->y());
    backend.step();
    backend.pointerDown(fruit->x(), fruit->y());
    backend.step();
    backend.pointerUp(fruit->x(), fruit->y());
    ASSERT_TRUE(backend.stepUntil([&] { return screen->getChildByName("fruit0") == nullptr; }, 60));
    backend.step(3);
    shot("prop-fruit-hit.png");
    // The fruit also vanishes when its time runs out; the 500 points show that the shot took it.
    EXPECT_EQ(ScoreManage::instance().fruitScore(), fruitBefore + 500);
}

// Seeded autoplayer runs through levels of the three kinds of gate, attempt after attempt, until each
// prop the gate has has come up (and at least a minute of play has passed), counting what came up.
TEST_F(PropsInPlay, TheAutoplayerSoakMeetsFruitBombsAndSlowDownsAndEndsClean) {
    // The flags are checked both ways: a bomb in gate 1 fails just as a missing one in gate 3
    // does.
    const struct {
        int gate, level;
        bool bombs, slowDowns;
    } levels[] = {{1, 2, false, false}, {3, 1, true, false}, {5, 1, true, true}};
    // In frames, at 30 a second: one minute at least, four at most. The upper limit ends the loop
    // when a prop never comes, and the checks after it then fail.
    constexpr int kAtLeast = 1800, kAtMost = 7200;
    for (const auto& l : levels) {
        SCOPED_TRACE(testing::Message() << "gate " << l.gate << " level " << l.level);
        autoplay::AutoPlayer player(backend, 11u * static_cast<unsigned>(l.gate));
        // Addresses serve only as identities and are never followed, as their objects may be gone.
        // A prop seen over many frames counts once.
        std::set<const void*> fruits, bombs, slowDowns, blasts;
        int attempts = 0, frame = 0;
        std::size_t screensMade = made.size();
        auto allSeen = [&] {
            return !fruits.empty() && (!l.bombs || !bombs.empty()) && (!l.slowDowns || !slowDowns.empty());
        };
        for (; frame < kAtMost && (frame < kAtLeast || !allSeen()); ++frame) {
            // Also starts the first attempt of each later level, since the previous pass leaves
            // the screen null.
            if (!screen || rig.screen() != screen || made.size() != screensMade) {  // won or lost: again
                rig.clear();
                screensMade = made.size();
                startLevel(l.gate, l.level);
                ++attempts;
            }
            player.act(*screen);
            backend.step();
            // The step may have ended the level, so the old screen is not searched; the next pass
            // starts again.
            if (rig.screen() != screen) continue;
            for (const auto& child : screen->children()) {
                if (child->name().rfind("fruit", 0) == 0) fruits.insert(child.get());
                if (child->className() == "Bomb") blasts.insert(child.get());
            }
            if (!screen->controller()) continue;
            for (const auto& rail : screen->controller()->railManagers())
                for (const auto& group : *rail->groups())
                    for (const auto& ball : group->balls()) {
                        if (ball->state() == Ball::Bomb_State) bombs.insert(ball.get());
                        if (ball->state() == Ball::Decrease_State) slowDowns.insert(ball.get());
                    }
        }
        EXPECT_FALSE(fruits.empty());
        EXPECT_EQ(!bombs.empty(), l.bombs);
        EXPECT_EQ(!slowDowns.empty(), l.slowDowns);
        EXPECT_GT(player.shots(), 20u);
        std::cout << "gate " << l.gate << " level " << l.level << ": " << frame << " frames in " << attempts
                  << " attempts; fruit " << fruits.size() << ", bombs " << bombs.size() << " ("
                  << blasts.size() << " went off), slow-downs " << slowDowns.size() << "\n";
        // Ending the level leaves nothing of it running: the screen and every rail's props are gone,
        // no key is heard on the stage, the game's sound player holds nothing and no timer ticks.
        std::weak_ptr<LevelInGame> lastScreen = screen;
        std::vector<std::weak_ptr<IPropManage>> props;
        // The loop can stop just as a level ends, with no screen or controller left to take props
        // from.
        if (screen && screen->controller())
            for (const auto& rail : screen->controller()->railManagers()) props.push_back(rail->propManage());
        rig.clear();
        // The fixture's own pointer must go too, or the weak pointer could not expire.
        screen.reset();
        EXPECT_TRUE(lastScreen.expired());
        for (const auto& p : props) EXPECT_TRUE(p.expired());
        EXPECT_FALSE(runtime.stage().hasEventListener(rt::KeyboardEvent::KEY_DOWN));
        // Checked before another frame runs, so a tween that would soon finish by itself still
        // fails.
        EXPECT_EQ(rt::Tween::activeCount(), 0u);
        backend.step(2);
        EXPECT_TRUE(framework::toolutil::SoundsManager::instance().soundArr().empty());
        // The sound player outlives levels and polls on a timer of its own; without it no timer runs.
        framework::toolutil::SoundsManager::destroyInstance();
        const auto* timers = rt::World::current().find<rt::TimerSet>();
        EXPECT_TRUE(timers == nullptr || timers->timers.empty());
    }
}

}  // namespace
}  // namespace game
