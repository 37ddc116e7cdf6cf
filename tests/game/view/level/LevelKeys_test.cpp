#include <vector>

#include "game/control/TimerManage.hpp"
#include "game/view/level/LevelWorld.hpp"
#include "runtime/events/Keys.hpp"

namespace {

using leveltest::LevelWorld;

// What the level screen does with the level controller's key codes, on a running level 1-1.
class LevelKeys : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        startLevel(1, 1);
        ASSERT_TRUE(playIntro());
        ASSERT_TRUE(backend.stepUntil([&] { return screen->shooter()->ready(); }, 200));
    }
    /// Fires at the top of the field and lets the shot fly for a frame.
    game::BallPtr fire() {
        const auto before = screen->shooter()->ballShootedList()->length();
        backend.pointerDown(350, 30);
        backend.pointerUp(350, 30);
        backend.step(1);
        const auto& flying = *screen->shooter()->ballShootedList();
        return flying.length() > before ? flying[flying.length() - 1] : nullptr;
    }
};

// "Cleared": the level clock stops for good and the shooter takes no more shots; its loaded balls go.
TEST_F(LevelKeys, F9StopsTheLevelClockAndTheShooter) {
    backend.step(100);
    auto& clock = game::TimerManage::instance();
    ASSERT_GT(clock.timeCount(), 0u);
    const auto loaded = screen->shooter()->loadedBall();
    ASSERT_TRUE(loaded);
    sendKey(game::Config::KeyDown_F9);
    const unsigned stoppedAt = clock.timeCount();
    backend.step(150);
    EXPECT_EQ(clock.timeCount(), stoppedAt);
    EXPECT_TRUE(loaded->destroyed());
    const unsigned shots = screen->shooter()->shotCount();
    EXPECT_EQ(fire(), nullptr);
    backend.step(30);
    EXPECT_EQ(screen->shooter()->shotCount(), shots);
}

// "Won": the balls still in flight go at once; on the next frame the level-won screen comes and the level
// screen stays beneath it, frozen: still on the container with its picture, but with no frame work and
// no listeners (neither P nor focus loss pause it).
TEST_F(LevelKeys, F5TakesTheFlyingBallsAndLeavesTheLevelFrozenUnderTheLevelWonScreen) {
    const auto shot = fire();
    ASSERT_TRUE(shot);
    ASSERT_FALSE(shot->destroyed());
    sendKey(game::Config::KeyDown_F5);
    EXPECT_TRUE(shot->destroyed());
    backend.step(1);
    ASSERT_EQ(madeCount("LevelWinMenu"), 1);
    auto container = rig.gameMc();
    ASSERT_EQ(screen->parent(), container.get());
    EXPECT_LT(container->getChildIndex(screen.get()),
              container->getChildIndex(container->getChildByName("LevelWinMenu").get()));
    EXPECT_EQ(screen->controller(), nullptr);
    const auto picture = backend.pixel(350, 250);
    std::vector<double> ballsAt;
    for (const auto& child : screen->children()) ballsAt.push_back(child->x() + child->y());
    backend.key(rt::Key::P);
    backend.deactivate();
    backend.step(60);
    EXPECT_EQ(madeCount("PauseMenu"), 0);
    EXPECT_FALSE(game::Config::pauseState);
    std::vector<double> ballsNow;
    for (const auto& child : screen->children()) ballsNow.push_back(child->x() + child->y());
    EXPECT_EQ(ballsNow, ballsAt);
    EXPECT_EQ(backend.pixel(350, 250), picture);
    EXPECT_EQ(screen->parent(), container.get());
}

}  // namespace
