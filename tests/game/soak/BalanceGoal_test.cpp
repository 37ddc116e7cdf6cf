/*
 * Builds win and loss tallies for two players, steady and casual, and checks the list of misses
 * that goalMisses returns for them. set fills the tally of one level, Curve uses it to give both
 * players numbers that pass at all 24 levels, and each case then alters a few levels of a fresh
 * Curve and names the misses that must follow. The last test does without Curve and checks the win
 * rate and a gate's median win time on small tallies filled by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/autoplay/BalanceGoal.hpp"

namespace {

using autoplay::LevelTallies;

// A level played 100 times: `won` of them won, each in `seconds`, the rest lost.
void set(LevelTallies& tallies, int gate, int level, int won, double seconds) {
    // Levels lie in order of play, three to a gate, counted from zero: gate 8 level 2 is at (8 -
    // 1) * 3 + 2 - 1 = 22.
    auto& t = tallies[std::size_t((gate - 1) * 3 + level - 1)];
    t = {};
    t.won = won;
    // Out of 100 runs, the number won is also the win rate in percent.
    t.lost = 100 - won;
    t.winSeconds.assign(std::size_t(won), seconds);
    t.winShots.assign(std::size_t(won), 50);
}

// A curve that meets the goal with little to spare: every gate a little harder and longer than the one
// before.
struct Curve {
    LevelTallies steady, casual;
    Curve() {
        // Casual falls 30 points from 1-3 to 2-1, yet 2-1 is no wall, since 2-2 on its other side
        // wins 60 % as well.
        const int steadyWon[] = {100, 98, 96, 94, 92, 90, 88, 86};
        const int casualWon[] = {90, 60, 50, 40, 30, 25, 20, 15};
        for (int gate = 1; gate <= 8; ++gate) {
            for (int level = 1; level <= 3; ++level) {
                set(steady, gate, level, steadyWon[gate - 1], 20.0 * gate);
                set(casual, gate, level, casualWon[gate - 1], 30.0 * gate);
            }
        }
    }
};

TEST(BalanceGoal, ACurveThatMeetsEveryRulePasses) {
    const Curve curve;
    EXPECT_EQ(autoplay::goalMisses(curve.steady, curve.casual), std::vector<std::string>{});
}

TEST(BalanceGoal, EachRuleNamesTheLevelOrGateThatMissesIt) {
    struct Case {
        const char* what;
        std::function<void(Curve&)> change;
        std::vector<std::string> misses;  // the start of each miss, in order
    };
    // Each change has to avoid tripping a second rule. With 4-1 at 24, 4-2 goes down to 30 too:
    // left at 40 it would be 16 points above 4-1, and with 3-3 at 50 on the other side 4-1 would
    // also be a wall.
    const Case cases[] = {
        {"steady below 80",
         [](Curve& c) { set(c.steady, 8, 2, 79, 160); },
         {"steady: 8-2 wins 79.0 %, less than 80 %"}},
        {"casual below 60 in gate 1",
         [](Curve& c) { set(c.casual, 1, 3, 59, 30); },
         {"casual: 1-3 wins 59.0 %, less than 60 %"}},
        {"casual below 25 in gates 2-4",
         [](Curve& c) {
             set(c.casual, 4, 1, 24, 120);
             set(c.casual, 4, 2, 30, 120);
         },
         {"casual: 4-1 wins 24.0 %, less than 25 %"}},
        {"casual below 10 anywhere",
         [](Curve& c) { set(c.casual, 8, 2, 9, 240); },
         {"casual: 8-2 wins 9.0 %, less than 10 %"}},
        {"25 % is enough from gate 5 on", [](Curve& c) { set(c.casual, 5, 1, 24, 150); }, {}},
        // Gate 6 at 90 % and gate 7 at 95 %, 100 runs a level: the rise of 5 points is more than twice
        // its standard error (2 x 2.1 points).
        {"a gate easier than the one before",
         [](Curve& c) {
             for (int level = 1; level <= 3; ++level) set(c.steady, 7, level, 95, 140);
         },
         {"steady: gate 7 wins 95.0 % on average, more than gate 6's 90.0 % (by more than the 4.3 points"}},
        {"a rise the runs cannot tell from a tie",
         [](Curve& c) {
             // A rise of 4 points, while twice its standard error is about 4.4.
             for (int level = 1; level <= 3; ++level) set(c.steady, 7, level, 94, 140);
         },
         {}},
        {"every run won after a gate that lost one",
         [](Curve& c) {
             // Gate 2 averages 99.7 %, so the rise is 0.3 points against a margin of about 0.7.
             for (int level = 1; level <= 3; ++level) {
                 set(c.steady, 1, level, 100, 20);
                 set(c.steady, 2, level, level == 1 ? 99 : 100, 40);
                 set(c.steady, 3, level, 100, 60);
             }
         },
         {}},
        {"a whole gate won after one lost now and then",
         [](Curve& c) {
             // Here the rise is 4 points and the margin only about 2.3.
             for (int level = 1; level <= 3; ++level) {
                 set(c.steady, 1, level, 100, 20);
                 set(c.steady, 2, level, 96, 40);
                 set(c.steady, 3, level, 100, 60);
             }
         },
         {"steady: gate 3 wins 100.0 % on average, more than gate 2's 96.0 %"}},
        {"a gate as hard as the one before",
         [](Curve& c) {
             for (int level = 1; level <= 3; ++level) set(c.steady, 7, level, 90, 140);
         },
         {}},
        {"a wall 16 points below both neighbours",
         [](Curve& c) { set(c.casual, 3, 2, 34, 90); },
         {"casual: 3-2 wins 34.0 %, more than 15 points below its neighbours"}},
        {"15 points below is no wall", [](Curve& c) { set(c.casual, 3, 2, 35, 90); }, {}},
        {"a dip below one neighbour only is no wall",
         [](Curve& c) {
             set(c.casual, 3, 3, 30, 90);
             set(c.casual, 4, 1, 30, 120);
         },
         {}},
        {"the first level against its one neighbour",
         [](Curve& c) { set(c.casual, 1, 1, 74, 30); },
         {"casual: 1-1 wins 74.0 %, more than 15 points below"}},
        {"a gate won no later than the one before",
         [](Curve& c) {
             // Gate 4's casual wins take 30 x 4 = 120 s, so this is a tie, and a tie is a miss.
             for (int level = 1; level <= 3; ++level) set(c.casual, 5, level, 30, 120);
         },
         {"casual: gate 5's median time to win 120.0 s does not rise above gate 4's 120.0 s"}},
        {"a gate never won",
         [](Curve& c) {
             // No wins leave winSeconds empty, so the gate has no median to compare; the misses of
             // single levels come before that of the gate.
             for (int level = 1; level <= 3; ++level) set(c.casual, 8, level, 0, 0);
         },
         {"casual: 8-1 wins 0.0 %, less than 10 %", "casual: 8-2 wins 0.0 %, less than 10 %",
          "casual: 8-3 wins 0.0 %, less than 10 %", "casual: gate 8 has no won run to time"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Curve curve;
        c.change(curve);
        const auto misses = autoplay::goalMisses(curve.steady, curve.casual);
        EXPECT_EQ(misses.size(), c.misses.size()) << (misses.empty() ? "" : misses.front());
        // EXPECT_EQ does not end the test, so without this the loop could read past the end of
        // c.misses.
        if (misses.size() != c.misses.size()) continue;
        for (std::size_t i = 0; i < misses.size(); ++i)
            EXPECT_EQ(misses[i].rfind(c.misses[i], 0), 0u) << misses[i];
    }
}

// Runs stopped at the time limit count as not won, and the gate's median time is that of all its wins.
TEST(BalanceGoal, RunsThatEndNeitherWayCountAgainstTheWinRate) {
    autoplay::LevelTally t;
    t.won = 3;
    t.lost = 0;
    t.neither = 1;
    EXPECT_DOUBLE_EQ(t.winPercent(), 75);
    LevelTallies tallies{};
    tallies[0].won = 1;
    tallies[0].winSeconds = {10};
    tallies[2].won = 2;
    tallies[2].winSeconds = {40, 30};
    // The median is taken over the pooled wins 10, 30 and 40, which are not stored in order; the
    // middle of the two levels' own medians, 10 and 35, would be 22.5.
    EXPECT_DOUBLE_EQ(autoplay::gateMedianWinSeconds(tallies, 1), 30);
    // A negative result stands for a gate without a win.
    EXPECT_LT(autoplay::gateMedianWinSeconds(tallies, 2), 0);
}

}  // namespace
