#include <benchmark/benchmark.h>

#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/MapData.hpp"

namespace {

// What the game does at start-up and on every level change, for all 24 levels in one go: parse both
// embedded level files, then read each level's parameters and sample its rails.
void BM_LoadAndSampleAllLevels(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        game::loadLevelFiles();
        samples = 0;
        for (auto [gate, level] : game::levelIdsOf(game::Config::XMLRailData, "id")) {
            game::Config::CurrGateId = gate;
            game::Config::CurrLevelId = level;
            game::Strategy::instance().updateConfig();
            game::MapData::instance().updateMapData();
            for (const auto& rail : game::MapData::instance().currLevelRails()) {
                samples += rail->mapDataArr().size();
            }
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["samples_per_s"] =
        benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadAndSampleAllLevels)->Unit(benchmark::kMillisecond);

// One level change on its own: gate 2 level 2, the longest rail.
void BM_LoadOneLevel(benchmark::State& state) {
    game::loadLevelFiles();
    game::Config::CurrGateId = 2;
    game::Config::CurrLevelId = 2;
    for (auto _ : state) {
        game::Strategy::instance().updateConfig();
        game::MapData::instance().updateMapData();
    }
}
BENCHMARK(BM_LoadOneLevel)->Unit(benchmark::kMillisecond);

}  // namespace
