// One whole frame of a level in play, as the window runs it: the simulation of every rail, the shooter
// and the balls in flight, the level screen's step, and the render of the background, the chains, the
// shooter and the banner into the 700 by 510 picture. The level is 8-2, the longest chain of the
// shipped levels, played by the autoplayer so that shots fly and chains split and clear; each attempt
// is played in from its start (untimed) past the rush before frames are timed, and a new attempt
// starts when one ends. Goal: under 3 ms a frame on one core.
#include <benchmark/benchmark.h>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/main/Config.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/Random.hpp"
#include "tools/autoplay/AutoPlayer.hpp"
#include "tools/autoplay/LevelRig.hpp"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    rt::setLogSink([](const std::string&) {});
    rt::Runtime runtime;
    rt::HeadlessBackend backend(runtime);
    autoplay::LevelRig rig(runtime);
    autoplay::AutoPlayer player(backend, 5, autoplay::Skill::steady());
    std::uint64_t attempt = 0;
    auto begin = [&] {
        rig.clear();
        autoplay::LevelRig::newRun();
        rt::seedRandom(100 + attempt++, rt::RandomStream::Gameplay);
        rig.load(8, 2);
        rig.start();
        // Past the intro and the rush, into ordinary play.
        for (int i = 0; i < 700; ++i) {
            if (auto screen = rig.screen()) player.act(*screen);
            backend.step(1);
        }
        backend.render();
    };
    begin();
    for (auto _ : state) {
        auto screen = rig.screen();
        if (!screen || game::Config::pauseState || screen->finished()) {
            state.PauseTiming();
            begin();
            state.ResumeTiming();
            screen = rig.screen();
        }
        player.act(*screen);
        backend.step(1);
        benchmark::DoNotOptimize(backend.render());
    }
    rig.clear();
    rt::setLogSink({});
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
