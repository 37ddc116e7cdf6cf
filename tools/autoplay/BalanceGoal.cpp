/*
 * Turns the tallies of a steady and a casual player into a list of complaints about the difficulty
 * curve. `goalMisses` first holds each level to a minimum win rate, then has `curveMisses` compare
 * gates and neighbouring levels for each player. The checks append to one shared list and do not
 * stop at the first miss, so an empty list means that all goals are met. Tallies lie in play
 * order: level l of gate g, both counted from 1, is at (g - 1) * kLevelsPerGate + l - 1.
 */
#include "tools/autoplay/BalanceGoal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace autoplay {
namespace {

// Win rates here are percentages, not fractions. The description of `goalMisses` in the header
// repeats these limits, so change both together.
constexpr double kSteadyLeast = 80;
constexpr double kCasualGateOneLeast = 60, kCasualEarlyLeast = 25, kCasualLeast = 10;
constexpr int kLastEarlyGate = 4;
constexpr double kWallPoints = 15;
constexpr double kNoiseErrors = 2;

// Index 7 becomes "3-2": 7 / 3 + 1 and 7 % 3 + 1.
std::string levelName(int index) {
    return std::to_string(index / kLevelsPerGate + 1) + "-" + std::to_string(index % kLevelsPerGate + 1);
}

// Text beyond 199 characters is cut off. The values go to a C variadic function, so pass strings
// as `c_str()`.
std::string format(const char* pattern, auto... values) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The standard error, in points, of a gate's mean win rate as estimated from its levels' runs.
double gateWinError(const LevelTallies& tallies, int gate) {
    // Adds up p(1 - p)/n over the levels. Three levels at 50 % with 100 runs each give 0.0075,
    // whose root over 3 is about 2.9 points. A level without runs adds nothing, which also avoids
    // a division by zero.
    double variance = 0;
    for (int level = 0; level < kLevelsPerGate; ++level) {
        const LevelTally& t = tallies[(gate - 1) * kLevelsPerGate + level];
        const double p = t.winPercent() / 100;
        if (t.runs()) variance += p * (1 - p) / t.runs();
    }
    return 100 * std::sqrt(variance) / kLevelsPerGate;
}

void curveMisses(const char* player, const LevelTallies& tallies, std::vector<std::string>& misses) {
    for (int gate = 2; gate <= kGates; ++gate) {
        // A gate is easier than the one before when its mean is higher by more than the runs can tell
        // apart: two standard errors of the difference. Without that margin a steady player winning
        // nearly every run would see every gate "easier" than one where a run or two was lost.
        const double before = gateWinPercent(tallies, gate - 1), now = gateWinPercent(tallies, gate);
        // Errors of independent gates combine as a root of squares: 3 and 4 points make 5, so the
        // margin is 10.
        const double margin =
            kNoiseErrors * std::hypot(gateWinError(tallies, gate - 1), gateWinError(tallies, gate));
        if (now - before > margin)
            misses.push_back(
                format("%s: gate %d wins %.1f %% on average, more than gate %d's %.1f %% (by more "
                       "than the %.1f points the runs can tell apart)",
                       player, gate, now, gate - 1, before, margin));
    }
    for (int i = 0; i < kLevels; ++i) {
        // A level at either end has one neighbour; it must not stand as a wall above that one.
        double easierNeighbour = 1e9;
        // Keeps the lower win rate of the two neighbours. With neighbours at 70 % and 90 % the
        // limit is 55 %, so a level at 54 % is reported and one at 56 % is not.
        for (int j : {i - 1, i + 1})
            if (j >= 0 && j < kLevels) easierNeighbour = std::min(easierNeighbour, tallies[j].winPercent());
        if (tallies[i].winPercent() < easierNeighbour - kWallPoints)
            misses.push_back(format("%s: %s wins %.1f %%, more than %.0f points below its neighbours", player,
                                    levelName(i).c_str(), tallies[i].winPercent(), kWallPoints));
    }
    // A negative time stands for a gate without wins. Such a gate is reported once, and the gate
    // after it is not compared against it.
    double before = -1;
    for (int gate = 1; gate <= kGates; ++gate) {
        const double now = gateMedianWinSeconds(tallies, gate);
        if (now < 0)
            misses.push_back(format("%s: gate %d has no won run to time", player, gate));
        else if (gate > 1 && before >= 0 && now <= before)
            misses.push_back(
                format("%s: gate %d's median time to win %.1f s does not rise above gate %d's %.1f s", player,
                       gate, now, gate - 1, before));
        before = now;
    }
}

}  // namespace

// Takes a copy, so sorting leaves the caller's order alone. For 10, 20, 30, 40 it returns 30.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Levels weigh the same here, however many runs each had.
double gateWinPercent(const LevelTallies& tallies, int gate) {
    double sum = 0;
    for (int level = 0; level < kLevelsPerGate; ++level)
        sum += tallies[(gate - 1) * kLevelsPerGate + level].winPercent();
    return sum / kLevelsPerGate;
}

// Pools the times of all the gate's levels, so a level won more often weighs more. The empty case
// is caught here because `median` would return 0, which reads as a real time.
double gateMedianWinSeconds(const LevelTallies& tallies, int gate) {
    std::vector<double> all;
    for (int level = 0; level < kLevelsPerGate; ++level) {
        const auto& seconds = tallies[(gate - 1) * kLevelsPerGate + level].winSeconds;
        all.insert(all.end(), seconds.begin(), seconds.end());
    }
    return all.empty() ? -1 : median(std::move(all));
}

std::vector<std::string> goalMisses(const LevelTallies& steady, const LevelTallies& casual) {
    std::vector<std::string> misses;
    for (int i = 0; i < kLevels; ++i) {
        const int gate = i / kLevelsPerGate + 1;
        if (steady[i].winPercent() < kSteadyLeast)
            misses.push_back(format("steady: %s wins %.1f %%, less than %.0f %%", levelName(i).c_str(),
                                    steady[i].winPercent(), kSteadyLeast));
        // Index 8 is in gate 3 and needs 25 %; index 12 is in gate 5 and needs 10 %.
        const double casualLeast = gate == 1                ? kCasualGateOneLeast
                                   : gate <= kLastEarlyGate ? kCasualEarlyLeast
                                                            : kCasualLeast;
        if (casual[i].winPercent() < casualLeast)
            misses.push_back(format("casual: %s wins %.1f %%, less than %.0f %%", levelName(i).c_str(),
                                    casual[i].winPercent(), casualLeast));
    }
    curveMisses("steady", steady, misses);
    curveMisses("casual", casual, misses);
    return misses;
}

}  // namespace autoplay
