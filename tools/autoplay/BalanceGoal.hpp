#pragma once

#include <array>
#include <string>
#include <vector>

namespace autoplay {

constexpr int kGates = 8, kLevelsPerGate = 3, kLevels = kGates * kLevelsPerGate;

/// What the runs of one level came to.
struct LevelTally {
    int won = 0;
    int lost = 0;
    int neither = 0;                  ///< runs stopped at the time limit, neither won nor lost
    std::vector<double> winSeconds;   ///< time to win of each won run
    std::vector<unsigned> winShots;   ///< shots of each won run
    std::vector<double> lossSeconds;  ///< time to the loss of each lost run

    [[nodiscard]] int runs() const { return won + lost + neither; }
    /// Won runs as a percentage of all runs (0 without runs).
    [[nodiscard]] double winPercent() const { return runs() ? 100.0 * won / runs() : 0; }
};

/// Every level's tally for one skill, in play order (gate 1 level 1 first).
using LevelTallies = std::array<LevelTally, kLevels>;

/// The median of `values` (the upper one of an even count); 0 when empty.
double median(std::vector<double> values);

/// The mean win percentage of a gate's levels (gate from 1).
double gateWinPercent(const LevelTallies& tallies, int gate);
/// The median time of every won run of a gate's levels, or a negative value when none was won.
double gateMedianWinSeconds(const LevelTallies& tallies, int gate);

/// The ways the levels miss the curve a player should climb, one line each (empty when none):
/// - the steady player wins at least 80 % of every level;
/// - the casual player at least 60 % of every level of gate 1, 25 % of gates 2 to 4, 10 % of any;
/// - for either player no gate's mean win rate is above the gate before it by more than two standard
///   errors of the difference (what the runs cannot tell from a tie);
/// - no level is more than 15 points harder than each of its neighbours in play order (a wall);
/// - for either player the median time to win rises gate by gate.
std::vector<std::string> goalMisses(const LevelTallies& steady, const LevelTallies& casual);

}  // namespace autoplay
