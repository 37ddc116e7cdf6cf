#include "game/control/ingamelogic/RailManage.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/control/interfaces/ISavedProgress.hpp"
#include "game/support/ChainWorld.hpp"
#include "runtime/base/Log.hpp"

namespace game {
namespace {

using chaintest::ChainWorld;

class RailManageTest : public ChainWorld {
  protected:
    /// A rail manager whose chain is the given colours (rear first), at rest, rear slot at `rear`, with
    /// feeding over and the drive at 0.
    RailManagePtr scriptedRail(const std::vector<std::string>& colours, double rear,
                               std::size_t length = 1000) {
        railMap = chaintest::straightRail(length);
        auto manager = addRail(railMap);
        manager->arriveScoreBar();
        auto group = std::make_shared<Group>(rear + 28.0 * static_cast<double>(colours.size()), railMap, 0);
        for (auto it = colours.rbegin(); it != colours.rend(); ++it) group->push(ballOn(*it, *railMap));
        manager->groups()->clear();
        manager->groups()->push(group);
        return manager;
    }
    /// A shot of `colour` with shot number `shootId` at (x, 100), in flight.
    BallPtr shoot(const RailManagePtr& manager, const std::string& colour, double x, unsigned shootId = 1) {
        auto ball = std::make_shared<Ball>(view, colour);
        ball->x(x);
        ball->y(100);
        ball->shootId = shootId;
        manager->shootBallArr()->push(ball);
        return ball;
    }
    static std::vector<std::vector<std::string>> chain(const RailManage& manager) {
        std::vector<std::vector<std::string>> out;
        for (const GroupPtr& g : *manager.groups()) {
            std::vector<std::string> colours;
            for (const BallPtr& b : g->balls()) colours.push_back(b->color);
            out.push_back(colours);
        }
        return out;
    }
    std::vector<std::string> storySounds() const {
        std::vector<std::string> out;
        for (const auto& s : sounds.names())
            if (s != "sound_ballclear1" && s != "sound_ballclear2" && s != "sound_ballslow_sound")
                out.push_back(s);
        return out;
    }
    int clearSounds() const { return sounds.count("sound_ballclear1") + sounds.count("sound_ballclear2"); }

    std::shared_ptr<RailMap> railMap;
};

TEST_F(RailManageTest, FeedingRushesOneBallAFrameThenWaitsForRoom) {
    Config::Ball_TotalNum = 20;
    Config::Ball_RushRollNum = 10;
    Config::RushSpeed = 2;
    SpeedMotor::instance().setSpeed(0.5);
    auto manager = addRail(chaintest::straightRail(2000));
    std::vector<int> fed;
    std::vector<double> rearPos;
    for (int frame = 1; frame <= 10; ++frame) {
        manager->run();
        step();
        fed.push_back(manager->numInitFirstBall());
        rearPos.push_back((*manager->groups())[0]->getBall(0)->pos());
    }
    EXPECT_EQ(fed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The newest ball waits at the start while the rush carries the chain in.
    for (double p : rearPos) EXPECT_EQ(p, 0);
    EXPECT_EQ(sounds.count("sound_hushin"), 1);
    EXPECT_EQ(sounds.count("sound_ballfast_sound"), 1);
    EXPECT_EQ(sounds.count("sound_ballslow_sound"), 1);  // frame 10 is the first normal drive

    // After the rush a ball comes only once the rear ball stands a spacing beyond the start.
    int waited = 0;
    for (int frame = 0; frame < 400 && manager->numInitFirstBall() < 20; ++frame) {
        const double rear = (*manager->groups())[0]->getBall(0)->pos();
        const int before = manager->numInitFirstBall();
        manager->run();
        const bool fedNow = manager->numInitFirstBall() > before;
        EXPECT_EQ(fedNow, rear - 28 >= 0) << "frame " << frame << " rear " << rear;
        waited += fedNow ? 0 : 1;
    }
    EXPECT_GT(waited, 0);
    EXPECT_EQ(manager->numInitFirstBall(), 20);
    const int total = manager->numInitFirstBall();
    manager->run();
    EXPECT_EQ(manager->numInitFirstBall(), total);
    EXPECT_EQ(sounds.count("sound_hushin"), 1);
}

TEST_F(RailManageTest, ARestingPartIsReachedByANewRearGroupAndMerged) {
    auto manager = scriptedRail({"Blue", "Blue", "Blue", "Green", "Yellow"}, 60);
    manager->clearBall(0, 3, (*manager->groups())[0]);
    ASSERT_EQ(chain(*manager), (std::vector<std::vector<std::string>>{{"Green", "Yellow"}}));
    const GroupPtr resting = (*manager->groups())[0];
    ASSERT_DOUBLE_EQ(resting->getBall(0)->pos(), 144);
    // Feeding on again, fed balls purple (no colour meets the resting part), a drive of 1.
    Config::BallClass = "4";
    BallFactory::instance().updateColors();
    Config::Ball_TotalNum = 100;
    Config::Ball_RushRollNum = 0;
    SpeedMotor::instance().setSpeed(1);
    manager = addRail(railMap, 0);  // a fresh manager: its fed count starts at 0
    manager->groups()->clear();
    manager->groups()->push(resting);
    manager->run();
    ASSERT_EQ(manager->groupLength(), 2);
    EXPECT_EQ((*manager->groups())[0]->groupLength(), 1);
    int frames = 1;
    while (manager->groupLength() > 1 && frames < 300) {
        EXPECT_DOUBLE_EQ(resting->getBall(0)->pos(), 144) << "the part ahead rests until it is reached";
        manager->run();
        ++frames;
    }
    ASSERT_EQ(manager->groupLength(), 1);
    const GroupPtr merged = (*manager->groups())[0];
    const int n = merged->groupLength();
    EXPECT_EQ(merged->getBall(n - 1)->color, "Yellow");
    EXPECT_EQ(merged->getBall(n - 2)->color, "Green");
    EXPECT_EQ(sounds.count("sound_partbackhit"), 0);  // a silent merge
}

TEST_F(RailManageTest, ScriptedRollBackChain) {
    SpeedMotor::instance().setSpeed(0);
    auto manager = scriptedRail({"Yellow", "Red", "Red", "Blue", "Blue", "Red", "Yellow"}, 300);
    const auto startScore = Score::instance().scoreVal();
    // Ball 3 (Blue) stands at 384: a shot at 398 goes before ball 4, between the two blues.
    shoot(manager, "Blue", 398, 1);
    std::vector<std::vector<std::vector<std::string>>> shapes;
    // Heard before the rail manager hears it: the chain as the match check finds it.
    rt::Listener atCheck([&](rt::Event&) { shapes.push_back(chain(*manager)); });
    view->addEventListener(GroupBallEvent::Check_Clear, atCheck, false, 1);
    for (int frame = 0; frame < 120; ++frame) {
        manager->run();
        step();
        const auto now = chain(*manager);
        if (shapes.empty() || shapes.back() != now) shapes.push_back(now);
    }
    using Chain = std::vector<std::vector<std::string>>;
    const std::vector<Chain> expected = {
        {{"Yellow", "Red", "Red", "Blue", "Blue", "Red", "Yellow"}},
        {{"Yellow", "Red", "Red", "Blue", "Blue", "Blue", "Red", "Yellow"}},  // landed: checked
        {{"Yellow", "Red", "Red"}, {"Red", "Yellow"}},                        // cleared and split
        {{"Yellow", "Red", "Red", "Red", "Yellow"}},                          // rolled back, merged: checked
        {{"Yellow"}, {"Yellow"}},                                             // the junction cleared
        {{"Yellow", "Yellow"}},                                               // merged again: checked
    };
    EXPECT_EQ(shapes, expected);
    EXPECT_EQ(storySounds(), (std::vector<std::string>{"sound_shootin", "sound_partback", "sound_partbackhit",
                                                       "sound_partback", "sound_partbackhit"}));
    EXPECT_EQ(clearSounds(), 6);
    // The shot's clear, then the junction's clear (a combo: the junction ball was never shot).
    EXPECT_EQ(Score::instance().scoreVal() - startScore, 30 + 30 + 100);
    EXPECT_EQ(ScoreManage::instance().maxCombo(), 100);
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string(GroupBallEvent::Check_Clear)), 3);
    EXPECT_TRUE(manager->shootBallArr()->empty());
    // The last merge found no run: the two yellows stay, touching.
    const GroupPtr last = (*manager->groups())[0];
    EXPECT_NEAR(last->getBall(1)->pos() - last->getBall(0)->pos(), 28, 1e-9);
}

// A shot lands in a chain at rest beside `run` balls of its colour.
TEST_F(RailManageTest, ClearTable) {
    struct Case {
        std::vector<std::string> colours;  // rear first
        double shotX;                      // before the ball at shotX + 14
        int cleared;
        bool award3;
        std::vector<std::vector<std::string>> after;
    };
    const std::vector<std::string> nineRed(9, "Red");
    std::vector<std::string> tenCase = {"Yellow"};
    tenCase.insert(tenCase.end(), nineRed.begin(), nineRed.end());
    tenCase.push_back("Blue");
    const Case cases[] = {
        // one neighbour: before the Blue at ball 3 (384), after the Red at 356
        {{"Yellow", "Green", "Red", "Blue", "Yellow"},
         370,
         0,
         false,
         {{"Yellow", "Green", "Red", "Red", "Blue", "Yellow"}}},
        // two neighbours: three go, the parts (Green | Blue) do not match
        {{"Yellow", "Green", "Red", "Red", "Blue", "Yellow"},
         398,
         3,
         false,
         {{"Yellow", "Green"}, {"Blue", "Yellow"}}},
        // ten at once
        {tenCase, 398, 10, true, {{"Yellow"}, {"Blue"}}},
        // a run at the front of its group splits nothing
        {{"Yellow", "Green", "Red", "Red"}, 398, 3, false, {{"Yellow", "Green"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        TearDown();
        SetUp();
        rt::LogCapture log;
        auto manager = scriptedRail(c.colours, 300);
        const auto startScore = Score::instance().scoreVal();
        shoot(manager, "Red", c.shotX);
        step(0);
        for (int frame = 0; frame < 8; ++frame) {
            manager->run();
            step();
        }
        EXPECT_EQ(chain(*manager), c.after);
        EXPECT_EQ(Score::instance().scoreVal() - startScore, 10 * c.cleared);
        EXPECT_EQ(clearSounds(), c.cleared);
        EXPECT_EQ(AchiState::instance().achi1, c.cleared > 0);
        EXPECT_EQ(AchiState::instance().achi3, c.award3);
        const auto& lines = log.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Award_HighScore.submitAchievement(\"award3\")"),
                  c.award3 ? 1 : 0);
        EXPECT_EQ(sounds.count("sound_partback"), 0);
    }
}

TEST_F(RailManageTest, TheAwardsGoOutOncePerRun) {
    rt::LogCapture log;
    std::vector<std::string> colours = {"Yellow"};
    for (int i = 0; i < 12; ++i) colours.push_back(i < 6 ? "Red" : "Blue");
    colours.push_back("Green");
    auto manager = scriptedRail(colours, 100);
    manager->clearBall(7, 6, (*manager->groups())[0]);  // not through the match check: no award
    (void)manager;
    auto group = (*manager->groups())[0];
    // Two clears of ten or more through the match check: award1 and award3 once each.
    for (int round = 0; round < 2; ++round) {
        auto g = std::make_shared<Group>(600, railMap, 0);
        for (int i = 0; i < 11; ++i) g->push(ballOn("Purple", *railMap));
        manager->groups()->push(g);
        g->getBall(5)->dispacther(g, 0);
    }
    const auto& lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Award_HighScore.submitAchievement(\"award1\")"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Award_HighScore.submitAchievement(\"award3\")"), 1);
}

TEST_F(RailManageTest, TheFailRunOffTakesBallsFromTheEndFrontFirst) {
    auto manager = scriptedRail({"Red", "Blue", "Green", "Yellow"}, 100, 300);
    // Push the chain to the end: its front ball reaches 299 first.
    (*manager->groups())[0]->go(30);
    int reports = 0;
    rt::Listener count([&](rt::Event&) { ++reports; });
    view->addEventListener(LevelInFailEvent::LevelInFail_Event, count);
    int frames = 0;
    while (reports == 0 && frames++ < 100) manager->run();
    ASSERT_GT(reports, 0);
    std::vector<int> left;
    for (int frame = 0; frame < 20 && manager->groupLength() > 0; ++frame) {
        manager->run();
        manager->railFailOverRun();
        const auto g = manager->groups()->getItem(0);
        left.push_back(g ? g->groupLength() : 0);
    }
    // The balls go as each reaches the end, the front one first; once the group is empty the next
    // merging step drops it, and the rail is empty a frame later.
    EXPECT_EQ(manager->groupLength(), 0);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), 0);
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
}

TEST_F(RailManageTest, BonusRunCounts) {
    struct Case {
        const char* name;
        std::optional<double> clearedAt;  // front ball of a cleared run
        int clips;
    };
    const Case cases[] = {
        {"five spacings to go", 860, 4},
        {"less than two spacings", 950, 1},
        {"less than one spacing", 990, 1},
        {"nothing cleared beyond the start", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto manager = scriptedRail({"Red", "Red", "Red"}, c.clearedAt ? *c.clearedAt - 56 : -100);
        manager->clearBall(0, 3, (*manager->groups())[0]);
        ASSERT_EQ(manager->railWinOverPos().has_value(), c.clearedAt.has_value());
        step(6);
        const auto before = Score::instance().scoreVal();
        int calls = 0;
        while (!manager->completeFlag() && calls < 100) {
            manager->railWinOverRun();
            ++calls;
            step();
        }
        EXPECT_EQ(calls, c.clips);
        EXPECT_EQ(Score::instance().scoreVal() - before, 100 * c.clips);
        manager->railWinOverRun();  // complete: nothing more
        EXPECT_EQ(Score::instance().scoreVal() - before, 100 * c.clips);
        EXPECT_EQ(sounds.count("sound_distanceaward_sound"), 1);
        step(5);
        EXPECT_EQ(std::count(events.begin(), events.end(), std::string(LabelEvent::RAIL_WIN_MOVIE_OVER)), 1);
        if (!c.clearedAt) {
            EXPECT_EQ(*manager->railWinOverPos(), 999);
        }
    }
}

TEST_F(RailManageTest, AHitGroupRecoilsOnlyWithRoomBehindIt) {
    Config::HitForce = -1;
    struct Case {
        double frontRear;  // rear slot of the front group
        bool recoils;
    };
    // The rear group's front ball stands at 356.
    for (const Case c : {Case{356 + 71, true}, Case{356 + 70, false}}) {
        SCOPED_TRACE(c.frontRear);
        TearDown();
        SetUp();
        auto manager = scriptedRail({"Red", "Blue", "Green"}, 300);
        auto front = std::make_shared<Group>(c.frontRear + 56, railMap, 0);
        front->push(ballOn("Yellow", *railMap));
        front->push(ballOn("Purple", *railMap));
        manager->groups()->push(front);
        shoot(manager, "Orange", c.frontRear + 14);  // before the front group's ball 1
        manager->run();
        EXPECT_EQ(front->insertBalls().length(), 1);
        // The drive is 0: a recoil of -1 moves the hit group 0.9 towards the start.
        EXPECT_DOUBLE_EQ(front->currPos(), c.frontRear - (c.recoils ? 0.9 : 0));
    }
}

TEST_F(RailManageTest, ARollingBackGroupClearedAwayKnocksThePartAheadBack) {
    auto manager = scriptedRail({"Yellow", "Red"}, 100);
    auto rolling = std::make_shared<Group>(300 + 4 * 28, railMap, 0);
    for (const char* c : {"Green", "Blue", "Blue", "Blue"}) rolling->push(ballOn(c, *railMap));
    rolling->isAttractGroup = true;
    manager->groups()->push(rolling);
    manager->clearBall(0, 3, rolling);
    ASSERT_EQ(chain(*manager), (std::vector<std::vector<std::string>>{{"Yellow", "Red"}, {"Green"}}));
    const GroupPtr part = (*manager->groups())[1];
    part->run();
    EXPECT_NEAR(part->currPos() - part->prevPos(), 0.9 * Config::AttractForce, 1e-9);
    step();
    EXPECT_EQ(sounds.count("sound_partback"), 0);
    // Not listed for attraction: the next frames it only slows down.
    const double before = part->currPos() - part->prevPos();
    manager->run();
    EXPECT_NEAR(part->currPos() - part->prevPos(), 0.9 * before, 1e-12);
}

// The rush sound plays once per rail, and twice at once when the saved progress stands at level 3 of an
// odd gate up to 7, whatever level is played.
TEST_F(RailManageTest, TheRushSoundFollowsTheSavedProgress) {
    struct Saved final : ISavedProgress {
        unsigned gate, level;
        Saved(unsigned g, unsigned l) : gate(g), level(l) {}
        unsigned currGateId() const override { return gate; }
        unsigned currLevelId() const override { return level; }
        std::optional<unsigned> bestTime(int, int) const override { return std::nullopt; }
        void setBestTime(int, int, unsigned) override {}
    };
    struct Case {
        unsigned gate, level;
        int sounds;
    };
    for (const Case c : {Case{1, 3, 2}, Case{7, 3, 2}, Case{2, 3, 1}, Case{3, 2, 1}, Case{9, 3, 1}}) {
        TearDown();
        SetUp();
        ISavedProgress::install(std::make_shared<Saved>(c.gate, c.level));
        Config::Ball_TotalNum = 10;
        Config::Ball_RushRollNum = 5;
        auto manager = addRail(chaintest::straightRail(500));
        for (int i = 0; i < 8; ++i) {
            manager->run();
            step();
        }
        EXPECT_EQ(sounds.count("sound_hushin"), c.sounds) << c.gate << "-" << c.level;
        ISavedProgress::install(nullptr);
    }
}

TEST_F(RailManageTest, OneShotPerRailAndFrame) {
    auto manager = scriptedRail({"Red", "Blue", "Green", "Yellow", "Purple"}, 300);
    auto first = shoot(manager, "White", 342);
    auto second = shoot(manager, "White", 398);
    manager->run();
    EXPECT_EQ(manager->shootBallArr()->length(), 1);
    EXPECT_TRUE(manager->shootBallArr()->contains(first));  // the last fired is tested first
    manager->run();
    EXPECT_TRUE(manager->shootBallArr()->empty());
    (void)second;
}

// A shot keeps its number only until its landing has been checked: once in the chain it is a chain ball
// like any other, so a clear later made around it (where two groups meet) is a combo, not a chain step.
TEST_F(RailManageTest, ALandedShotLosesItsNumberAndALaterClearAroundItIsACombo) {
    SpeedMotor::instance().setSpeed(0);
    auto manager = scriptedRail({"Yellow", "Red", "Blue", "Red", "Yellow"}, 300);
    auto shot = shoot(manager, "Red", 342, 5);
    for (int frame = 0; frame < 8; ++frame) {
        manager->run();
        step();
    }
    ASSERT_EQ(chain(*manager),
              (std::vector<std::vector<std::string>>{{"Yellow", "Red", "Red", "Blue", "Red", "Yellow"}}));
    ASSERT_EQ((*manager->groups())[0]->getBall(2), shot);
    EXPECT_EQ(shot->shootId, 0u);
    // The Blue goes: the part ahead rolls back and its Red meets the two, the shot among them.
    ScoreManage::instance().init(nullptr);
    manager->clearBall(3, 1, (*manager->groups())[0]);
    for (int frame = 0; frame < 120 && manager->groupLength() > 1; ++frame) {
        manager->run();
        step();
    }
    EXPECT_EQ(chain(*manager), (std::vector<std::vector<std::string>>{{"Yellow", "Yellow"}}));
    EXPECT_EQ(ScoreManage::instance().maxCombo(), 100u);
    EXPECT_EQ(ScoreManage::instance().maxChain(), 0u);
}

// With feeding on, a new rear group opens once the rear ball stands more than 4R from the start; up to
// there the fed ball joins the rear group.
TEST_F(RailManageTest, ANewRearGroupOpensOnlyPastFourRadiiFromTheStart) {
    Config::Ball_TotalNum = 100;
    Config::Ball_RushRollNum = 0;
    SpeedMotor::instance().setSpeed(0);
    for (const auto& [rear, opens] : {std::pair{40.0, false}, {56.0, false}, {56.5, true}, {70.0, true}}) {
        SCOPED_TRACE(rear);
        railMap = chaintest::straightRail(1000);
        auto manager = addRail(railMap);
        auto group = std::make_shared<Group>(rear + 28.0 * 2, railMap, 0);
        for (int i = 0; i < 2; ++i) group->push(ballOn("Blue", *railMap));
        manager->groups()->clear();
        manager->groups()->push(group);
        manager->run();
        EXPECT_EQ(manager->groupLength(), opens ? 2 : 1);
        EXPECT_EQ(group->groupLength(), opens ? 2 : 3);
    }
}

}  // namespace
}  // namespace game
