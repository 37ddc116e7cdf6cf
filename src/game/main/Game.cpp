#include "game/main/Game.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "framework/view/AbstractGeneralView.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/main/StartLevel.hpp"
#include "game/main/Strategy.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/MapData.hpp"
#include "game/utils/AchiState.hpp"
#include "game/utils/Data.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/level/LevelScreens.hpp"
#include "game/view/menu/MainMenu.hpp"
#include "game/view/menu/ResultMenus.hpp"
#include "game/view/menu/ScreenFlow.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "portal/corvelSystemTool/GoogleEvent.hpp"
#include "runtime/display/Stage.hpp"

namespace game {

using framework::AbstractGeneralView;
using framework::EventManager;

void Game::connectScreens() {
    // The level screen and the menus lead to each other; each side learns here how to make the other.
    ScreenFlow::newLevelScreen = [] { return AbstractGeneralView::create<LevelInGame>(); };
    auto& screens = LevelScreens::instance();
    screens.pauseMenu = [] { return AbstractGeneralView::create<PauseMenu>(); };
    screens.youLostMenu = [] { return AbstractGeneralView::create<YouLostMenu>(); };
    screens.levelWinMenu = [] { return AbstractGeneralView::create<LevelWinMenu>(); };
    screens.lifeOverMenu = [] { return AbstractGeneralView::create<LifeOverMenu>(); };
    screens.overMenu = [] { return AbstractGeneralView::create<OverMenu>(); };
}

Game::Game(std::shared_ptr<rt::Sprite> gameContainer) : container_(std::move(gameContainer)) {
    if (!ScreenFlow::newLevelScreen) connectScreens();  // unless a test put in a level screen of its own
    const auto& requested = StartLevel::requested();
    if (!requested) container_->addChild(AbstractGeneralView::create<MainMenu>());
    auto* stage = container_->stage();
    Config::stage = stage ? std::static_pointer_cast<rt::Stage>(stage->shared_from_this()) : nullptr;
    Config::GameMc = container_;
    Config::ShooterX = (stage ? stage->stageWidth() : 700) / 2.0;
    Config::ShooterY = (stage ? stage->stageHeight() : 510) / 2.0;
    loadLevelFiles();
    Config::CurrGateId = MapData::firstGateId();
    Config::CurrLevelId = MapData::firstLevelIdInCurrGate();
    Strategy::instance().updateConfig();
    MapData::instance().updateMapData();

    // Plain handles: the game outlives every screen, and is gone only with the program.
    next_ = rt::Listener([this](rt::Event& e) { nextLevel(e); });
    again_ = rt::Listener([this](rt::Event& e) { playAgain(e); });
    reset_ = rt::Listener([this](rt::Event& e) { reload(e); });
    tryAgain_ = reset_;
    EventManager::addEventListener(container_, LabelEvent::NEXT_LEVEL, next_, true);
    EventManager::addEventListener(container_, LabelEvent::PLAY_AGAIN, again_, true);
    EventManager::addEventListener(container_, LabelEvent::RESET, reset_, true);
    EventManager::addEventListener(container_, LabelEvent::LIFE_OVER_TRY_AGAIN, tryAgain_, true);

    // A level asked for on the command line is played at once; the menus take over from its end.
    if (requested) {
        // No map opens first, so the saved progress is loaded here: wins and best times of this run
        // are kept as in any other.
        Data::init();
        Config::CurrGateId = requested->gate;
        Config::CurrLevelId = requested->level;
        reloadLevel();
        ScreenFlow::addLevelScreen(container_);
    }
}

Game::~Game() {
    // The handlers capture this, so they are unhooked with the same handles before the object goes
    // away.
    EventManager::removeEventListener(container_, std::string(LabelEvent::NEXT_LEVEL), next_);
    EventManager::removeEventListener(container_, std::string(LabelEvent::PLAY_AGAIN), again_);
    EventManager::removeEventListener(container_, std::string(LabelEvent::RESET), reset_);
    EventManager::removeEventListener(container_, std::string(LabelEvent::LIFE_OVER_TRY_AGAIN), tryAgain_);
}

void Game::reloadLevel() {
    MapData::instance().updateMapData();
    Strategy::instance().updateConfig();
    // Must follow updateConfig: the colours are split from Config::BallClass, which that call has
    // just rewritten.
    BallFactory::instance().updateColors();
}

void Game::reload(rt::Event& /*event*/) {
    reloadLevel();
}

void Game::playAgain(rt::Event& /*event*/) {
    // Gate before level, because the level lookup goes by the current gate.
    Config::CurrGateId = MapData::firstGateId();
    Config::CurrLevelId = MapData::firstLevelIdInCurrGate();
    reloadLevel();
}

void Game::nextLevel(rt::Event& /*event*/) {
    // The end of the progression: the ids stay where they are, nothing is reloaded and the record
    // is not touched. The flag keeps award5 from being submitted again while it is set.
    if (Config::CurrGateId == 12 && Config::CurrLevelId == 4) {
        portal::GoogleEvent::instance().gaTrackEvent("finish level 6-4", true);
        auto& state = AchiState::instance();
        if (!state.achi5) {
            portal::Award_HighScore::instance().submitAchievement("award5");
            state.achi5 = true;
        }
        return;
    }
    ++Config::CurrLevelId;
    // Past a gate's last level, play moves to the first level of the next gate, say from the end
    // of gate 3 to the start of gate 4; after the last gate it wraps to the first. Stepping by one
    // relies on consecutive ids.
    if (Config::CurrLevelId > MapData::lastLevelIdInCurrGate()) {
        ++Config::CurrGateId;
        if (Config::CurrGateId > MapData::lastGateId()) Config::CurrGateId = MapData::firstGateId();
        Config::CurrLevelId = MapData::firstLevelIdInCurrGate();
    }
    // The record keeps the furthest level reached; replaying an earlier one never lowers it.
    if (auto& record = Data::userProfile) {
        const auto gate = static_cast<std::uint32_t>(Config::CurrGateId);
        const auto level = static_cast<std::uint32_t>(Config::CurrLevelId);
        // The gate outweighs the level: a record of 2-1 gives way to 2-2 or 3-1, but not to 1-4.
        if (gate > record->currGateId || (gate == record->currGateId && level > record->currLevelId)) {
            record->currGateId = gate;
            record->currLevelId = level;
        }
        if (AchiState::instance().saveCookie) Data::saveUserProfile();
    }
    reloadLevel();
}

}  // namespace game
