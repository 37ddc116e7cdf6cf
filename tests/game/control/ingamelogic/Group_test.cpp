#include "game/control/ingamelogic/Group.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "game/support/ChainWorld.hpp"

namespace game {
namespace {

using chaintest::ChainWorld;

class GroupTest : public ChainWorld {
  protected:
    /// A group at rest whose rear slot stands at `position`, holding `colours` rear first.
    GroupPtr groupOf(const std::vector<std::string>& colours, double position) {
        auto group = std::make_shared<Group>(position + 28.0 * static_cast<double>(colours.size()), rail, 0);
        for (auto it = colours.rbegin(); it != colours.rend(); ++it) group->push(ballOn(*it, *rail));
        return group;
    }
    BallPtr flyingAt(double x, double y) {
        auto ball = std::make_shared<Ball>(view, "Orange");
        ball->x(x);
        ball->y(y);
        return ball;
    }
    static std::vector<double> positions(const Group& group) {
        std::vector<double> out;
        for (const BallPtr& b : group.balls()) out.push_back(b->pos());
        return out;
    }

    std::shared_ptr<RailMap> rail = chaintest::straightRail(1000);
};

TEST_F(GroupTest, AnImpulseDecaysByTheFrictionEachFrame) {
    auto group = groupOf({"Red"}, 100);
    group->go(1);
    const double expected[] = {0.9, 0.81, 0.729, 0.6561};
    double before = group->currPos();
    for (double step : expected) {
        group->run();
        EXPECT_NEAR(group->currPos() - before, step, 1e-12);
        before = group->currPos();
    }
    // A push of a on every frame settles at 9a a frame.
    for (int i = 0; i < 300; ++i) {
        group->go(0.5);
        group->run();
    }
    EXPECT_NEAR(group->currPos() - group->prevPos(), 4.5, 1e-9);
}

TEST_F(GroupTest, FeedingPutsTheBallBehindAndTheGroupBackByTheSpacing) {
    auto group = groupOf({"Red", "Blue"}, 100);
    EXPECT_EQ(positions(*group), (std::vector<double>{100, 128}));
    group->push(ballOn("Green", *rail));
    EXPECT_EQ(positions(*group), (std::vector<double>{72, 100, 128}));
    EXPECT_EQ(group->getBall(0)->color, "Green");
    // Behind the start a ball waits at the start point.
    auto start = std::make_shared<Group>(0, rail, 0);
    start->push(ballOn("Red", *rail));
    start->push(ballOn("Red", *rail));
    EXPECT_EQ(positions(*start), (std::vector<double>{0, 0}));
    EXPECT_EQ(start->currPos(), -56);
}

// Eight balls at rest, ball i at 200 + 28i on a straight rail (x = rail position, y = 100). A shot is
// placed at a point; what it hits, and where every ball stands on each of the seven frames of the slide.
TEST_F(GroupTest, InsertionTable) {
    const std::vector<std::string> eight = {"Red",    "Yellow", "Blue", "Green",
                                            "Purple", "White",  "Red",  "Blue"};
    struct Case {
        const char* name;
        double x, y;
        std::vector<RailMap::Tunnel> tunnels;
        std::optional<int> target;  // index of the target ball; none: the shot flies on
        bool after;                 // the shot goes after the target
        int landsAt;                // the shot's index once landed
        int firstPushed;            // balls from this index move during the slide (8: none)
        double finalRear;           // the group's rear slot after landing
    };
    const Case cases[] = {
        {"behind the rear ball", 186, 100, {}, 0, false, 0, 8, 172},
        {"before ball 3", 270, 100, {}, 3, false, 3, 3, 200},
        {"after the front ball", 410, 100, {}, 7, true, 8, 8, 200},
        {"midway between the probes of ball 0", 200, 110, {}, 0, false, 0, 8, 172},
        {"candidate in a tunnel: the next ball decides", 286, 100, {{"280", "290"}}, 4, false, 4, 4, 200},
        {"every candidate in a tunnel", 286, 100, {{"280", "320"}}, std::nullopt, false, 0, 8, 200},
        {"too far from every ball", 300, 140, {}, std::nullopt, false, 0, 8, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rail = chaintest::straightRail(1000, 100, 0, c.tunnels);
        auto group = groupOf(eight, 200);
        const std::vector<BallPtr> before = group->balls().items();
        auto shot = flyingAt(c.x, c.y);
        const bool hit = group->hitTest(shot);
        ASSERT_EQ(hit, c.target.has_value());
        if (!hit) {
            EXPECT_TRUE(group->insertBalls().empty());
            continue;
        }
        ASSERT_EQ(group->insertBalls().length(), 1);
        EXPECT_EQ(group->insertBalls()[0]->targetBall, before[static_cast<std::size_t>(*c.target)]);
        EXPECT_EQ(group->insertBalls()[0]->isLastBall, c.after);
        for (int frame = 1; frame <= 6; ++frame) {
            group->run();
            ASSERT_EQ(group->groupLength(), 8) << "frame " << frame;
            for (int i = 0; i < 8; ++i) {
                const double push = i >= c.firstPushed ? 4.0 * frame : 0;
                EXPECT_DOUBLE_EQ(group->getBall(i)->pos(), 200 + 28.0 * i + push)
                    << "frame " << frame << " ball " << i;
            }
        }
        group->run();
        ASSERT_EQ(group->groupLength(), 9);
        EXPECT_EQ(group->getIndex(shot), c.landsAt);
        EXPECT_TRUE(group->insertBalls().empty());
        EXPECT_DOUBLE_EQ(group->currPos(), c.finalRear);
        for (int i = 0; i < 9; ++i) {
            EXPECT_DOUBLE_EQ(group->getBall(i)->pos(), c.finalRear + 28.0 * i) << "ball " << i;
            EXPECT_EQ(group->getBall(i)->id, static_cast<unsigned>(i));
        }
        EXPECT_DOUBLE_EQ(shot->x(), c.finalRear + 28.0 * c.landsAt);
        EXPECT_DOUBLE_EQ(shot->y(), 100);
    }
}

TEST_F(GroupTest, TheShotClosesOnAMovingAimInShrinkingSteps) {
    auto group = groupOf({"Red", "Blue", "Green"}, 200);
    auto shot = flyingAt(242, 160);  // ahead of ball 1, 60 units off the rail: too far
    EXPECT_FALSE(group->hitTest(shot));
    shot->y(110);
    ASSERT_TRUE(group->hitTest(shot));  // before ball 2 at 256
    // The aim is the target's last placement less the push so far; the shot covers 1/6, 1/5 ... of the
    // remaining way, then lands.
    double targetAt = 256;
    double x = 242, y = 110;
    for (int step = 1; step <= 6; ++step) {
        const double aim = targetAt - 4.0 * step;
        const int left = 7 - step;
        x += (aim - x) / left;
        y += (100 - y) / left;
        group->run();
        EXPECT_NEAR(shot->x(), x, 1e-9) << step;
        EXPECT_NEAR(shot->y(), y, 1e-9) << step;
        targetAt = 256 + 4.0 * step;
    }
}

TEST_F(GroupTest, TwoLandingsInOneFrameEachGoBesideItsOwnTarget) {
    auto group = groupOf({"Red", "Yellow", "Blue", "Green", "Purple", "White", "Red", "Blue"}, 200);
    const BallPtr ball5 = group->getBall(5);
    const BallPtr ball2 = group->getBall(2);
    auto first = flyingAt(200 + 28 * 5 - 14, 100);   // before ball 5
    auto second = flyingAt(200 + 28 * 2 - 14, 100);  // before ball 2, newer: lands first
    ASSERT_TRUE(group->hitTest(first));
    ASSERT_TRUE(group->hitTest(second));
    for (int i = 0; i < 7; ++i) group->run();
    ASSERT_EQ(group->groupLength(), 10);
    EXPECT_EQ(group->getIndex(second) + 1, group->getIndex(ball2));
    EXPECT_EQ(group->getIndex(first) + 1, group->getIndex(ball5));
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(group->getBall(i)->pos(), 200 + 28.0 * i);
}

// The rear group (front ball at 300) has an end insertion pending; the front group's rear ball stands
// 3R ahead. The front group is pushed on each frame from the insertion's first step to its landing.
TEST_F(GroupTest, AnEndInsertionPushesTheGroupAheadOnSixFrames) {
    auto rear = groupOf({"Red", "Blue"}, 272);
    auto front = groupOf({"Green", "Yellow"}, 342);
    ASSERT_DOUBLE_EQ(front->getBall(0)->pos() - rear->getBall(1)->pos(), 42);
    ASSERT_TRUE(rear->hitTest(flyingAt(314, 100)));
    ASSERT_TRUE(rear->insertBalls()[0]->isLastBall);
    std::vector<double> pushes;
    for (int frame = 0; frame < 9; ++frame) {
        rear->run();
        const double before = front->prevPos();
        rear->checkInsertBallCross(*front);
        if (front->prevPos() != before) pushes.push_back(before - front->prevPos());
        front->run();
    }
    ASSERT_EQ(pushes.size(), 6u);
    // (2R - d) / 10, d being the front's rear ball less the aim (the rear's front ball + 2R).
    EXPECT_NEAR(pushes[0], (28 - 14) / 10.0, 1e-12);
    for (std::size_t i = 1; i < pushes.size(); ++i) EXPECT_LT(pushes[i], pushes[i - 1]);
    EXPECT_EQ(rear->groupLength(), 3);
}

TEST_F(GroupTest, GapsMergesAndCuts) {
    auto rear = groupOf({"Red", "Blue"}, 100);
    auto front = groupOf({"Green", "Yellow", "Purple"}, 200);
    auto empty = std::make_shared<Group>(0, rail, 0);
    EXPECT_DOUBLE_EQ(front->checkGroupDistance(*rear), 200 - 128);
    EXPECT_DOUBLE_EQ(front->checkGroupDistance(*empty), 70);
    EXPECT_DOUBLE_EQ(empty->checkGroupDistance(*rear), 70);

    // An end insertion aimed at the rear group's front ball goes before that ball once merged.
    ASSERT_TRUE(rear->hitTest(flyingAt(142, 100)));
    ASSERT_TRUE(rear->insertBalls()[0]->isLastBall);
    ASSERT_TRUE(front->hitTest(flyingAt(214, 100)));  // before the front group's ball 1
    const BallPtr junction = rear->combineGroup(*front);
    EXPECT_EQ(junction->color, "Green");
    EXPECT_EQ(front->groupLength(), 0);
    ASSERT_EQ(rear->groupLength(), 5);
    ASSERT_EQ(rear->insertBalls().length(), 2);
    EXPECT_FALSE(rear->insertBalls()[0]->isLastBall);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rear->getBall(i)->id, static_cast<unsigned>(i));

    // A cut takes the balls from the index on and the insertions aimed at them.
    auto part = rear->cutGroup(rear->getBall(3)->pos(), 3);
    EXPECT_EQ(rear->groupLength(), 3);
    EXPECT_EQ(part->groupLength(), 2);
    EXPECT_EQ(part->getBall(0)->color, "Yellow");
    EXPECT_DOUBLE_EQ(part->currPos(), part->prevPos());
    EXPECT_EQ(rear->insertBalls().length(), 1);
    EXPECT_EQ(part->insertBalls().length(), 1);
    EXPECT_EQ(part->insertBalls()[0]->targetBall, part->getBall(0));

    try {
        (void)rear->getIndex(part->getBall(0));
        FAIL() << "found";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "该组中不存在这个球");
    }
}

TEST_F(GroupTest, ClearingTheTargetOfAPendingShotRemovesBoth) {
    auto group = groupOf({"Red", "Blue", "Green"}, 200);
    auto shot = flyingAt(242, 100);  // before ball 2
    ASSERT_TRUE(group->hitTest(shot));
    const BallPtr target = group->getBall(2);
    const auto before = Score::instance().scoreVal();
    framework::ArrayList<BallPtr> removed;
    group->removeBallByIndex(2, removed);
    EXPECT_EQ(Score::instance().scoreVal() - before, 20);
    EXPECT_EQ(removed, (framework::ArrayList<BallPtr>{target, shot}));
    EXPECT_TRUE(group->insertBalls().empty());
    EXPECT_EQ(group->groupLength(), 2);
    EXPECT_FALSE(target->srcBall->visible());
    EXPECT_FALSE(shot->srcBall->visible());
    step(6);  // the four-frame explosions end, and with them the balls
    EXPECT_TRUE(target->destroyed());
    EXPECT_TRUE(shot->destroyed());
    EXPECT_EQ(sounds.count("sound_ballclear1") + sounds.count("sound_ballclear2"), 1);
}

TEST_F(GroupTest, ABallAtTheRailsEndReportsTheLossEveryFrame) {
    rail = chaintest::straightRail(300);
    auto group = groupOf({"Red", "Blue"}, 260);
    int reports = 0;
    rt::Listener count([&](rt::Event&) { ++reports; });
    view->addEventListener(LevelInFailEvent::LevelInFail_Event, count);
    group->run();
    EXPECT_EQ(reports, 0);
    group->go(20);
    group->run();  // front ball to 306: clamped to 299
    EXPECT_EQ(group->getBall(1)->pos(), 299);
    EXPECT_EQ(reports, 1);
    group->run();
    EXPECT_EQ(reports, 2);  // the rear ball at 294.2 is not there yet
    group->run();
    EXPECT_EQ(reports, 4);
}

}  // namespace
}  // namespace game
