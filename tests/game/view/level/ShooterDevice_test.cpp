#include "game/view/level/ShooterDevice.hpp"

#include <gtest/gtest.h>

#include "game/evt/RailColorBallsEvent.hpp"
#include "game/support/ChainWorld.hpp"
#include "game/view/movieffect/Playfield.hpp"
#include "runtime/events/Keys.hpp"

namespace game {
namespace {

class ShooterTest : public chaintest::ChainWorld {
  protected:
    void SetUp() override {
        ChainWorld::SetUp();
        // The level screen's layout: the shooter, then the banner; a background takes the presses.
        view->graphics().beginFill(0x000000);
        view->graphics().drawRect(0, 0, 700, 510);
        view->graphics().endFill();
        shooter = std::make_shared<ShooterDevice>();
        view->addChild(shooter);
        auto banner = std::make_shared<rt::Sprite>();
        banner->setName("menuBanner");
        view->addChild(banner);
        BallFactory::instance().initEvent();
    }
    void TearDown() override {
        shooter->destroy();
        ChainWorld::TearDown();
    }
    /// Frames until the shooter has flown in and loaded (one second and the 0.3 s slide).
    void arriveAndLoad() {
        shooter->initEvent();
        frames(45);
        ASSERT_TRUE(shooter->ready());
    }
    /// Frames as the level screen runs them: the shooter's step after each frame's input.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            step();
            shooter->run();
        }
    }
    void press(double x, double y) {
        runtime.pointerDown(x, y);
        runtime.pointerUp(x, y);
    }

    std::shared_ptr<ShooterDevice> shooter;
};

TEST_F(ShooterTest, ShotsAreNumberedAndGatedByTheReload) {
    arriveAndLoad();
    const BallPtr loaded = shooter->loadedBall();
    const BallPtr next = shooter->nextBall();
    press(600, 208);
    step();
    ASSERT_EQ(shooter->ballShootedList()->length(), 1);
    EXPECT_EQ((*shooter->ballShootedList())[0], loaded);
    EXPECT_EQ(loaded->shootId, 1u);
    EXPECT_EQ(shooter->loadedBall(), next);
    EXPECT_FALSE(shooter->ready());
    EXPECT_EQ(sounds.count("sound_shootball_sound"), 1);
    // The fired ball left its window: unmasked, on the level screen beneath the shooter.
    EXPECT_EQ(loaded->ballMc->mask(), nullptr);
    EXPECT_EQ(loaded->ballMc->parent(), view.get());
    EXPECT_LT(view->getChildIndex(loaded->ballMc.get()), view->getChildIndex(shooter.get()));
    // Within the 0.3 s slide neither a press nor Space does anything.
    shooter->run();
    press(600, 100);
    runtime.keyDown(rt::Key::Space);
    frames(1);
    EXPECT_EQ(shooter->ballShootedList()->length(), 1);
    EXPECT_EQ(shooter->loadedBall(), next);
    frames(10);
    ASSERT_TRUE(shooter->ready());
    press(600, 300);
    frames(1);
    ASSERT_FALSE(shooter->ballShootedList()->empty());
    // The first shot is gone by now: from x = 437 at 28 a run it stands at 689 after nine runs and
    // passes 700 on the tenth. The newest shot is therefore looked up from the back of the list.
    EXPECT_EQ(shooter->ballShootedList()->items().back()->shootId, 2u);
    EXPECT_EQ(shooter->shotCount(), 2u);
}

TEST_F(ShooterTest, AShotStartsSixtyOutAlongTheAimAndFliesAtShootSpeed) {
    arriveAndLoad();
    press(600, 208);  // straight to the right of the centre (377, 208)
    // Only the world steps, so the ball is read at its starting point: 377 + 60 = 437. The single
    // run() further down then adds one stride of 28, giving 465.
    step();
    const BallPtr shot = (*shooter->ballShootedList())[0];
    EXPECT_DOUBLE_EQ(shot->x(), 437);
    EXPECT_DOUBLE_EQ(shot->y(), 208);
    EXPECT_DOUBLE_EQ(shot->angle, 0);
    shooter->run();
    EXPECT_DOUBLE_EQ(shot->x(), 465);
    EXPECT_NEAR(shot->y(), 208, 1e-9);
}

TEST_F(ShooterTest, ABallOnTheEdgeFliesOnAndOnePastItGoes) {
    arriveAndLoad();
    struct Case {
        double startX;
        bool inFlight;
    };
    // One stride is 28, so 672 lands exactly on 700, the right edge, and stays in flight, while
    // 672.5 lands on 700.5 and is destroyed. The balls go straight into the list, with no press
    // and no reload to wait for.
    for (const Case c : {Case{672, true}, Case{672.5, false}}) {
        auto ball = std::make_shared<Ball>(view, "Red");
        ball->x(c.startX);
        ball->y(100);
        shooter->ballShootedList()->push(ball);
        shooter->run();
        EXPECT_EQ(shooter->ballShootedList()->contains(ball), c.inFlight) << c.startX;
        EXPECT_EQ(ball->destroyed(), !c.inFlight) << c.startX;
        shooter->ballShootedList()->removeByItem(ball);
    }
}

TEST_F(ShooterTest, SpaceSwapsAtOnceAndStopsTheKey) {
    arriveAndLoad();
    int heardAfter = 0;
    rt::Listener later([&](rt::Event&) { ++heardAfter; });
    // Added after initEvent has run, so this listener stands behind the shooter's and stays at
    // zero when the Space press is stopped there.
    runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, later);
    const BallPtr loaded = shooter->loadedBall();
    const BallPtr next = shooter->nextBall();
    // Copied as numbers before the swap, because the two balls trade places and their handles will
    // then report the new positions.
    const double lx = loaded->x(), ly = loaded->y(), nx = next->x(), ny = next->y();
    runtime.keyDown(rt::Key::Space);
    step();
    EXPECT_EQ(shooter->loadedBall(), next);
    EXPECT_EQ(shooter->nextBall(), loaded);
    EXPECT_DOUBLE_EQ(next->x(), lx);
    EXPECT_DOUBLE_EQ(next->y(), ly);
    EXPECT_DOUBLE_EQ(loaded->x(), nx);
    EXPECT_DOUBLE_EQ(loaded->y(), ny);
    EXPECT_EQ(next->ballMc->mask(), shooter->shooterClip()->getChildByName("currentmask"));
    EXPECT_EQ(heardAfter, 0);
    EXPECT_EQ(shooter->shotCount(), 0u);
    runtime.keyDown(rt::Key::P);
    step();
    EXPECT_EQ(heardAfter, 1);  // other keys go on to the other listeners
    runtime.stage().removeEventListener(rt::KeyboardEvent::KEY_DOWN, later);
}

TEST_F(ShooterTest, DisabledItTakesNoPressesSlidesItsBallsOutAndStillAims) {
    arriveAndLoad();
    const BallPtr loaded = shooter->loadedBall();
    const BallPtr next = shooter->nextBall();
    const double lx = loaded->x(), ny = next->y();
    shooter->enable(false);
    press(600, 208);
    frames(8);
    EXPECT_TRUE(shooter->ballShootedList()->empty());
    EXPECT_NEAR(loaded->x(), lx + 30, 1e-9);
    EXPECT_NEAR(next->y(), ny + 30, 1e-9);
    runtime.pointerMove(377, 400);  // straight below the centre
    frames(1);
    // Straight down is +90 degrees with y growing downwards; art that faces -x needs half a turn
    // less, so 90 - 180 = -90.
    EXPECT_NEAR(shooter->shooterClip()->rotation(), -90, 1e-9);  // the art faces -x
}

TEST_F(ShooterTest, OnlyTheReadyLoadedBallIsReplacedWhenItsColourGoes) {
    Config::BallClass = "3";
    // The colours are fixed before the shooter loads, so both of its balls come out Green and
    // neither matches the Red and Blue sent later.
    BallFactory::instance().updateColors();
    arriveAndLoad();
    ASSERT_EQ(shooter->loadedBall()->color, "Green");
    ASSERT_EQ(shooter->nextBall()->color, "Green");
    RailColorBallsEvent onRails(RailColorBallsEvent::CheckRailColorBalls, {"Red", "Blue"});
    BallFactory::instance().dispatcher().dispatchEvent(onRails);
    const BallPtr oldLoaded = shooter->loadedBall();
    // One run() is enough to replace the loaded ball, since it is ready. The old handle is kept to
    // show that the ball was destroyed, not just dropped.
    shooter->run();
    EXPECT_NE(shooter->loadedBall(), oldLoaded);
    EXPECT_TRUE(oldLoaded->destroyed());
    EXPECT_TRUE(shooter->loadedBall()->color == "Red" || shooter->loadedBall()->color == "Blue");
    EXPECT_EQ(shooter->nextBall()->color, "Green");
    // The green next ball is loaded by a shot; it is replaced only once the slide has ended.
    press(600, 208);
    frames(2);
    EXPECT_EQ(shooter->loadedBall()->color, "Green");
    frames(10);
    ASSERT_TRUE(shooter->ready());
    EXPECT_NE(shooter->loadedBall()->color, "Green");
}

TEST_F(ShooterTest, APressOnTheCentreHasNoAimAndFiresNothing) {
    arriveAndLoad();
    // The press is on the exact point from which aims are measured, so it gives no direction; the
    // ball stays loaded and no reload begins.
    press(377, 208);
    frames(1);
    EXPECT_TRUE(shooter->ballShootedList()->empty());
    EXPECT_TRUE(shooter->ready());
}

// Once the level is cleared no ball appears in the shooter: not when the reload of the last shot ends,
// not when the loaded colour has left the rails.
TEST_F(ShooterTest, NoBallAppearsOnceTheLevelIsCleared) {
    Config::BallClass = "3";
    BallFactory::instance().updateColors();
    arriveAndLoad();
    press(600, 208);
    frames(2);
    ASSERT_FALSE(shooter->ready());
    RailColorBallsEvent onRails(RailColorBallsEvent::CheckRailColorBalls, {"Red", "Blue"});
    BallFactory::instance().dispatcher().dispatchEvent(onRails);
    shooter->destroyAllEvent();
    frames(20);
    const auto& turret = *shooter->shooterClip();
    int balls = 0;
    for (const auto& child : turret.children())
        balls += child != turret.getChildByName("currentmask") && child != turret.getChildByName("nextmask");
    EXPECT_EQ(balls, 0);
    EXPECT_TRUE(!shooter->loadedBall() || shooter->loadedBall()->destroyed());
    EXPECT_TRUE(!shooter->nextBall() || shooter->nextBall()->destroyed());
}

// A fruit stands just under the banner, above the shooter; shots and rail balls still go beneath the
// shooter, so the barrel is drawn over a shot leaving it.
TEST_F(ShooterTest, ShotsAndRailBallsGoBeneathTheShooterWhileAFruitIsShown) {
    arriveAndLoad();
    auto fruit = std::make_shared<rt::Sprite>();
    fruit->setName("fruit0");
    playfield::addUnderBanner(*view, fruit);
    ASSERT_GT(view->getChildIndex(fruit.get()), view->getChildIndex(shooter.get()));
    press(600, 208);
    step();
    ASSERT_EQ(shooter->ballShootedList()->length(), 1);
    const BallPtr shot = (*shooter->ballShootedList())[0];
    const BallPtr onRail = std::make_shared<Ball>(view, "Red");
    for (const BallPtr& ball : {shot, onRail}) {
        EXPECT_EQ(ball->ballMc->parent(), view.get());
        EXPECT_LT(view->getChildIndex(ball->ballMc.get()), view->getChildIndex(shooter.get()));
    }
    onRail->destroy();
}

}  // namespace
}  // namespace game
