#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/LifeValue.hpp"
#include "game/control/Score.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/GroupBallEvent.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/evt/LevelInFailEvent.hpp"
#include "game/evt/ThroughEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/RailMap.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/support/SoundLog.hpp"
#include "game/utils/AchiState.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/tween/Tween.hpp"
#include "support/FrameKitReset.hpp"

namespace chaintest {

// The order matters: installFixtureAssets pairs entry c with fills[c], so a name added here needs
// a fill at the same place there.
inline const std::vector<std::string>& colourNames() {
    static const std::vector<std::string> names = {"Red",    "Yellow", "Blue",  "Green",
                                                   "Purple", "White",  "Orange"};
    return names;
}

// The whole list is registered by installFixtureAssets, so a name added here is enough to give the
// tests a silent sound for it.
inline const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = {
        "sound_shootball_sound",     "sound_shootin",       "sound_ballclear1",
        "sound_ballclear2",          "sound_hushin",        "sound_ballfast_sound",
        "sound_ballslow_sound",      "sound_partback",      "sound_partbackhit",
        "sound_distanceaward_sound", "sound_gapaward_sound"};
    return names;
}

/// Small stand-ins for the library clips the chain asks for, under their linkage names: ball clips of 41
/// frames, explosions and pop-ups of 4 frames, the shooter with its two windows, and 100 ms silent sounds.
inline void installFixtureAssets() {
    // The library is shared by the whole process and TearDown leaves it filled, so each SetUp
    // registers the same names again.
    auto& library = rt::AssetLibrary::instance();
    // One colour per entry of colourNames(), matched by index: fills[1], 0xFDD835, is drawn into
    // the clip "Yellow".
    const unsigned fills[] = {0xE53935, 0xFDD835, 0x1E88E5, 0x43A047, 0x8E24AA, 0xECEFF1, 0xFB8C00};
    for (std::size_t c = 0; c < colourNames().size(); ++c) {
        rt::ClipDefinition ball;
        ball.frames.resize(41);
        // Each frame gets the same circle, so a ball looks alike wherever its clip stands.
        for (auto& frame : ball.frames) {
            frame.art.beginFill(fills[c]);
            frame.art.drawCircle(0, 0, 14);
            frame.art.endFill();
        }
        library.addClip(colourNames()[c], std::move(ball));
        rt::ClipDefinition blast;
        // These frames stay without art; the name, such as "ExplosionRed", and the frame count are
        // what the clip provides.
        blast.frames.resize(4);
        library.addClip("Explosion" + colourNames()[c], std::move(blast));
    }
    for (const char* name : {"PlusScore", "ComboScore", "ChainScore", "GapShotScore"}) {
        rt::ClipDefinition popUp;
        popUp.frames.resize(4);
        library.addClip(name, std::move(popUp));
    }
    // A factory and not a shape: each call makes a new Shape, because a display object can sit
    // under one parent at a time.
    auto window = [] {
        auto s = std::make_shared<rt::Shape>();
        s->graphics().beginFill(0xffffff);
        s->graphics().drawCircle(0, 0, 14);
        s->graphics().endFill();
        return s;
    };
    rt::ClipDefinition shooter;
    shooter.frames.resize(1);
    shooter.frames[0].art.beginFill(0x555555);
    shooter.frames[0].art.drawCircle(0, 0, 30);
    shooter.frames[0].children.push_back({1, "currentmask", window, -40, 0});
    shooter.frames[0].children.push_back({2, "nextmask", window, 8, 0});
    library.addClip("Shooter", std::move(shooter));

    // One buffer serves all the names, so nothing may write to its samples after this.
    auto quiet = std::make_shared<rt::PcmSound>();
    quiet->samples.assign(rt::PcmSound::kSampleRate / 10, 0.0f);
    for (const std::string& name : soundNames()) library.addSound(name, quiet);
}

/// A straight rail of `length` samples one unit apart along y = `y`, from x = `x0`.
inline std::shared_ptr<game::RailMap> straightRail(std::size_t length, double y = 100, double x0 = 0,
                                                   std::vector<game::RailMap::Tunnel> tunnels = {}) {
    // Samples lie one unit apart, so an index is also the distance from the start: with length 5
    // and x0 = 10 the points run from x = 10 to x = 14. A length of 0 gives an empty table.
    game::PathTable table;
    for (std::size_t i = 0; i < length; ++i) table.push_back({x0 + static_cast<double>(i), y, 0});
    return std::make_shared<game::RailMap>(std::move(table), std::move(tunnels));
}

/// A headless stage on the virtual clock with a plain view (standing in for the level screen) on it,
/// the fixture assets, the level parameters of the first levels, a seeded gameplay stream, and a log of
/// sounds and of the chain's events heard on the view.
class ChainWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        installFixtureAssets();
        // Fixed seeds make the draws of a test the same on each run; the two streams are seeded
        // apart from each other.
        rt::seedRandom(20261227, rt::RandomStream::Gameplay);
        rt::seedRandom(7, rt::RandomStream::Cosmetic);
        // The Config fields are statics that an earlier test may have changed, so the values the
        // tests count on are set here and not assumed.
        game::Config::Ball_Radius = 14;
        game::Config::Ball_RushRollNum = 0;
        game::Config::Ball_TotalNum = 0;
        game::Config::AttractSpeed = -3;
        game::Config::AttractForce = -4;
        game::Config::RushSpeed = 2;
        game::Config::HitForce = -1;
        game::Config::ShootSpeed = 28;
        game::Config::ShooterX = 377;
        game::Config::ShooterY = 208;
        game::Config::MaxSeriesCount = 5;
        game::Config::BallClass = "0,1,2,3";
        game::Config::pauseState = false;
        game::Config::CurrGateId = 1;
        game::Config::CurrLevelId = 1;
        game::SpeedMotor::instance().open();
        // The motor starts at speed 0; a test that wants the chain driven sets a speed itself.
        game::SpeedMotor::instance().setSpeed(0);
        game::BallFactory::instance().updateColors();
        game::ScoreManage::resetRun();
        game::LifeValue::instance().reset();
        auto& achievements = game::AchiState::instance();
        achievements.achi1 = achievements.achi2 = achievements.achi3 = achievements.achi4 = false;
        game::RailManage::_soundFlag1 = game::RailManage::_soundFlag2 = false;

        // A new log, not clear(): clear() empties the names only and would keep the set of records
        // already seen.
        sounds = SoundLog();
        events.clear();
        listeners.clear();
        view = std::make_shared<rt::Sprite>();
        runtime.stage().addChild(view);
        for (const char* type : {game::GroupBallEvent::Check_Clear, game::LevelInFailEvent::LevelInFail_Event,
                                 game::LabelEvent::RAIL_WIN_MOVIE_OVER}) {
            // The handler adds its own type each time it is called, so `events` keeps the order
            // heard and holds an event twice if it came twice.
            listeners.emplace_back([this, type](rt::Event&) { events.push_back(type); });
            view->addEventListener(type, listeners.back());
        }
    }

    void TearDown() override {
        // Rails are destroyed while the view, the ball factory and the timers still exist; clear()
        // then only drops the fixture's references.
        for (const auto& rail : rails) rail->destroy();
        rails.clear();
        game::BallFactory::instance().destroy();
        game::TimerManage::instance().destroy();
        rt::Tween::killAll(false);
        // A test may have taken the view off the stage already, hence the check for a parent.
        if (view->parent()) view->parent()->removeChild(view.get());
        framework::toolutil::SoundsManager::destroyInstance();
        portal::Award_HighScore::destroyInstance();
        rt::Mixer::instance().stopAll();
        game::Config::pauseState = false;
        vftest::resetFrameKit();
    }

    /// A rail manager on `rail` with id `railId`, on the view.
    game::RailManagePtr addRail(std::shared_ptr<game::RailMap> rail, unsigned railId = 0) {
        // The fixture keeps a reference so that TearDown can destroy the rail. A test with several
        // rails passes its own ids, as the default is 0 for each.
        rails.push_back(game::RailManage::create(view, std::move(rail), railId));
        return rails.back();
    }

    /// Runs `n` frames, polling the sound log after each.
    void step(int n = 1) {
        // Frames run one by one because the log sees only what is playing when it polls; a single
        // runtime.step(n) could start and end a sound between two polls.
        for (int i = 0; i < n; ++i) {
            runtime.step(1);
            sounds.poll();
        }
    }

    /// A ball of `colour` on `view`, its cursor on `rail`.
    game::BallPtr ballOn(const std::string& colour, const game::RailMap& rail) {
        // The ball is handed to the caller; no rail manager is told of it here, only its car is
        // put on the rail.
        auto ball = std::make_shared<game::Ball>(view, colour);
        rail.addCar(ball->car);
        return ball;
    }

    // Declared first and so destroyed last, after the view and the rails that lived on its stage.
    rt::Runtime runtime;
    std::shared_ptr<rt::Sprite> view;
    std::vector<game::RailManagePtr> rails;
    SoundLog sounds;
    std::vector<std::string> events;
    std::vector<rt::Listener> listeners;
};

}  // namespace chaintest
