#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/view/Global.hpp"
#include "game/control/LevelInGameCoreReceiver.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/level/LevelScreens.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "game/view/movieffect/BlinkGroup.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/backend/Headless.hpp"
#include "runtime/base/Random.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/tween/Tween.hpp"
#include "support/FrameKitReset.hpp"
#include "tools/autoplay/LevelRig.hpp"

namespace leveltest {

/// A headless run of level screens on the virtual clock, with the shipped level files, seeded random
/// streams, and stand-in next screens that record which were asked for (each a sprite covering the
/// playfield, named after the screen, so that it takes the presses as the real overlays do).
class LevelWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::seedRandom(20261227, rt::RandomStream::Gameplay);
        rt::seedRandom(7, rt::RandomStream::Cosmetic);
        game::Config::pauseState = false;
        framework::Global::pause2howtoplay = false;
        // Cleared by a rail manager's destroy; a test that ended mid-level must not silence the next intro.
        game::BlinkGroup::_soundFlag = false;
        auto& screens = game::LevelScreens::instance();
        for (auto [slot, name] : {std::pair{&screens.pauseMenu, "PauseMenu"},
                                  {&screens.youLostMenu, "YouLostMenu"},
                                  {&screens.levelWinMenu, "LevelWinMenu"},
                                  {&screens.lifeOverMenu, "LifeOverMenu"},
                                  {&screens.overMenu, "OverMenu"},
                                  {&screens.editRail, "EditRail"}}) {
            *slot = [this, name = std::string(name)] {
                made.push_back(name);
                auto cover = std::make_shared<rt::Sprite>();
                cover->setName(name);
                cover->graphics().beginFill(0x000000, 0.5);
                cover->graphics().drawRect(0, 0, 700, 510);
                return std::static_pointer_cast<rt::DisplayObject>(cover);
            };
        }
    }

    void TearDown() override {
        for (int i = rig.gameMc()->numChildren(); i-- > 0;) {
            if (auto screen = std::dynamic_pointer_cast<game::LevelInGame>(rig.gameMc()->getChildAt(i))) {
                destroyScreen(*screen);
            }
        }
        rig.gameMc()->removeChildren();
        game::LevelScreens::instance() = {};
        game::BallFactory::instance().destroy();
        game::TimerManage::instance().destroy();
        rt::Tween::killAll(false);
        framework::toolutil::SoundsManager::destroyInstance();
        portal::Award_HighScore::destroyInstance();
        rt::Mixer::instance().stopAll();
        game::Config::pauseState = false;
        vftest::resetFrameKit();
    }

    /// Loads a shipped level and builds its screen.
    std::shared_ptr<game::LevelInGame> startLevel(int gate, int level) {
        rig.load(gate, level);
        screen = rig.start();
        return screen;
    }

    /// Steps until the intro is over; false when it takes longer than `maxFrames`.
    bool playIntro(int maxFrames = 2000) {
        return backend.stepUntil([this] { return screen->introOver(); }, maxFrames);
    }

    /// Records, with the frame number, the synthetic key codes sent on the stage and the flow events
    /// heard on the level screen, from now on.
    void recordFlow() {
        flowListener = rt::Listener([this](rt::Event& e) {
            if (e.type() == rt::KeyboardEvent::KEY_DOWN) {
                const unsigned code = rt::eventAs<rt::KeyboardEvent>(e).keyCode;
                if (code >= game::Config::KeyDown_F1) flow.push_back({frame, keyName(code)});
                return;
            }
            flow.push_back({frame, e.type()});
        });
        runtime.stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, flowListener, false, -10);
        for (const char* type : {game::LabelEvent::UPDATE_BLINK_RAILMANAGE_INDEX,
                                 game::LabelEvent::BLINK_COMPLETE, game::LabelEvent::RAIL_WIN_MOVIE_OVER})
            screen->addEventListener(type, flowListener, false, 10);
    }

    /// Steps one frame at a time, counting them, until `done` or `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            backend.step(1);
            ++frame;
        }
        return done();
    }

    static std::string keyName(unsigned code) {
        using game::Config;
        switch (code) {
            case Config::KeyDown_F5:
                return "F5";
            case Config::KeyDown_F7:
                return "F7";
            case Config::KeyDown_F9:
                return "F9";
            case Config::KeyDown_F10:
                return "F10";
            case Config::KeyDown_F11:
                return "F11";
            default:
                return std::to_string(code);
        }
    }

    /// The flow's names in order, without frame numbers.
    [[nodiscard]] std::vector<std::string> flowNames() const {
        std::vector<std::string> names;
        for (const auto& [at, name] : flow) names.push_back(name);
        return names;
    }
    [[nodiscard]] int flowFrame(const std::string& name, int nth = 0) const {
        for (const auto& [at, n] : flow)
            if (n == name && nth-- == 0) return at;
        return -1;
    }

    /// Sends a synthetic key code on the stage, as the level controller does.
    void sendKey(unsigned keyCode) {
        rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN);
        key.keyCode = keyCode;
        runtime.stage().dispatchEvent(key);
    }

    [[nodiscard]] int madeCount(const std::string& name) const {
        int n = 0;
        for (const auto& m : made) n += m == name;
        return n;
    }

    static void destroyScreen(game::LevelInGame& screen);

    rt::Runtime runtime;
    rt::HeadlessBackend backend{runtime};
    autoplay::LevelRig rig{runtime};
    std::shared_ptr<game::LevelInGame> screen;
    std::vector<std::string> made;
    int frame = 0;
    std::vector<std::pair<int, std::string>> flow;
    rt::Listener flowListener;
};

/// Reaches the protected destroy of a level screen, as the screen base's sweep would.
struct ScreenAccess : game::LevelInGame {
    static void tearDown(game::LevelInGame& screen) { (screen.*&ScreenAccess::destroy)(); }
};

inline void LevelWorld::destroyScreen(game::LevelInGame& screen) {
    ScreenAccess::tearDown(screen);
}

}  // namespace leveltest
