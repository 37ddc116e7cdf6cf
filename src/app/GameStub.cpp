/*
 * Plays a requested level inside the game container and moves between levels without the real
 * menus. The constructor resets the run, hands four overlay factories to the shared LevelScreens
 * and starts the level. A press on an overlay removes it and then either lifts the pause or goes
 * through replaceScreens, which empties the container and calls startLevel again. The current gate
 * and level live in Config, where both the overlays and the model read them.
 */
#include "app/GameStub.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "game/control/LifeValue.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/StartLevel.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/LevelIds.hpp"
#include "game/model/MapData.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/level/LevelScreens.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"

namespace app {

GameStub::GameStub(std::shared_ptr<rt::Sprite> gameContainer) : gameContainer_(std::move(gameContainer)) {
    const auto& requested = game::StartLevel::requested();
    // Without a request or a stage nothing is set up, and the container stays as it was given.
    if (!requested || !gameContainer_->stage()) return;
    game::Config::stage = std::static_pointer_cast<rt::Stage>(gameContainer_->stage()->shared_from_this());
    game::Config::GameMc = gameContainer_;
    game::loadLevelFiles();
    game::ScoreManage::resetRun();
    game::LifeValue::instance().reset();

    auto& screens = game::LevelScreens::instance();
    screens.pauseMenu = [this] { return overlay([] { game::Config::pauseState = false; }); };
    screens.youLostMenu = [this] {
        // Score and lives carry over to the retry; only the life-over overlay resets them.
        return overlay([this] { replaceScreens(game::Config::CurrGateId, game::Config::CurrLevelId); });
    };
    screens.levelWinMenu = [this] {
        return overlay([this] {
            int gate = game::Config::CurrGateId, level = game::Config::CurrLevelId + 1;
            // Past a gate's last level, play goes to level 1 of the next gate, and after the last
            // gate back to the first.
            if (level > game::MapData::lastLevelIdInCurrGate()) {
                gate = gate + 1 > game::MapData::lastGateId() ? game::MapData::firstGateId() : gate + 1;
                level = 1;
            }
            replaceScreens(gate, level);
        });
    };
    screens.lifeOverMenu = [this] {
        return overlay([this] {
            game::ScoreManage::resetRun();
            game::LifeValue::instance().reset();
            replaceScreens(game::Config::CurrGateId, game::Config::CurrLevelId);
        });
    };
    startLevel(requested->gate, requested->level);
}

GameStub::~GameStub() {
    // The factories capture `this`, so they must not outlive it.
    game::LevelScreens::instance() = {};
}

void GameStub::startLevel(int gate, int level) {
    // The ids are set first because the updates below read the level from Config.
    game::Config::CurrGateId = gate;
    game::Config::CurrLevelId = level;
    game::MapData::instance().updateMapData();
    game::Strategy::instance().updateConfig();
    game::SpeedMotor::instance().open();
    game::BallFactory::instance().updateColors();
    gameContainer_->addChild(framework::AbstractGeneralView::create<game::LevelInGame>());
}

void GameStub::replaceScreens(int gate, int level) {
    // "NOTICED_DEL" tears down the live level screen; what is left (a frozen one, the overlays) goes.
    game::LabelEvent notice(game::LabelEvent::NOTICED_DEL);
    gameContainer_->dispatchEvent(notice);
    gameContainer_->removeChildren();
    pressListeners_.clear();
    game::Config::pauseState = false;
    startLevel(gate, level);
}

std::shared_ptr<rt::DisplayObject> GameStub::overlay(std::function<void()> onPress) {
    auto cover = std::make_shared<rt::Sprite>();
    cover->graphics().beginFill(0x000000, 0.55);
    cover->graphics().drawRect(0, 0, 700, 510);
    cover->graphics().endFill();
    // A weak pointer, so the cover's own listener does not keep the cover alive.
    std::weak_ptr<rt::Sprite> weak = cover;
    pressListeners_.emplace_back([weak, onPress = std::move(onPress)](rt::Event& event) {
        event.stopImmediatePropagation();
        auto self = weak.lock();
        if (!self) return;
        // The cover goes before onPress runs, since onPress may rebuild the container; `self`
        // keeps it alive until the listener returns.
        if (self->parent()) self->parent()->removeChild(self.get());
        onPress();
    });
    cover->addEventListener(rt::MouseEvent::MOUSE_DOWN, pressListeners_.back());
    return cover;
}

}  // namespace app
