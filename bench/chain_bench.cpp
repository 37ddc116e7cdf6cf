#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "assets/play/PlayArt.hpp"
#include "assets/sounds/Sounds.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/MapData.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

/// The shipped level whose rails are longest in all: the one that holds the most balls.
std::pair<int, int> heaviestLevel() {
    std::pair<int, int> best{1, 1};
    std::size_t most = 0;
    for (auto [gate, level] : game::levelIdsOf(game::Config::XMLRailData, "id")) {
        game::Config::CurrGateId = gate;
        game::Config::CurrLevelId = level;
        game::MapData::instance().updateMapData();
        std::size_t samples = 0;
        for (const auto& rail : game::MapData::instance().currLevelRails())
            samples += rail->mapDataArr().size();
        if (samples > most) {
            most = samples;
            best = {gate, level};
        }
    }
    return best;
}

/// A level's rails and shooter on a plain level screen, without the level controller: every rail's
/// chain rolled in until its front is most of the way along, then held there.
struct Level {
    rt::Runtime runtime;
    std::shared_ptr<rt::Sprite> view = std::make_shared<rt::Sprite>();
    std::shared_ptr<game::ShooterDevice> shooter;
    std::vector<game::RailManagePtr> rails;
    int balls = 0;
    unsigned shots = 0;

    Level() {
        runtime.stage().addChild(view);
        game::Strategy::instance().updateConfig();
        game::MapData::instance().updateMapData();
        game::BallFactory::instance().updateColors();
        shooter = std::make_shared<game::ShooterDevice>();
        view->addChild(shooter);
        auto banner = std::make_shared<rt::Sprite>();
        banner->setName("menuBanner");
        view->addChild(banner);
        shooter->initEvent();
        unsigned id = 0;
        for (const auto& rail : game::MapData::instance().currLevelRails())
            rails.push_back(game::RailManage::create(view, rail, id++));
        // Roll the chains in fast, then stop the drive: the chains stay full while shots fly in.
        game::SpeedMotor::instance().setSpeed(1.5);
        for (int frame = 0; frame < 3000 && !full(); ++frame) step(false);
        game::SpeedMotor::instance().setSpeed(0);
        balls = count();
    }
    ~Level() {
        for (const auto& rail : rails) rail->destroy();
        shooter->destroy();
        game::BallFactory::instance().destroy();
    }
    [[nodiscard]] bool full() const {
        for (const auto& rail : rails) {
            const auto& groups = *rail->groups();
            if (groups.empty()) return false;
            const auto& front = groups[groups.length() - 1];
            const auto last = static_cast<double>(rail->railMap()->mapDataArr().size());
            if (front->groupLength() == 0 || front->getBall(front->groupLength() - 1)->pos() < 0.85 * last)
                return false;
        }
        return true;
    }
    [[nodiscard]] bool nearEnd() const {
        for (const auto& rail : rails) {
            const auto& groups = *rail->groups();
            if (groups.empty()) continue;
            const auto& front = groups[groups.length() - 1];
            const auto last = static_cast<double>(rail->railMap()->mapDataArr().size());
            if (front->groupLength() > 0 && front->getBall(front->groupLength() - 1)->pos() > 0.95 * last)
                return true;
        }
        return false;
    }
    [[nodiscard]] int count() const {
        int n = 0;
        for (const auto& rail : rails)
            for (const auto& group : *rail->groups()) n += group->groupLength();
        return n;
    }
    /// One frame of play: the runtime's frame, every rail, then the shooter; four shots kept in flight.
    /// Answers the seconds the rails and the shooter took.
    double step(bool fire = true) {
        runtime.step(1);
        const auto start = std::chrono::steady_clock::now();
        for (const auto& rail : rails) rail->run();
        shooter->run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        while (fire && shooter->ballShootedList()->length() < 4) {
            auto ball = game::BallFactory::instance().getShootBall(view);
            const double a = 2 * std::numbers::pi * static_cast<double>(++shots % 24) / 24;
            ball->angle = a;
            ball->x(game::Config::ShooterX + 60 * std::cos(a));
            ball->y(game::Config::ShooterY + 60 * std::sin(a));
            ball->shootId = shots;
            shooter->ballShootedList()->push(ball);
        }
        return took.count();
    }
};

/// Measured: the chain's work of one frame (every rail manager's step and the shooter's), or with
/// `wholeFrame` the runtime's frame too (clips, frame events, tweens), which the explosions and slides
/// of the chain keep busy.
void chainStep(benchmark::State& state, bool wholeFrame) {
    // The chain writes a line at each shot that lands behind a group's rear ball; not what is measured.
    auto sink = rt::setLogSink([](const std::string&) {});
    assets::registerPlayArt();
    assets::registerSounds();
    game::loadLevelFiles();
    const auto [gate, level] = heaviestLevel();
    game::Config::CurrGateId = gate;
    game::Config::CurrLevelId = level;
    auto world = std::make_unique<Level>();
    const int fullCount = world->balls;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double chain = world->step();
        const std::chrono::duration<double> frame = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wholeFrame ? frame.count() : chain);
        // Shots clear balls and push the fronts on: start again from full chains before they thin out
        // or reach the rails' ends (a losing level is not what is measured).
        if (++frames % 50 == 0 && (world->count() < fullCount * 3 / 4 || world->nearEnd())) {
            state.PauseTiming();
            world.reset();
            world = std::make_unique<Level>();
            state.ResumeTiming();
        }
    }
    state.counters["gate"] = gate;
    state.counters["level"] = level;
    state.counters["balls"] = fullCount;
    framework::toolutil::SoundsManager::destroyInstance();
    rt::setLogSink(sink);
}
void BM_ChainStepHeaviestLevel(benchmark::State& state) {
    chainStep(state, false);
}
BENCHMARK(BM_ChainStepHeaviestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameWithChainHeaviestLevel(benchmark::State& state) {
    chainStep(state, true);
}
BENCHMARK(BM_FrameWithChainHeaviestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
