// Plays every shipped level many times with a fixed skill and prints, per level, the share of attempts
// won, the median time of the won ones, and how many attempts were neither won nor lost when the time
// ran out (a level that never ends). Not part of the tests: it takes minutes.
// Usage: balance-report [casual|steady [RUNS [MAX_SECONDS [GATE-LEVEL]]]]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/main/StartLevel.hpp"
#include "runtime/base/Log.hpp"
#include "tools/autoplay/AutoPlayer.hpp"

int main(int argc, char** argv) {
    const std::string preset = argc > 1 ? argv[1] : "steady";
    if (preset != "casual" && preset != "steady") {
        std::fprintf(stderr, "usage: balance-report [casual|steady [RUNS [MAX_SECONDS [GATE-LEVEL]]]]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const int maxSeconds = argc > 3 ? std::max(10, std::atoi(argv[3])) : 300;
    std::optional<game::StartLevel> only;
    if (argc > 4) only = game::StartLevel::parse(argv[4]);
    rt::setLogSink([](const std::string&) {});  // the game's own log lines would drown the table
    const autoplay::Skill skill = preset == "casual" ? autoplay::Skill::casual() : autoplay::Skill::steady();
    std::printf(
        "skill: aim error %.1f degrees, %d frames between shots, %.0f %% careless shots; %d runs a level\n",
        skill.aimErrorDegrees, skill.framesBetweenShots, skill.missChance * 100, runs);
    std::printf("level  won   median time  median shots  unended\n");
    for (int gate = 1; gate <= 8; ++gate) {
        for (int level = 1; level <= 3; ++level) {
            if (only && (only->gate != gate || only->level != level)) continue;
            std::vector<double> times;
            std::vector<unsigned> shots;
            int won = 0, unended = 0;
            for (int run = 0; run < runs; ++run) {
                const auto result = autoplay::playLevel(
                    gate, level, std::uint64_t(1000 * gate + 100 * level + run), skill, maxSeconds * 30);
                unended += result.outcome == autoplay::Outcome::Timeout;
                if (result.outcome != autoplay::Outcome::Won) continue;
                ++won;
                times.push_back(result.frames / 30.0);
                shots.push_back(result.shots);
            }
            std::sort(times.begin(), times.end());
            std::sort(shots.begin(), shots.end());
            if (times.empty())
                std::printf("%d-%d   %3d %%       -            -        %5d\n", gate, level, 0, unended);
            else
                std::printf("%d-%d   %3d %%   %6.1f s      %5u        %5d\n", gate, level, 100 * won / runs,
                            times[times.size() / 2], shots[shots.size() / 2], unended);
            std::fflush(stdout);
        }
    }
    return 0;
}
