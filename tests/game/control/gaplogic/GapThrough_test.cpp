#include "game/control/gaplogic/GapThrough.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/control/ScoreManage.hpp"
#include "game/support/ChainWorld.hpp"

namespace game {
namespace {

constexpr double R = 14;

// A straight rail along y = 100 (rail position = x) with a shooter below it at (377, 208). Groups
// are built directly at chosen positions and the detector is driven frame by frame with shots placed
// by hand on straight flight lines from the shooter.
class GapThroughTest : public chaintest::ChainWorld {
  protected:
    void SetUp() override {
        ChainWorld::SetUp();
        rail = chaintest::straightRail(1000);
        groups = std::make_shared<framework::ArrayList<GroupPtr>>();
        gap = std::make_unique<GapThrough>(groups, rail, view);
    }
    void TearDown() override {
        gap.reset();
        for (const auto& g : *groups) g->destroy();
        for (const auto& s : flying) s->destroy();
        ChainWorld::TearDown();
    }

    // A group of `n` balls whose front ball stands at `front`.
    GroupPtr groupWithFront(double front, int n = 3) {
        auto group = std::make_shared<Group>(front + 2 * R, rail, 0);
        for (int i = 0; i < n; ++i) group->push(ballOn("Blue", *rail));
        groups->push(group);
        return group;
    }
    // A group of `n` balls whose rear ball stands at `rear`.
    GroupPtr groupWithRear(double rear, int n = 3) { return groupWithFront(rear + 2 * R * (n - 1), n); }

    // A shot fired from the shooter towards `aim`, `t` units along its flight.
    BallPtr shotTowards(framework::mVector aim, double t) {
        auto shot = std::make_shared<Ball>(view, "Red");
        shot->angle = std::atan2(aim.y - Config::ShooterY, aim.x - Config::ShooterX);
        flying.push(shot);
        fly(shot, t);
        return shot;
    }
    void fly(const BallPtr& shot, double t) {
        shot->setXY(
            {Config::ShooterX + t * std::cos(shot->angle), Config::ShooterY + t * std::sin(shot->angle)});
    }
    // How far along a flight towards `aim` the chord at y = 100 is crossed.
    static double chordAt(framework::mVector aim) {
        return std::hypot(aim.x - Config::ShooterX, aim.y - Config::ShooterY) * (Config::ShooterY - 100) /
               (Config::ShooterY - aim.y);
    }

    // Flies `shot` from well before the chord to `beyond` units past it, one frame each step.
    void clearShots() {
        for (const auto& s : flying) s->destroy();
        flying.clear();
    }
    void flyThrough(const BallPtr& shot, framework::mVector aim, double beyond = 60) {
        const double cross = chordAt(aim);
        for (double t : {cross - 60, cross - 30, cross + beyond}) {
            fly(shot, t);
            gap->run(flying);
        }
    }

    static framework::ArrayList<BallPtr> runOf(std::initializer_list<BallPtr> balls) {
        framework::ArrayList<BallPtr> run;
        for (const auto& b : balls) run.push(b);
        return run;
    }

    std::shared_ptr<RailMap> rail;
    std::shared_ptr<framework::ArrayList<GroupPtr>> groups;
    framework::ArrayList<BallPtr> flying;
    std::unique_ptr<GapThrough> gap;
};

TEST_F(GapThroughTest, AGapNeedsMoreThanOneBallOfRoomBetweenTheFacingSurfaces) {
    const struct {
        double centres;  // from the front ball behind to the rear ball ahead
        bool gap;
    } cases[] = {{4 * R - 1, false}, {4 * R, false}, {4 * R + 0.01, true}, {6 * R, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centres);
        for (const auto& g : *groups) g->destroy();
        groups->clear();
        groupWithFront(300);
        groupWithRear(300 + c.centres);
        gap->run(flying);
        ASSERT_EQ(gap->groupBetweenItems().length(), c.gap ? 1 : 0);
        if (c.gap) {
            const GroupBetweenItem& g = *gap->groupBetweenItems()[0];
            EXPECT_EQ(g.prevGroupLast(), (*groups)[0]->getBall(2));
            EXPECT_EQ(g.nextGroupFirst(), (*groups)[1]->getBall(0));
            EXPECT_DOUBLE_EQ(g.v1().x, 300 + R);
            EXPECT_NEAR(g.v2().x, 300 + c.centres - R, 0.5);  // the cursor's point is the nearest sample's
        }
    }
}

TEST_F(GapThroughTest, AShotThroughAGapIsFollowedThenPassesOnceMoreThanABallBeyondTheChord) {
    groupWithFront(300);
    auto ahead = groupWithRear(400);
    const framework::mVector aim{350, 100};
    const double cross = chordAt(aim);
    auto shot = shotTowards(aim, cross - 60);

    gap->run(flying);
    ASSERT_EQ(gap->gapItems().length(), 1);  // heading into the gap
    EXPECT_EQ(gap->gapItems()[0]->shootBall(), shot);
    EXPECT_FALSE(gap->gapItems()[0]->state());

    fly(shot, cross + 20);  // beyond the chord but within 2R of it: waiting
    gap->run(flying);
    EXPECT_EQ(gap->gapItems().length(), 1);
    EXPECT_TRUE(gap->successItems().empty());

    fly(shot, cross + 40);
    gap->run(flying);
    EXPECT_TRUE(gap->gapItems().empty());
    ASSERT_EQ(gap->successItems().length(), 1);
    const SuccessItem& pass = *gap->successItems()[0];
    EXPECT_EQ(pass.shootBall(), shot);
    EXPECT_EQ(pass.nextGroupFirstBall(), ahead->getBall(0));
    EXPECT_DOUBLE_EQ(pass.prevGroupLastCar().distance, 300);
    EXPECT_DOUBLE_EQ(pass.nextGroupFirstCar().distance, 400);

    // A run around the landed shot that leaves the boundary balls alone pays for 100 units of gap.
    gap->checkThroughGap(shot, runOf({shot, ahead->getBall(1), ahead->getBall(2)}));
    EXPECT_EQ(ScoreManage::instance().gapShotsScore(), 400u);
    EXPECT_TRUE(gap->successItems().empty());
    gap->checkThroughGap(shot, runOf({shot, ahead->getBall(1), ahead->getBall(2)}));
    EXPECT_EQ(ScoreManage::instance().gapShotsScore(), 400u);  // paid once
}

TEST_F(GapThroughTest, ThePaymentFollowsTheGapMeasuredWhenTheShotPassed) {
    const struct {
        double centres;
        unsigned pays;
    } cases[] = {{4.1 * R, 450},  {4.5 * R, 450}, {6 * R, 400}, {10 * R, 300},
                 {19.9 * R, 100}, {20 * R, 0},    {25 * R, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centres);
        for (const auto& g : *groups) g->destroy();
        groups->clear();
        clearShots();
        ScoreManage::resetRun();
        groupWithFront(200);
        auto ahead = groupWithRear(200 + c.centres);
        const framework::mVector aim{200 + c.centres / 2, 100};
        auto shot = shotTowards(aim, 0);
        flyThrough(shot, aim);
        ASSERT_EQ(gap->successItems().length(), 1);
        // The gap widens afterwards; the pass keeps its measure.
        ahead->go(5);
        ahead->run();
        gap->run(flying);
        gap->checkThroughGap(shot, runOf({shot}));
        EXPECT_EQ(ScoreManage::instance().gapShotsScore(), c.pays);
        EXPECT_TRUE(gap->successItems().empty());  // paid or not, the pass is used up
    }
}

TEST_F(GapThroughTest, APassIsLostOrDroppedOnTheWaysItCanGo) {
    enum class Way {
        ShotDestroyed,
        BoundaryDestroyed,
        LastGapCloses,
        BoundaryChanges,
        BoundaryInTheRun,
    };
    const struct {
        const char* what;
        Way way;
        bool kept;  // the pass still stands after it
    } cases[] = {
        {"the shot leaves the field or hits fruit", Way::ShotDestroyed, false},
        {"a boundary ball is destroyed", Way::BoundaryDestroyed, false},
        {"the groups join", Way::LastGapCloses, false},
        {"a new ball bounds the gap", Way::BoundaryChanges, false},
        {"the run takes a boundary ball", Way::BoundaryInTheRun, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& g : *groups) g->destroy();
        groups->clear();
        clearShots();
        ScoreManage::resetRun();
        auto behind = groupWithFront(300);
        auto ahead = groupWithRear(400);
        const framework::mVector aim{350, 100};
        auto shot = shotTowards(aim, 0);
        flyThrough(shot, aim);
        ASSERT_EQ(gap->successItems().length(), 1);
        switch (c.way) {
            case Way::ShotDestroyed:
                shot->destroy();  // heard at once
                break;
            case Way::BoundaryDestroyed:
                ahead->destroyBall(ahead->getBall(0));
                break;
            case Way::LastGapCloses:
                behind->go(60);
                behind->run();
                gap->run(flying);
                break;
            case Way::BoundaryChanges:
                ahead->push(ballOn("Green", *rail));
                gap->run(flying);
                break;
            case Way::BoundaryInTheRun:
                gap->checkThroughGap(shot, runOf({shot, ahead->getBall(0), ahead->getBall(1)}));
                break;
        }
        EXPECT_EQ(gap->successItems().length(), c.kept ? 1 : 0);
        gap->checkThroughGap(shot, runOf({shot}));
        EXPECT_EQ(ScoreManage::instance().gapShotsScore(), c.kept ? 400u : 0u);
        flying.clear();
    }
}

TEST_F(GapThroughTest, AnotherHeadingWhileAPassWaitsLosesIt) {
    groupWithFront(300);
    groupWithRear(400);
    const framework::mVector aim{350, 100};
    const double cross = chordAt(aim);
    auto first = shotTowards(aim, cross - 60);
    gap->run(flying);
    fly(first, cross + 20);  // waiting, not yet 2R beyond
    auto second = shotTowards({340, 100}, chordAt({340, 100}) - 80);
    gap->run(flying);
    ASSERT_EQ(gap->gapItems().length(), 1);
    EXPECT_EQ(gap->gapItems()[0]->shootBall(), second);
    fly(first, cross + 40);
    gap->run(flying);
    for (const auto& pass : gap->successItems()) EXPECT_NE(pass->shootBall(), first);
}

TEST_F(GapThroughTest, AFlightAlongTheChainCrossesNoChord) {
    groupWithFront(300);
    groupWithRear(400);
    auto shot = std::make_shared<Ball>(view, "Red");
    shot->angle = 0;
    shot->setXY({250, 100});
    flying.push(shot);
    gap->run(flying);
    ASSERT_EQ(gap->groupBetweenItems().length(), 1);
    EXPECT_TRUE(gap->gapItems().empty());
}

TEST_F(GapThroughTest, AShotHeadingIntoTwoGapsIsFollowedForTheOneNearestTheRailStart) {
    // A rail that runs right along y = 40 and then again along y = 100: its first gap lies on the upper
    // row, beyond the second one as seen from the shooter below.
    PathTable table;
    for (int i = 0; i < 600; ++i) table.push_back({static_cast<double>(i), 40, 0});
    for (int i = 0; i < 600; ++i) table.push_back({static_cast<double>(i), 100, 0});
    rail = std::make_shared<RailMap>(std::move(table), std::vector<RailMap::Tunnel>{});
    gap = std::make_unique<GapThrough>(groups, rail, view);
    groupWithFront(300);
    groupWithRear(400);
    groupWithFront(900);
    groupWithRear(1000);
    auto shot = shotTowards({350, 40}, 40);
    gap->run(flying);
    ASSERT_EQ(gap->groupBetweenItems().length(), 3);
    ASSERT_EQ(gap->gapItems().length(), 1);
    EXPECT_EQ(gap->gapItems()[0]->groupBetweenItem(), gap->groupBetweenItems()[0]);
    EXPECT_DOUBLE_EQ(gap->groupBetweenItems()[0]->v1().y, 40);
    EXPECT_EQ(gap->gapItems()[0]->shootBall(), shot);
}

TEST_F(GapThroughTest, OnlyTheShotsNewestPassIsJudged) {
    auto behind = groupWithFront(200);
    auto middle = groupWithRear(300);  // gap 1 between 200 and 300
    groupWithRear(500);                // gap 2 between the middle group's front (356) and 500
    auto shot = shotTowards({250, 100}, 0);
    flyThrough(shot, {250, 100});
    ASSERT_EQ(gap->successItems().length(), 1);
    // The same shot later passes the second gap (its flight bent by hand).
    shot->angle = std::atan2(100 - Config::ShooterY, 430 - Config::ShooterX);
    flyThrough(shot, {430, 100});
    ASSERT_EQ(gap->successItems().length(), 2);
    // The run holds a boundary ball of the newer gap: nothing is paid, though the older pass would pay.
    gap->checkThroughGap(shot, runOf({shot, middle->getBall(2)}));
    EXPECT_EQ(ScoreManage::instance().gapShotsScore(), 0u);
    EXPECT_EQ(gap->successItems().length(), 2);
    (void)behind;
}

TEST_F(GapThroughTest, DegenerateFlightsAreGuarded) {
    groupWithFront(300);
    groupWithRear(420);  // the chord spans x 314 to 406, under the shooter at 377
    // Straight up from the shooter: the point at the shooter's x is the shot itself.
    auto up = std::make_shared<Ball>(view, "Red");
    up->angle = -M_PI / 2;
    up->setXY({Config::ShooterX, 160});
    flying.push(up);
    gap->run(flying);
    ASSERT_EQ(gap->gapItems().length(), 1);
    up->setXY({Config::ShooterX, 50});
    gap->run(flying);
    EXPECT_EQ(gap->successItems().length(), 1);

    // A flight angle that is not a number follows nothing and breaks nothing.
    auto lost = std::make_shared<Ball>(view, "Red");
    lost->angle = std::numeric_limits<double>::quiet_NaN();
    lost->setXY({350, 150});
    flying.clear();
    flying.push(lost);
    gap->run(flying);
    EXPECT_TRUE(gap->gapItems().empty());
    up->destroy();
}

// Only a flight line that crosses the chord itself, between the facing surfaces at 314 and 386, heads
// into the gap; one that meets the chord's line beside it does not.
TEST_F(GapThroughTest, AFlightIsFollowedOnlyWhenItsLineCrossesTheChordItself) {
    groupWithFront(300);
    groupWithRear(400);
    for (const auto& [x, followed] : {std::pair{250.0, false},
                                      {310.0, false},
                                      {316.0, true},
                                      {350.0, true},
                                      {384.0, true},
                                      {390.0, false},
                                      {450.0, false}}) {
        SCOPED_TRACE(x);
        clearShots();
        shotTowards({x, 100}, chordAt({x, 100}) - 60);
        gap->run(flying);
        EXPECT_EQ(gap->gapItems().length(), followed ? 1 : 0);
    }
}

// The frame the last gap closes, with one shot followed and another's pass waiting and both still in
// flight, empties both lists.
TEST_F(GapThroughTest, AFrameWithoutAGapEmptiesBothListsWhileShotsFly) {
    auto behind = groupWithFront(300);
    groupWithRear(400);
    const framework::mVector aim{350, 100};
    auto passed = shotTowards(aim, 0);
    flyThrough(passed, aim);
    auto heading = shotTowards({340, 100}, chordAt({340, 100}) - 80);
    // The passed shot flies on, far beyond: it keeps its pass while the second is followed.
    fly(passed, chordAt(aim) + 200);
    gap->run(flying);
    ASSERT_EQ(gap->successItems().length(), 1);
    ASSERT_EQ(gap->gapItems().length(), 1);
    behind->go(60);
    behind->run();
    gap->run(flying);
    EXPECT_TRUE(gap->groupBetweenItems().empty());
    EXPECT_TRUE(gap->gapItems().empty());
    EXPECT_TRUE(gap->successItems().empty());
    EXPECT_EQ(flying.length(), 2);
    (void)heading;
}

TEST_F(GapThroughTest, DestroyStopsListeningAndARailTornDownLeavesNothingBehind) {
    groupWithFront(300);
    groupWithRear(400);
    auto shot = shotTowards({350, 100}, 0);
    flyThrough(shot, {350, 100});
    ASSERT_EQ(gap->successItems().length(), 1);
    ASSERT_TRUE(view->hasEventListener(ThroughEvent::ThroughName));
    gap->destroy();
    EXPECT_FALSE(view->hasEventListener(ThroughEvent::ThroughName));
    EXPECT_TRUE(gap->successItems().empty());
    EXPECT_TRUE(gap->groupBetweenItems().empty());
    shot->destroy();  // nobody listening any more
    gap->run(flying);
    gap->checkThroughGap(shot, runOf({shot}));
    EXPECT_EQ(ScoreManage::instance().gapShotsScore(), 0u);
}

TEST(GapFlightDirection, FallsBackToTheAngleOnlyWhenThePointAtTheShootersXIsNoUse) {
    const struct {
        framework::mVector at;
        double angle;
        bool some;
        double x, y;  // the direction's sign pattern
    } cases[] = {
        {{300, 150}, std::atan2(-50, -77), true, -1, -1},
        {{377, 150}, -M_PI / 2, true, 0, -1},  // level with the shooter: the angle's direction
        {{300, 150}, std::numeric_limits<double>::infinity(), false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto d = flightDirection(c.at, c.angle, 377);
        ASSERT_EQ(d.has_value(), c.some);
        if (!d) continue;
        EXPECT_EQ(d->x < -1e-9 ? -1 : d->x > 1e-9 ? 1 : 0, c.x);
        EXPECT_EQ(d->y < -1e-9 ? -1 : d->y > 1e-9 ? 1 : 0, c.y);
    }
}

// A whole rail manager with its detector, and a shot moved as the shooter moves it: through the gap on
// the rail's lower leg, on to the group ahead where the rail has turned back above, into a run of three.
class GapShotOnARail : public chaintest::ChainWorld {
  protected:
    void SetUp() override {
        ChainWorld::SetUp();
        RailManage::makeGapThrough = &GapThrough::create;
        Config::ShooterX = 340;
        Config::ShooterY = 450;
    }
    void TearDown() override {
        ChainWorld::TearDown();
        RailManage::makeGapThrough = nullptr;
    }
};

TEST_F(GapShotOnARail, AShotThroughTheGapThatClearsARunAwayFromTheGapPaysTheBonus) {
    PathTable table;  // along y = 300 to the right, then back along y = 150
    for (int i = 0; i < 400; ++i) table.push_back({static_cast<double>(i), 300, 0});
    for (int i = 400; i < 800; ++i) table.push_back({800.0 - i, 150, 180});
    auto rail = addRail(std::make_shared<RailMap>(std::move(table), std::vector<RailMap::Tunnel>{}));
    auto behind = std::make_shared<Group>(300 + 2 * R, rail->railMap(), 0);
    for (int i = 0; i < 3; ++i) behind->push(ballOn("Green", *rail->railMap()));
    auto ahead = std::make_shared<Group>(380 + 2 * R * 6, rail->railMap(), 0);  // rear ball at 380
    for (const char* colour : {"Blue", "Yellow", "Red", "Red", "Blue", "Yellow"})
        ahead->push(ballOn(colour, *rail->railMap()));
    rail->groups()->clear();
    rail->groups()->push(behind);
    rail->groups()->push(ahead);

    // The Red balls stand at rail positions 436 and 464, on the upper leg at x 364 and 336.
    auto shot = std::make_shared<Ball>(view, "Red");
    shot->angle = -M_PI / 2;
    shot->setXY({340, 420});
    rail->shootBallArr()->push(shot);
    for (int frame = 0; frame < 40 && !shot->car.table(); ++frame) {
        if (rail->shootBallArr()->indexOf(shot) >= 0) shot->y(shot->y() - Config::ShootSpeed);
        rail->run();
        step();
    }
    for (int frame = 0; frame < 12; ++frame) {  // the slide, the landing and the clear
        rail->run();
        step();
    }
    EXPECT_EQ(ScoreManage::instance().gapShotsScore(), 450u);  // centres 80 apart: 500 - 50 x (2 - 1)
    EXPECT_EQ(ahead->getBall(0)->color, "Yellow");             // the boundary ball stayed
}

}  // namespace
}  // namespace game
