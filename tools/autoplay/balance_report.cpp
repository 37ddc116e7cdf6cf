// Plays every shipped level many times with a fixed skill and prints, per level, the share of attempts
// won, the attempts lost and those stopped at the time limit (neither won nor lost), the median time and
// shots of the won ones and the median time to a loss. With --check it plays both skills and exits with
// 1 when a level misses the difficulty curve (see BalanceGoal.hpp). Not part of the tests: it takes
// minutes.
//
// Usage: balance-report [--jobs N] [--check] [casual|steady|both [RUNS [MAX_SECONDS [GATE-LEVEL]]]]

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/main/StartLevel.hpp"
#include "runtime/base/Log.hpp"
#include "tools/autoplay/AutoPlayer.hpp"
#include "tools/autoplay/BalanceGoal.hpp"

namespace {

constexpr const char* kUsage =
    "usage: balance-report [--jobs N] [--check] [casual|steady|both [RUNS [MAX_SECONDS [GATE-LEVEL]]]]\n"
    "  --jobs N  play on N processes at once (default 1)\n"
    "  --check   play both skills on every level; exit 1 when a level misses the difficulty curve\n";

struct Run {
    int preset = 0;  // index into the presets played
    int level = 0;   // 0 to 23 in play order
    int index = 0;   // the run's number within its level, which seeds it
};

// The part of a run's result that crosses the pipe. The defaults look like a real timeout, so
// `playAll` tracks separately which runs have reported.
struct Result {
    autoplay::Outcome outcome = autoplay::Outcome::Timeout;
    int frames = 0;
    unsigned shots = 0;
};

// Any name other than "casual" means steady; `main` has already turned away unknown names and
// split "both" into two presets.
autoplay::Skill skillOf(const std::string& preset) {
    return preset == "casual" ? autoplay::Skill::casual() : autoplay::Skill::steady();
}

Result play(const std::string& preset, const Run& run, int maxSeconds) {
    const int gate = run.level / autoplay::kLevelsPerGate + 1,
              level = run.level % autoplay::kLevelsPerGate + 1;
    // The seed depends on the level and run number but not on the preset, so both skills meet the
    // same gameplay seeds: gate 3, level 2, run 5 uses 3205. The game runs at 30 frames a second,
    // hence the factor on the time limit.
    const auto played = autoplay::playLevel(gate, level, std::uint64_t(1000 * gate + 100 * level + run.index),
                                            skillOf(preset), maxSeconds * 30);
    return {played.outcome, played.frames, played.shots};
}

// The game keeps its state in singletons, so runs go to child processes, each playing every jobs-th
// run from a fresh copy of this (still untouched) process and writing one line a run to its pipe.
bool playAll(const std::vector<std::string>& presets, const std::vector<Run>& runs, int maxSeconds, int jobs,
             std::vector<Result>& results) {
    struct Child {
        pid_t pid;
        int fd;
        std::string pending;
    };
    std::vector<Child> children;
    // Unprinted text would otherwise be copied into each child along with the buffer.
    std::fflush(stdout);
    for (int job = 0; job < jobs; ++job) {
        int fds[2];
        if (pipe(fds) != 0) return std::perror("pipe"), false;
        const pid_t pid = fork();
        if (pid < 0) return std::perror("fork"), false;
        if (pid == 0) {
            close(fds[0]);
            // A fork inherits the read ends the parent holds for earlier children. Left open here,
            // they would keep a sibling's pipe alive after the parent has gone.
            for (const Child& other : children) close(other.fd);
            rt::setLogSink([](const std::string&) {});  // the game's own log lines would drown the table
            FILE* out = fdopen(fds[1], "w");
            // With 4 jobs, job 1 plays runs 1, 5, 9 and so on, which spreads the slow levels over
            // the processes.
            for (std::size_t i = std::size_t(job); i < runs.size(); i += std::size_t(jobs)) {
                const Result r = play(presets[std::size_t(runs[i].preset)], runs[i], maxSeconds);
                std::fprintf(out, "%zu %d %d %u\n", i, int(r.outcome), r.frames, r.shots);
                // Flushing after each line hands a result over as soon as its run ends, so a later
                // crash does not lose it.
                std::fflush(out);
            }
            std::fclose(out);
            // Leaves without running the exit handlers and static destructors copied from the
            // parent. The `fclose` above has already sent the output.
            _exit(0);
        }
        // While the parent holds a write end, the pipe never reports its end and the loop below
        // would not finish.
        close(fds[1]);
        children.push_back({pid, fds[0], {}});
    }
    std::vector<bool> seen(runs.size(), false);
    std::vector<pollfd> open;
    for (const Child& c : children) open.push_back({c.fd, POLLIN, 0});
    while (!open.empty()) {
        if (poll(open.data(), open.size(), -1) < 0) return std::perror("poll"), false;
        // `k` moves on only when its entry stays. After an erase the next entry has slid into the
        // same place.
        for (std::size_t k = 0; k < open.size();) {
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and it
            // takes a read to see the end.
            if (!open[k].revents) {
                ++k;
                continue;
            }
            // Entries leave `open` as pipes end, so its positions stop matching those of
            // `children`; the descriptor links the two.
            Child& child = *std::find_if(children.begin(), children.end(),
                                         [&](const Child& c) { return c.fd == open[k].fd; });
            char buffer[4096];
            const ssize_t n = read(child.fd, buffer, sizeof buffer);
            if (n > 0) {
                child.pending.append(buffer, std::size_t(n));
                // A read can stop in the middle of a line, so the tail waits for more. "12 0 90"
                // followed by "0 31" and a newline is read as run 12, won, 900 frames, 31 shots.
                for (std::size_t end; (end = child.pending.find('\n')) != std::string::npos;) {
                    std::size_t i = 0;
                    int outcome = 0, frames = 0;
                    unsigned shots = 0;
                    if (std::sscanf(child.pending.c_str(), "%zu %d %d %u", &i, &outcome, &frames, &shots) ==
                            4 &&
                        i < runs.size()) {
                        results[i] = {autoplay::Outcome(outcome), frames, shots};
                        seen[i] = true;
                    }
                    child.pending.erase(0, end + 1);
                }
                ++k;
            } else {
                // End of file and a read error both retire the pipe. Runs that are then missing
                // show up in `seen`.
                close(child.fd);
                open.erase(open.begin() + std::ptrdiff_t(k));
            }
        }
    }
    bool allExited = true;
    for (const Child& c : children) {
        int status = 0;
        // Waits for every child, even after one has failed, so that none is left as a zombie.
        waitpid(c.pid, &status, 0);
        allExited = allExited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Exit codes alone are not enough: each planned run must also have delivered a line that could
    // be read.
    const bool complete = std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
    if (!allExited || !complete) std::fprintf(stderr, "balance-report: a player process failed\n");
    return allExited && complete;
}

void printTable(const std::string& preset, const autoplay::LevelTallies& tallies, int runs, int maxSeconds,
                const std::optional<game::StartLevel>& only) {
    const autoplay::Skill skill = skillOf(preset);
    std::printf(
        "%s: aim error %.1f degrees, %d frames between shots, %.0f %% careless shots; %d runs a level, %d s "
        "at most\n",
        preset.c_str(), skill.aimErrorDegrees, skill.framesBetweenShots, skill.missChance * 100, runs,
        maxSeconds);
    std::printf("level    won  lost  neither  median time  median shots  median loss\n");
    for (int i = 0; i < autoplay::kLevels; ++i) {
        const int gate = i / autoplay::kLevelsPerGate + 1, level = i % autoplay::kLevelsPerGate + 1;
        if (only && (only->gate != gate || only->level != level)) continue;
        const auto& t = tallies[std::size_t(i)];
        // The first column is a percentage, while the lost and neither columns are counts of runs.
        std::printf("%d-%d   %3.0f %%  %4d  %7d", gate, level, t.winPercent(), t.lost, t.neither);
        // A dash marks the lack of wins, since the median of an empty list would print as 0.
        if (t.winSeconds.empty()) {
            std::printf("            -             -");
        } else {
            std::vector<double> shots(t.winShots.begin(), t.winShots.end());
            std::printf("     %6.1f s  %12.0f", autoplay::median(t.winSeconds), autoplay::median(shots));
        }
        if (t.lossSeconds.empty())
            std::printf("            -\n");
        else
            std::printf("     %6.1f s\n", autoplay::median(t.lossSeconds));
    }
    // With a single level selected, the other levels have empty tallies and would drag the gate
    // means towards 0.
    if (!only) {
        std::printf("gate  mean won  median time\n");
        for (int gate = 1; gate <= autoplay::kGates; ++gate) {
            const double seconds = autoplay::gateMedianWinSeconds(tallies, gate);
            std::printf("%4d   %5.1f %%", gate, autoplay::gateWinPercent(tallies, gate));
            if (seconds < 0)
                std::printf("        -\n");
            else
                std::printf("     %6.1f s\n", seconds);
        }
    }
    std::printf("\n");
}

}  // namespace

// Exits with 0 on success, 1 when `--check` finds a miss, and 2 for bad arguments or a failed
// player process.
int main(int argc, char** argv) {
    int jobs = 1;
    bool check = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--jobs" && i + 1 < argc) {
            // `atoi` gives 0 for text that is not a number, which the lower bound turns into 1. A
            // `--jobs` with no value after it falls through to the usage message.
            jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg.rfind("--", 0) == 0) {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            args.push_back(arg);
        }
    }
    const std::string preset = !args.empty() ? args[0] : check ? "both" : "steady";
    if (preset != "casual" && preset != "steady" && preset != "both") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const int runs = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 144;
    const int maxSeconds = args.size() > 2 ? std::max(10, std::atoi(args[2].c_str())) : 300;
    std::optional<game::StartLevel> only;
    if (args.size() > 3) {
        only = game::StartLevel::parse(args[3]);
        if (!only) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // The goals cover both skills and all levels, so a partial plan could not be judged.
    if (check && (preset != "both" || only)) {
        std::fputs("balance-report: --check plays both skills on every level\n", stderr);
        return 2;
    }

    // Steady must come first: the call to `goalMisses` at the end takes the tallies by position.
    const std::vector<std::string> presets =
        preset == "both" ? std::vector<std::string>{"steady", "casual"} : std::vector<std::string>{preset};
    std::vector<Run> plan;
    for (int p = 0; p < int(presets.size()); ++p)
        for (int level = 0; level < autoplay::kLevels; ++level) {
            // Turns the chosen level into its play-order index: "3-2" gives (3 - 1) * 3 + 2 - 1 =
            // 7.
            if (only && (only->gate - 1) * autoplay::kLevelsPerGate + only->level - 1 != level) continue;
            for (int run = 0; run < runs; ++run) plan.push_back({p, level, run});
        }
    std::vector<Result> results(plan.size());
    // Jobs are capped at the number of runs, so no process starts without work. Results land at
    // their plan index whichever process finishes first, so the job count does not reorder them.
    if (!playAll(presets, plan, maxSeconds, std::min<int>(jobs, int(plan.size())), results)) return 2;

    std::vector<autoplay::LevelTallies> tallies(presets.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        auto& t = tallies[std::size_t(plan[i].preset)][std::size_t(plan[i].level)];
        switch (results[i].outcome) {
            case autoplay::Outcome::Won:
                ++t.won;
                // Converts frames back to seconds at the rate used for the limit: 900 frames are
                // 30 seconds.
                t.winSeconds.push_back(results[i].frames / 30.0);
                t.winShots.push_back(results[i].shots);
                break;
            case autoplay::Outcome::LifeLost:
                ++t.lost;
                t.lossSeconds.push_back(results[i].frames / 30.0);
                break;
            case autoplay::Outcome::Timeout:
                // A timeout leaves no time behind but still counts among the runs, so it lowers
                // the win percentage as a loss does.
                ++t.neither;
                break;
        }
    }
    for (std::size_t p = 0; p < presets.size(); ++p)
        printTable(presets[p], tallies[p], runs, maxSeconds, only);
    // Without `--check` the table is just a report, and poor win rates do not affect the exit
    // code.
    if (!check) return 0;

    const auto misses = autoplay::goalMisses(tallies[0], tallies[1]);
    for (const auto& miss : misses) std::printf("MISS %s\n", miss.c_str());
    if (misses.empty())
        std::printf("every level meets the difficulty curve\n");
    else
        std::printf("%zu misses\n", misses.size());
    return misses.empty() ? 0 : 1;
}
