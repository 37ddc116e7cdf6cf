// One whole frame of a level in play, as the window runs it: the simulation of every rail, the shooter
// and the balls in flight, the level screen's step, and the drawing of what changed on the stage (the
// window draws again only that) into the picture, at LOW quality as the game sets it. The level is 8-2,
// the longest chain of the shipped levels, played by the autoplayer so that shots fly and chains split
// and clear; each attempt is played in from its start (untimed) past the rush before frames are timed,
// and a new attempt starts when one ends. Goal: under 1.5 ms a frame on one core for the 700 by 510
// picture; a window of 1400 by 1020 draws the stage at that size, which must hold 30 frames a second.
#include <benchmark/benchmark.h>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/main/Config.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "tools/autoplay/AutoPlayer.hpp"
#include "tools/autoplay/LevelRig.hpp"

namespace {

void playAndDraw(benchmark::State& state, int width, int height) {
    rt::setLogSink([](const std::string&) {});
    rt::Runtime runtime;
    runtime.stage().setQuality("LOW");
    rt::HeadlessBackend backend(runtime);
    rt::Renderer renderer;
    rt::Image picture(width, height);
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
        renderer.renderChanges(runtime.stage(), picture);
    };
    begin();
    double drawnRows = 0;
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
        for (const auto& box : renderer.renderChanges(runtime.stage(), picture)) drawnRows += box.height;
        benchmark::DoNotOptimize(picture.surface());
    }
    state.counters["drawn"] = drawnRows / double(state.iterations()) / height;  // share of the picture
    rig.clear();
    rt::setLogSink({});
}

void BM_PlayAndDrawLevel8_2Frame(benchmark::State& state) {
    playAndDraw(state, rt::Stage::kWidth, rt::Stage::kHeight);
}
BENCHMARK(BM_PlayAndDrawLevel8_2Frame)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BM_PlayAndDrawLevel8_2FrameAt1400x1020(benchmark::State& state) {
    playAndDraw(state, 2 * rt::Stage::kWidth, 2 * rt::Stage::kHeight);
}
BENCHMARK(BM_PlayAndDrawLevel8_2FrameAt1400x1020)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
