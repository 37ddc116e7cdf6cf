#include <gtest/gtest.h>

#include <cmath>

#include "game/control/Score.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/proplogic/PropWorld.hpp"
#include "game/evt/BombAndDecreaseEvent.hpp"
#include "game/model/SpeedMotor.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {
namespace {

using proptest::PropWorld;

// The same as the ball radius the tests normally run with; a group's starting position is given
// two radii ahead of its front ball.
constexpr double R = 14;

// Looks at direct children and not at anything nested deeper.
int childrenNamed(const rt::DisplayObjectContainer& container, const std::string& className) {
    int n = 0;
    for (const auto& child : container.children()) n += child->className() == className;
    return n;
}

class PropsTest : public PropWorld {};

// The chances noted in the table fit a first draw that must fall below the factor times a second
// one. For a factor p above 1 that gives 1 - 1/(2p), so 5.2667 gives about 0.91; below 1 it gives
// p/2, so 0.7467 gives about 0.37. No value means no prop can come, and both limits count as too
// early: exactly 3 seconds, and a head at 200 of 2000.
TEST(PropChance, TheFactorFallsWithTheHeadsDistanceAndTheLevelsTime) {
    const struct {
        double pos, length, t;
        std::optional<double> p;
    } cases[] = {
        {300, 2000, 3, std::nullopt},   // the first three seconds
        {200, 2000, 30, std::nullopt},  // head within the first tenth
        {300, 2000, 4, 5.2667},         // chance about 0.91
        {500, 2000, 10, 2.16},          // about 0.77
        {1000, 2000, 30, 0.7467},       // about 0.37
        {1800, 2000, 60, 0.3778},       // about 0.19
        {1990, 2000, 600, 0.3778},      // both clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos << " at " << c.t << " s");
        const auto p = PropManage::chanceFactor(c.pos, c.length, c.t);
        // Stops here when just one side has a value, so neither is read while empty below.
        ASSERT_EQ(p.has_value(), c.p.has_value());
        if (p) {
            EXPECT_NEAR(*p, *c.p, 5e-4);
        }
    }
}

TEST_F(PropsTest, TheTimerTickComesWithAPropOnlyWhenTheDrawsAndTheGateLetIt) {
    struct Case {
        const char* what;
        int gate;
        unsigned seconds;
        double head;
        std::deque<double> draws;  // u1, u2, r
        bool slowDown, bomb, fruit, blink;
        // Shows how far the tick got: 3 left means it gave up before drawing, 1 means the chance
        // failed after u1 and u2, and 0 means a kind was drawn, even if the gate then refused it.
        std::size_t drawsLeft;
    };
    // With the head at 1000 of 2000 after 30 seconds the factor is 0.7467. Draws 0.1 and 0.5 pass,
    // since 0.1 is below 0.7467 * 0.5 = 0.373, while 0.5 and 0.5 fail. The third draw picks the
    // kind, and a fruit takes a fourth for its place.
    const Case cases[] = {
        {"too early", 5, 3, 1000, {0, 1, 0.5}, false, false, false, false, 3},
        {"head near the start", 5, 30, 150, {0, 1, 0.5}, false, false, false, false, 3},
        {"the draw says no", 5, 30, 1000, {0.5, 0.5, 0.5}, false, false, false, false, 1},
        {"slow-down from gate 5", 5, 30, 1000, {0.1, 0.5, 0.3}, true, false, false, true, 0},
        {"no slow-down below gate 5", 4, 30, 1000, {0.1, 0.5, 0.3}, false, false, false, false, 0},
        {"bomb from gate 3", 3, 30, 1000, {0.1, 0.5, 0.7}, false, true, false, true, 0},
        {"no bomb below gate 3", 2, 30, 1000, {0.1, 0.5, 0.7}, false, false, false, false, 0},
        {"fruit in any gate", 1, 30, 1000, {0.1, 0.5, 0.5, 0}, false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& r : rails) r->destroy();
        rails.clear();
        sounds.clear();
        Config::CurrGateId = c.gate;
        auto rail = addRail(chaintest::straightRail(2000));
        fill(rail, c.head, {"Red", "Blue"}, 10);
        TimerManage::instance().init("0:35");
        // Two frames beyond the full second make sure the level clock has reached it, which the
        // next line confirms.
        step(static_cast<int>(c.seconds) * 30 + 2);
        ASSERT_EQ(TimerManage::instance().timeCount(), c.seconds);
        // Queued after the long wait, so that nothing during those frames can use the numbers up.
        draws = c.draws;
        props(rail).tick();
        step();
        // The arming is still expected to stand after the step, because run() is what spends it
        // and this test does not call run().
        EXPECT_EQ(props(rail).decreaseManage()->bootState(), c.slowDown);
        EXPECT_EQ(props(rail).bombManage()->bootState(), c.bomb);
        EXPECT_EQ(props(rail).fruitManage()->fruits().length(), c.fruit ? 1 : 0);
        EXPECT_EQ(sounds.count("sound_ballblink_sound"), c.blink ? 1 : 0);
        EXPECT_EQ(draws.size(), c.drawsLeft);
    }
}

TEST_F(PropsTest, AnArmedManagerMarksTheBallItPicksAtTheNextFrameWork) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 600, {"Red", "Blue", "Green"}, 8);
    // The rail has a single group, so group draws 0.1 and 0.3 both land on it and the second draw
    // decides the ball. The three balls differ, so a mark left by an earlier case cannot satisfy a
    // later one.
    const struct {
        double groupDraw, ballDraw;
        int ball;
    } cases[] = {{0.1, 0.5, 7}, {0.1, 0.0, 0}, {0.3, 0.2, 5}};
    for (const auto& c : cases) {
        draws = {c.groupDraw, c.ballDraw};
        props(rail).bombManage()->bootState(true);
        props(rail).run(*rail->shootBallArr());
        EXPECT_FALSE(props(rail).bombManage()->bootState());
        EXPECT_EQ(group->getBall(c.ball)->state(), Ball::Bomb_State) << c.ball;
        // No frame has been stepped since the mark, so this is the bomb sequence's first frame.
        EXPECT_EQ(group->getBall(c.ball)->srcBall->currentFrame(), 21);
    }
    // A rail without balls spends the arming and marks nothing.
    rail->groups()->clear();
    props(rail).decreaseManage()->bootState(true);
    props(rail).run(*rail->shootBallArr());
    EXPECT_FALSE(props(rail).decreaseManage()->bootState());
}

// A bomb ball at index `bomb` of a chain of `n`, cleared in a run of three from `runStart`.
struct BlastCase {
    const char* what;
    double radius;
    std::vector<int> bombs;
    // The clear takes this index and the two after it.
    int runStart;
    std::vector<int> left;  // indices of the original chain still on the rail afterwards
};

// Touching balls are two radii apart. At R 14, ball 4 is 56 from the bomb at 6 and goes, while
// ball 3 is 84 away, exactly six radii, and stays. With bombs at 5 and 7, the blast starts from 5
// and reaches down to 3; had 7 gone off too, ball 9 would be missing.
TEST_F(PropsTest, ABombInAClearTakesEveryBallWithinSixRadiiAndOnlyTheFirstBombGoesOff) {
    const BlastCase cases[] = {
        {"R 14", 14, {6}, 5, {0, 1, 2, 3, 9, 10, 11}},
        {"R 10", 10, {6}, 5, {0, 1, 2, 3, 9, 10, 11}},
        {"two bombs: the rear one in the list", 14, {5, 7}, 5, {0, 1, 2, 8, 9, 10, 11}},
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& r : rails) r->destroy();
        rails.clear();
        sounds.clear();
        ScoreManage::resetRun();
        // Set before the rail and chain are made, since fill() spaces the group by it.
        Config::Ball_Radius = c.radius;
        auto rail = addRail(chaintest::straightRail(2000));
        auto group = fill(rail, 800, {"Red", "Blue", "Green", "Yellow"}, 12);
        // Keeps the balls under their original indices, which the group's own list loses once
        // balls are removed.
        std::vector<BallPtr> balls(group->balls().begin(), group->balls().end());
        for (int b : c.bombs) balls[static_cast<std::size_t>(b)]->setState(Ball::Bomb_State);

        // A blast clip from the previous case may still be playing on the view, so the check is on
        // the increase.
        const int blastsBefore = childrenNamed(*view, "Bomb");
        rail->clearBall(c.runStart, 3, group);
        std::vector<int> left;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            bool on = false;
            // A clear in the middle can split the chain, so a survivor is looked for in every
            // group of the rail.
            for (const auto& g : *rail->groups()) on = on || g->balls().indexOf(balls[i]) >= 0;
            if (on) left.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(left, c.left);
        // Ten points a ball, counting those the blast takes: 5 gone gives 50.
        EXPECT_EQ(Score::instance().scoreVal(), 10u * static_cast<unsigned>(12 - c.left.size()));
        EXPECT_EQ(childrenNamed(*view, "Bomb"), blastsBefore + 1);
        step();
        EXPECT_EQ(sounds.count("sound_bomb_sound"), 1);
        // The radius is shared configuration, and the tests after this one count on 14.
        Config::Ball_Radius = 14;
    }
}

TEST_F(PropsTest, ABlastThatTakesABombWithTwoShotsSlidingAtItSetsOffThatBombInsideTheFirst) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 800, {"Red", "Blue", "Green", "Yellow"}, 12);
    std::vector<BallPtr> balls(group->balls().begin(), group->balls().end());
    balls[6]->setState(Ball::Bomb_State);
    balls[8]->setState(Ball::Bomb_State);
    // Two shots sliding in behind ball 8: its removal lists three balls, a clear of its own.
    for (int i = 0; i < 2; ++i) {
        auto shot = std::make_shared<Ball>(view, "Red");
        // Ten units short of ball 8's centre, so the shot overlaps it and the hit test accepts it.
        shot->setXY({balls[8]->x() - 10, balls[8]->y()});
        ASSERT_TRUE(group->hitTest(shot));
    }
    rail->clearBall(5, 3, group);
    std::vector<int> left;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        bool on = false;
        for (const auto& g : *rail->groups()) on = on || g->balls().indexOf(balls[i]) >= 0;
        if (on) left.push_back(static_cast<int>(i));
    }
    // Ball 6's blast takes 4 and 8; ball 8's, set off inside it, takes 9 and 10.
    EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 3, 11}));
    EXPECT_EQ(childrenNamed(*view, "Bomb"), 2);
    // Groups that lost their last ball must be gone from the rail, not left behind empty.
    for (const auto& g : *rail->groups()) EXPECT_GT(g->groupLength(), 0);
}

// The bomb stands at x 292, y 100 and the lone ball at x 319, y 160, about 66 apart in a straight
// line and so inside the reach of 84. Along the path they are 780 - 192 = 588 apart, so a blast
// measured along the rail would miss it.
TEST_F(PropsTest, TheBlastMeasuresStraightAcrossSoTheOtherLegOfAHairpinGoesToo) {
    // Along y = 100 to the right, then back along y = 160 to the left.
    PathTable table;
    for (int i = 0; i < 500; ++i) table.push_back({100.0 + i, 100, 0});
    for (int i = 0; i < 500; ++i) table.push_back({599.0 - i, 160, 180});
    auto rail = addRail(std::make_shared<RailMap>(std::move(table), std::vector<RailMap::Tunnel>{}));
    auto near = std::make_shared<Group>(780 + 2 * R, rail->railMap(), 0);  // at x 319 on the lower leg
    near->push(ballOn("Green", *rail->railMap()));
    auto bombGroup = fill(rail, 220, {"Red"}, 3);  // front at x 320 on the upper leg
    // Comes after fill(), which empties the rail's groups before it adds its own.
    rail->groups()->push(near);
    bombGroup->getBall(1)->setState(Ball::Bomb_State);
    rail->clearBall(0, 3, bombGroup);
    EXPECT_EQ(near->groupLength(), 0);
}

TEST_F(PropsTest, AClearWithABombAndASlowDownBallBlastsFirstThenSlowsDown) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 900, {"Red"}, 10);
    SpeedMotor::instance().setSpeed(0.3);
    group->getBall(4)->setState(Ball::Decrease_State);
    group->getBall(5)->setState(Ball::Bomb_State);
    // Heard between the two: after the bomb (same priority, later), before the slow-down (lower).
    bool blastDone = false, slowedYet = true;
    rt::Listener between([&](rt::Event&) {
        blastDone = childrenNamed(*view, "Bomb") == 1;
        slowedYet = !SpeedMotor::instance().isOpen();
    });
    rail->propManage()->addEventListener(BombAndDecreaseEvent::BombAndDecreaseEventName, between, false, 1);
    rail->clearBall(4, 3, group);
    // Both flags start at the wrong answer, so a listener that never ran would fail here as well.
    EXPECT_TRUE(blastDone);
    EXPECT_FALSE(slowedYet);
    // The slow-down multiplies the speed by the step of 0.4: 0.3 * 0.4 = 0.12.
    EXPECT_NEAR(SpeedMotor::instance().configMoveSpeed(), 0.12, 1e-12);
}

TEST_F(PropsTest, ASlowDownHoldsTheReducedSpeedForItsTimeWhateverElseAsks) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 800, {"Red"}, 6);
    SpeedMotor& motor = SpeedMotor::instance();
    motor.setSpeed(0.24);
    group->getBall(2)->setState(Ball::Decrease_State);
    rail->clearBall(1, 3, group);
    EXPECT_NEAR(motor.configMoveSpeed(), 0.096, 1e-12);
    // A closed motor ignores setSpeed(), which is how the reduced speed is held.
    EXPECT_FALSE(motor.isOpen());
    step();
    EXPECT_EQ(sounds.count("sound_decreasespeed_sound"), 1);

    // Five seconds are 150 frames. The step above and these 147 make 148, still inside the
    // slow-down; the four after the loop go past its end.
    for (int frame = 0; frame < 5 * 30 - 3; ++frame) {
        motor.setSpeed(frame % 2 ? 1.2 : -1);  // the danger zone and the normal drive asking each frame
        step();
    }
    EXPECT_NEAR(motor.configMoveSpeed(), 0.096, 1e-12);
    step(4);
    EXPECT_TRUE(motor.isOpen());
    // Back to the speed from before the slow-down, not to either of the values asked for while the
    // motor was closed.
    EXPECT_DOUBLE_EQ(motor.configMoveSpeed(), 0.24);
    motor.setSpeed(0.5);
    EXPECT_DOUBLE_EQ(motor.configMoveSpeed(), 0.5);
}

TEST_F(PropsTest, ASecondSlowDownOnTheRailMultipliesTheReducedSpeedAndRestartsTheTime) {
    auto rail = addRail(chaintest::straightRail(2000));
    // Cycled over 12 balls this gives runs of three, so 9 to 11 are blue and 0 to 2 are red, with
    // one slow-down ball in each.
    auto group = fill(rail, 900, {"Red", "Red", "Red", "Blue", "Blue", "Blue"}, 12);
    SpeedMotor& motor = SpeedMotor::instance();
    motor.setSpeed(1);
    group->getBall(1)->setState(Ball::Decrease_State);
    group->getBall(10)->setState(Ball::Decrease_State);
    // Taking the high end first leaves the lower indices as they were, so the second clear can
    // still start at 0.
    rail->clearBall(9, 3, group);
    step(60);
    rail->clearBall(0, 3, group);
    // Two steps of 0.4 from a speed of 1: 0.4, then 0.16.
    EXPECT_NEAR(motor.configMoveSpeed(), 0.16, 1e-12);
    // This is 205 frames after the first slow-down began, well over its 150, so a closed motor
    // proves that the second one restarted the time.
    step(5 * 30 - 5);
    EXPECT_FALSE(motor.isOpen());
    step(6);
    EXPECT_TRUE(motor.isOpen());
    EXPECT_NEAR(motor.configMoveSpeed(), 0.4, 1e-12);  // the speed of the second clear's moment
}

TEST_F(PropsTest, AFruitHitPaysFiveHundredAndTheAwardGoesOnlyOnce) {
    auto rail = addRail(chaintest::straightRail(2000));
    FruitManage& fruit = *props(rail).fruitManage();
    const std::string awardLine = "Award_HighScore.submitAchievement(\"award2\")";
    // The second round shows what repeats, the score and the sound, and what does not, the award.
    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE(hit);
        draws = {0.0};
        fruit.boot();
        auto apple = view->getChildByName("fruit0");
        ASSERT_NE(apple, nullptr);
        EXPECT_DOUBLE_EQ(apple->x(), 62);
        auto shot = std::make_shared<Ball>(view, "Red");
        shot->setXY({62 + 20, 35 + 10});  // within (w/2 + h/2)/2 + R of the fruit
        auto miss = std::make_shared<Ball>(view, "Blue");
        miss->setXY({300, 300});
        // Goes in ahead of the shot that hits, so run() has to pass over it and must remove the
        // right entry from the list.
        rail->shootBallArr()->push(miss);
        rail->shootBallArr()->push(shot);
        props(rail).run(*rail->shootBallArr());
        EXPECT_EQ(view->getChildByName("fruit0"), nullptr);
        EXPECT_EQ(childrenNamed(*view, "AppleDispear"), 1);
        EXPECT_TRUE(shot->destroyed());
        EXPECT_EQ(rail->shootBallArr()->indexOf(shot), -1);
        EXPECT_EQ(rail->shootBallArr()->indexOf(miss), 0);
        EXPECT_EQ(ScoreManage::instance().fruitScore(), 500u * static_cast<unsigned>(hit + 1));
        EXPECT_TRUE(AchiState::instance().achi2);
        rail->shootBallArr()->clear();
        miss->destroy();
        // The burst has to be gone before the next round, or that round would count two.
        step(20);  // the burst plays out
        EXPECT_EQ(childrenNamed(*view, "AppleDispear"), 0);
    }
    int lines = 0;
    for (const auto& line : log.lines()) lines += line == awardLine;
    // The log covers both rounds, so a second submission would show up as a second line.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(sounds.count("sound_shotfruit_sound"), 2);
}

TEST_F(PropsTest, AFruitLastsItsTimeIsReplacedByTheRailsNextAndNeverDoubledOnAPosition) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto other = addRail(chaintest::straightRail(2000), 1);
    Config::FruitLiveTime = 2;
    FruitManage& fruit = *props(rail).fruitManage();

    draws = {0.0};
    fruit.boot();
    ASSERT_NE(view->getChildByName("fruit0"), nullptr);
    // The life of 2 seconds is 60 frames: the fruit is there at 58 and gone at 61.
    step(2 * 30 - 2);
    EXPECT_NE(view->getChildByName("fruit0"), nullptr);
    step(3);
    EXPECT_EQ(view->getChildByName("fruit0"), nullptr);  // expired

    // The draw is scaled by the number of places: 0.0 picks the first of the two, and 0.9 * 2 =
    // 1.8 picks index 1.
    draws = {0.0, 0.9};
    fruit.boot();
    step(10);
    fruit.boot();  // the rail's next fruit replaces its first at once
    EXPECT_EQ(view->getChildByName("fruit0"), nullptr);
    ASSERT_NE(view->getChildByName("fruit1"), nullptr);

    // Another rail choosing a position that holds a fruit adds nothing.
    const int before = view->numChildren();
    draws = {0.9};
    props(other).fruitManage()->boot();
    EXPECT_EQ(view->numChildren(), before);
    EXPECT_TRUE(props(other).fruitManage()->fruits().empty());
    // 55 frames after the replacement came is 65 after the fruit it replaced, so an expiry left
    // over from the first one would already have removed it.
    step(2 * 30 - 5);
    EXPECT_NE(view->getChildByName("fruit1"), nullptr);  // the replacement runs its own full time
    step(8);
    EXPECT_EQ(view->getChildByName("fruit1"), nullptr);
    // Three boots placed a fruit and made a sound; the one refused on the taken place stayed
    // silent.
    EXPECT_EQ(sounds.count("sound_fruit_sound"), 3);
}

// The level screen's banner covers its top 36 units and holds the menu button: a fruit over it would
// take the press meant for the button, and a fruit half under it could not be shot whole.
TEST_F(PropsTest, AFruitStandsWholeOnThePlayfieldBeneathTheBannerAndOverTheBalls) {
    auto banner = std::make_shared<rt::Sprite>();
    banner->setName("menuBanner");
    banner->graphics().beginFill(0x5d4037);
    banner->graphics().drawRect(0, 0, 700, 36);
    banner->graphics().endFill();
    view->addChild(banner);
    auto ball = std::make_shared<Ball>(view, "Red");  // the chain's balls go beneath the banner too
    ball->setXY({62, 60});
    // Four places, so draws 0.9, 0.0, 0.3 and 0.6 pick indices 3, 0, 1 and 2.
    Config::FruitPos = "62,35|643,35|-40,520|350,240";
    auto rail = addRail(chaintest::straightRail(2000));
    FruitManage& fruit = *props(rail).fruitManage();

    const struct {
        double draw;
        const char* name;
        std::optional<double> x, y;  // where the fruit stands when its place is already on the playfield
    } cases[] = {
        {0.9, "fruit3", 350, 240},                    // on the playfield: stays
        {0.0, "fruit0", 62, std::nullopt},            // on the banner's lower edge: moved down only
        {0.3, "fruit1", 643, std::nullopt},           // likewise on the right
        {0.6, "fruit2", std::nullopt, std::nullopt},  // off the screen's corner: moved in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draws = {c.draw};
        fruit.boot();
        auto apple = view->getChildByName(c.name);
        ASSERT_NE(apple, nullptr);
        // Measured in the view's own coordinates, so the box can be compared with the 700 by 510
        // playfield and the banner's lower edge.
        const rt::Rectangle box = apple->getBounds(view.get());
        EXPECT_GE(box.y, 36 + FruitManage::kFruitMargin);
        EXPECT_GE(box.x, FruitManage::kFruitMargin);
        EXPECT_LE(box.right(), 700 - FruitManage::kFruitMargin);
        EXPECT_LE(box.bottom(), 510 - FruitManage::kFruitMargin);
        if (c.x) {
            EXPECT_DOUBLE_EQ(apple->x(), *c.x);
        }
        if (c.y) {
            EXPECT_DOUBLE_EQ(apple->y(), *c.y);
        }
        // Children with a higher index are drawn later, so this order puts the balls at the
        // bottom, the fruit over them and the banner on top.
        EXPECT_LT(view->getChildIndex(apple.get()), view->getChildIndex(banner.get()));
        EXPECT_GT(view->getChildIndex(apple.get()), view->getChildIndex(ball->ballMc.get()));
        // The hit test and the burst use the place the fruit stands at.
        const auto& stands = fruit.fruits()[fruit.fruits().length() - 1];
        EXPECT_DOUBLE_EQ(stands->getXY().x, apple->x());
        EXPECT_DOUBLE_EQ(stands->getXY().y, apple->y());
    }

    // A shot at the moved fruit's place takes it; its burst plays beneath the banner as well.
    auto shot = std::make_shared<Ball>(view, "Blue");
    // The last fruit booted is fruit2, which was moved in from -40,520, so this hit shows that the
    // test uses the new place and not the configured one.
    auto first = fruit.fruits()[fruit.fruits().length() - 1];
    shot->setXY(first->getXY());
    rail->shootBallArr()->push(shot);
    props(rail).run(*rail->shootBallArr());
    EXPECT_TRUE(shot->destroyed());
    int burstAt = -1;
    for (int i = 0; i < view->numChildren(); ++i)
        if (view->getChildAt(i)->className() == "AppleDispear") burstAt = i;
    ASSERT_GE(burstAt, 0);
    EXPECT_LT(burstAt, view->getChildIndex(banner.get()));
    ball->destroy();
}

TEST_F(PropsTest, OnceTheFeedHasEndedTheNextFruitChoiceSwitchesFruitOffOnThatRail) {
    Config::CurrGateId = 1;
    auto rail = addRail(chaintest::straightRail(2000));
    fill(rail, 1000, {"Red"}, 5);
    draws = {0.0};
    props(rail).fruitManage()->boot();
    ASSERT_NE(view->getChildByName("fruit0"), nullptr);
    // Marks the end of the feed for this rail; the next tick that settles on fruit acts on it.
    rail->arriveScoreBar();
    TimerManage::instance().init("0:35");
    step(30 * 30);
    // The same draws that gave a fruit in the tick test, without a fourth for a place, since none
    // is to be chosen.
    draws = {0.1, 0.5, 0.5};
    props(rail).tick();
    EXPECT_EQ(props(rail).fruitManage(), nullptr);
    EXPECT_EQ(view->getChildByName("fruit0"), nullptr);
    props(rail).run(*rail->shootBallArr());  // no fruit to run
    draws = {0.1, 0.5, 0.5};
    // The chance passes again, and the tick has to cope with a fruit manager that no longer
    // exists.
    props(rail).tick();
    EXPECT_EQ(view->getChildByName("fruit0"), nullptr);
}

TEST_F(PropsTest, TweensFreezeAtTheNextPropTickAfterAPauseAndRunAgainAtTheTickAfterItEnds) {
    // Must come before the rail, whose prop timer takes its interval when it is made. At 30 frames
    // a second the ticks fall at frames 30, 60 and 90.
    Config::PropTime = 1000;
    auto rail = addRail(chaintest::straightRail(2000));
    auto sprite = std::make_shared<rt::Sprite>();
    view->addChild(sprite);
    // Ten seconds is longer than the whole test, so the sprite stops moving because of the freeze
    // and not because it has arrived.
    rt::Tween::to(sprite, 10, {.x = 300});
    step(6);
    // Setting the flag freezes nothing by itself; a prop tick reads it and stops or resumes the
    // tweens. Frame 26 is before the first tick and frame 32 after it.
    Config::pauseState = true;
    const double atPause = sprite->x();
    step(20);  // the tick at 1000 ms is still ahead
    EXPECT_GT(sprite->x(), atPause);
    step(6);  // past it
    const double frozen = sprite->x();
    step(30);
    EXPECT_EQ(sprite->x(), frozen);
    Config::pauseState = false;
    step(25);  // the tick at 3000 ms is still ahead
    EXPECT_EQ(sprite->x(), frozen);
    step(10);
    EXPECT_GT(sprite->x(), frozen);
    (void)rail;
}

TEST_F(PropsTest, ANewMarkOnABallSupersedesItsEarlierOne) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 800, {"Red", "Blue", "Green"}, 6);
    const BallPtr ball = group->getBall(5);
    // Short enough for the slow-down's whole life to pass during the wait below, while the bomb's
    // 10 seconds are still running.
    Config::DecreaseLiveTime = 1;
    draws = {0.1, 0.5};  // group 0, ball 5
    props(rail).decreaseManage()->bootState(true);
    props(rail).run(*rail->shootBallArr());
    ASSERT_EQ(ball->state(), Ball::Decrease_State);
    step(10);
    draws = {0.1, 0.5};
    props(rail).bombManage()->bootState(true);
    props(rail).run(*rail->shootBallArr());
    ASSERT_EQ(ball->state(), Ball::Bomb_State);
    step(30 * 4);  // the slow-down's sequence and a return to normal would both be over by now
    EXPECT_EQ(ball->state(), Ball::Bomb_State);
    // Frames from 21 on belong to the bomb; a late return to normal by the old mark would have
    // left the clip at 1.
    EXPECT_GE(ball->srcBall->currentFrame(), 21);

    // A second bomb on the rail sends the first bomb ball back to normal.
    draws = {0.1, 0.0};  // ball 0
    props(rail).bombManage()->bootState(true);
    props(rail).run(*rail->shootBallArr());
    EXPECT_EQ(group->getBall(0)->state(), Ball::Bomb_State);
    // The way back to normal is played as frames too, so the first ball needs about a second to
    // finish it.
    step(32);
    EXPECT_EQ(ball->state(), Ball::Common_State);
    EXPECT_EQ(ball->srcBall->currentFrame(), 1);
}

TEST_F(PropsTest, TearingARailDownWithLiveMarksAndASlowDownTouchesNoFreedBall) {
    // A short interval, so the timer is really ticking when the rail goes. Both this and the gap
    // factory are set before addRail(), because a rail takes them up when it is made.
    Config::PropTime = 500;
    RailManage::makeGapThrough = &GapThrough::create;
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 900, {"Red", "Red", "Red", "Blue"}, 12);
    // Two pairs of group and ball draws, one for each of the two armed managers.
    draws = {0.1, 0.5, 0.1, 0.0};
    props(rail).bombManage()->bootState(true);
    props(rail).decreaseManage()->bootState(true);
    props(rail).run(*rail->shootBallArr());
    // Set by hand so that the clear of 0 to 2 is sure to contain a slow-down ball, whatever the
    // draws marked.
    group->getBall(1)->setState(Ball::Decrease_State);
    SpeedMotor::instance().setSpeed(0.3);
    rail->clearBall(0, 3, group);  // a slow-down under way
    ASSERT_FALSE(SpeedMotor::instance().isOpen());
    step(5);

    const rt::Timer* timer = props(rail).timer();
    ASSERT_TRUE(timer && timer->running());
    rail->destroy();  // the groups and their balls go first, then the props
    EXPECT_EQ(rail->propManage(), nullptr);
    // The test's own references go too, since a ball still held here would not be freed and the
    // steps below would prove less.
    rails.clear();
    group.reset();
    step(90);  // every completion and return to normal that is left runs against freed or dead balls
    // Only 95 frames have passed since the slow-down began, fewer than its 150, so it was the
    // teardown that opened the motor and gave back 0.3.
    EXPECT_TRUE(SpeedMotor::instance().isOpen());
    EXPECT_DOUBLE_EQ(SpeedMotor::instance().configMoveSpeed(), 0.3);
}

// A piece must be exactly two finite numbers with nothing around them. Three numbers, a lone one,
// a leading space and nan are all refused, while 1e2 is read as 100. Good pieces keep their order,
// and an empty text gives no places and no log line.
TEST(FruitPositions, AreReadStrictlyAndBadPiecesAreSkippedWithALogLine) {
    rt::LogCapture log;
    const struct {
        const char* text;
        std::vector<framework::mVector> positions;
        std::size_t skipped;
    } cases[] = {
        {"62,35|643,35", {{62, 35}, {643, 35}}, 0},
        {"", {}, 0},
        {"1,2|x,3|4", {{1, 2}}, 2},
        {"1,2,3|5.5,-6", {{5.5, -6}}, 1},
        {" 1,2|nan,1|1e2,5", {{100, 5}}, 2},
    };
    for (const auto& c : cases) {
        // Cleared for each text, so the line count at the end belongs to that text alone.
        log.clear();
        const auto positions = FruitManage::parsePositions(c.text);
        ASSERT_EQ(positions.size(), c.positions.size()) << c.text;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(positions[i].x, c.positions[i].x) << c.text;
            EXPECT_EQ(positions[i].y, c.positions[i].y) << c.text;
        }
        EXPECT_EQ(log.lines().size(), c.skipped) << c.text;
    }
}

// The blast takes a ball whose centre lies less than 6R from the bomb's, on any group, and leaves one at
// 6R or more.
TEST_F(PropsTest, TheBlastReachesJustShortOfSixRadii) {
    for (const auto& [apart, taken] :
         {std::pair{70.0, true}, {83.0, true}, {84.0, false}, {85.0, false}, {120.0, false}}) {
        SCOPED_TRACE(apart);
        for (const auto& r : rails) r->destroy();
        rails.clear();
        auto rail = addRail(chaintest::straightRail(2000));
        auto bombGroup = fill(rail, 800, {"Red"}, 3);  // balls at 744, 772, 800
        bombGroup->getBall(1)->setState(Ball::Bomb_State);
        auto ahead = std::make_shared<Group>(772 + apart + 2 * R, rail->railMap(), 0);
        ahead->push(ballOn("Green", *rail->railMap()));
        rail->groups()->push(ahead);
        rail->clearBall(0, 3, bombGroup);
        EXPECT_EQ(ahead->groupLength(), taken ? 0 : 1);
    }
}

// With several groups on the rail the armed prop picks the group, then the ball, from the same shaped
// draw: floor(4 n r (1 - r)) of n.
TEST_F(PropsTest, AnArmedManagerPicksAmongSeveralGroups) {
    const struct {
        double groupDraw;
        int group;
    } cases[] = {{0.0, 0}, {0.1, 1}, {0.3, 2}, {0.5, 2}, {0.95, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groupDraw);
        for (const auto& r : rails) r->destroy();
        rails.clear();
        auto rail = addRail(chaintest::straightRail(2000));
        std::vector<GroupPtr> groups;
        rail->groups()->clear();
        for (double rear : {200.0, 500.0, 800.0}) {
            auto group = std::make_shared<Group>(rear + 4 * 2 * R, rail->railMap(), 0);
            for (int i = 0; i < 4; ++i) group->push(ballOn("Blue", *rail->railMap()));
            rail->groups()->push(group);
            groups.push_back(group);
        }
        draws = {c.groupDraw, 0.5};  // the ball: floor(4 x 4 x 0.25) = 4, kept to the last one
        props(rail).decreaseManage()->bootState(true);
        props(rail).run(*rail->shootBallArr());
        for (int g = 0; g < 3; ++g) {
            const auto& group = groups[static_cast<std::size_t>(g)];
            EXPECT_EQ(group->getBall(3)->state() == Ball::Decrease_State, g == c.group) << "group " << g;
        }
    }
}

// A shot hits the fruit from the fruit's reach, (w/2 + h/2)/2 + R, inwards; just outside it flies on.
TEST_F(PropsTest, AFruitIsHitFromJustInsideItsReach) {
    auto rail = addRail(chaintest::straightRail(2000));
    FruitManage& fruit = *props(rail).fruitManage();
    for (const auto& [beyond, hit] : {std::pair{-0.5, true}, {0.5, false}, {-3.0, true}, {3.0, false}}) {
        SCOPED_TRACE(beyond);
        draws = {0.0};
        fruit.boot();
        auto apple = view->getChildByName("fruit0");
        ASSERT_NE(apple, nullptr);
        const auto clip = fruit.fruits()[0]->fruit();
        const double reach = (clip->width() / 2 + clip->height() / 2) / 2 + R;
        ASSERT_GT(reach, R + 5);
        auto shot = std::make_shared<Ball>(view, "Red");
        shot->setXY({apple->x() + reach + beyond, apple->y()});
        rail->shootBallArr()->push(shot);
        props(rail).run(*rail->shootBallArr());
        EXPECT_EQ(view->getChildByName("fruit0") == nullptr, hit);
        EXPECT_EQ(shot->destroyed(), hit);
        rail->shootBallArr()->clear();
        shot->destroy();
        if (!hit) fruit.fruits()[0]->destroy();
        step(20);
        props(rail).run(*rail->shootBallArr());
        ASSERT_TRUE(fruit.fruits().empty());
    }
}

// Every clear records the speed that the running slow-down restores: a plain clear during a slow-down
// records the reduced speed, and that is the speed that comes back.
TEST_F(PropsTest, EveryClearRecordsTheSpeedTheSlowDownRestores) {
    auto rail = addRail(chaintest::straightRail(2000));
    auto group = fill(rail, 900, {"Red", "Red", "Red", "Blue", "Blue", "Blue"}, 12);
    SpeedMotor& motor = SpeedMotor::instance();
    motor.setSpeed(0.24);
    group->getBall(10)->setState(Ball::Decrease_State);
    rail->clearBall(9, 3, group);
    ASSERT_NEAR(motor.configMoveSpeed(), 0.096, 1e-12);
    step(30);
    rail->clearBall(0, 3, group);  // no slow-down ball among them
    EXPECT_NEAR(motor.configMoveSpeed(), 0.096, 1e-12);
    step(5 * 30);
    EXPECT_TRUE(motor.isOpen());
    EXPECT_NEAR(motor.configMoveSpeed(), 0.096, 1e-12);
}

}  // namespace
}  // namespace game
