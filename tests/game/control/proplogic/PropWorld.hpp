#pragma once

#include <deque>
#include <memory>
#include <string>

#include "assets/props/PropAssets.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/gaplogic/GapThrough.hpp"
#include "game/control/proplogic/PropManage.hpp"
#include "game/control/proplogic/PropMark.hpp"
#include "game/support/ChainWorld.hpp"
#include "runtime/base/Log.hpp"

namespace proptest {

/// The chain world with the props in: every rail manager made gets its prop manager, the prop clips are
/// the real ones, the prop sounds are silent, and the props draw from `draws` while it holds numbers
/// (then from the seeded gameplay stream). The prop timer is set far out so that a test ticks it itself
/// unless it sets `PropTime` before making a rail.
class PropWorld : public chaintest::ChainWorld {
  protected:
    void SetUp() override {
        ChainWorld::SetUp();
        assets::registerPropAssets();
        auto quiet = std::make_shared<rt::PcmSound>();
        quiet->samples.assign(rt::PcmSound::kSampleRate / 10, 0.0f);
        for (const char* name : {"sound_ballblink_sound", "sound_bomb_sound", "sound_decreasespeed_sound",
                                 "sound_fruit_sound", "sound_shotfruit_sound"})
            rt::AssetLibrary::instance().addSound(name, quiet);
        game::Config::stage = runtime.stagePtr();
        game::Config::PropTime = 1e9;
        game::Config::Ball_TotalNum = 1000;
        game::Config::BombLiveTime = 10;
        game::Config::DecreaseLiveTime = 10;
        game::Config::DecreaseTime = 5;
        game::Config::DecreaseSpeedStep = 0.4;
        game::Config::FruitLiveTime = 10;
        game::Config::FruitPos = "62,35|643,35";
        game::RailManage::makePropManage = &game::PropManage::create;
        game::PropRandom::source = [this] {
            if (draws.empty()) return rt::random(rt::RandomStream::Gameplay);
            const double r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    void TearDown() override {
        ChainWorld::TearDown();
        game::RailManage::makePropManage = nullptr;
        game::RailManage::makeGapThrough = nullptr;
        game::PropRandom::source = nullptr;
        game::SpeedMotor::instance().open();
        game::Config::stage.reset();
    }

    /// The prop manager of a rail manager made in this world.
    static game::PropManage& props(const game::RailManagePtr& rail) {
        return dynamic_cast<game::PropManage&>(*rail->propManage());
    }

    /// Puts `n` balls of the colours in `colours` (cycled) into the rail's one group so that its front
    /// ball stands at `front`; returns the group.
    game::GroupPtr fill(const game::RailManagePtr& rail, double front,
                        const std::vector<std::string>& colours, int n) {
        const double R = game::Config::Ball_Radius;
        auto group = std::make_shared<game::Group>(front + 2 * R, rail->railMap(), rail->railId());
        for (int i = n - 1; i >= 0; --i)
            group->push(ballOn(colours[static_cast<std::size_t>(i) % colours.size()], *rail->railMap()));
        rail->groups()->clear();
        rail->groups()->push(group);
        return group;
    }

    std::deque<double> draws;
    rt::LogCapture log;
};

}  // namespace proptest
