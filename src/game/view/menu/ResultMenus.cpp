/*
 * Builds the screens for pause, lost life, game over, won level and finished game, and decides
 * what follows them. construct() finds the controls in the clip and attaches listeners; a click,
 * key or timer tick records its choice through linkBtnChangeUI(), and nextUIScene() compares that
 * record with the screen's own buttons to send the level events and add the next screen. destroy()
 * takes the input listeners off and ends with the base class's tear-down. Lives, score and the
 * current level sit in shared objects, so the order of resets, events and new screens matters.
 */
#include "game/view/menu/ResultMenus.hpp"

#include <algorithm>

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "framework/utils/GC.hpp"
#include "framework/view/Global.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/TimerManage.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/MapData.hpp"
#include "game/utils/ExtButton.hpp"
#include "game/utils/IconManage.hpp"
#include "game/view/menu/MainMenu.hpp"
#include "game/view/menu/ScreenFlow.hpp"
#include "portal/Admobad.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "portal/corvelSystemTool/GoogleEvent.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"

namespace game {

using framework::EventManager;
using framework::Global;
using Sounds = framework::toolutil::SoundsManager;

namespace {

// Turns the raw dispatcher of an event into an owning pointer that can be compared with the button
// members. Null, or a dispatcher that is not a display object, gives null.
std::shared_ptr<rt::DisplayObject> asObject(rt::EventDispatcher* dispatcher) {
    auto* object = dynamic_cast<rt::DisplayObject*>(dispatcher);
    return object ? object->shared_from_this() : nullptr;
}

// One listener serves all the controls passed in, so a handler with several buttons tells them
// apart by the event's currentTarget.
void listenForClicks(std::initializer_list<std::shared_ptr<rt::DisplayObject>> controls,
                     const rt::Listener& listener) {
    for (const auto& control : controls)
        EventManager::addEventListener(control, rt::MouseEvent::CLICK, listener, true);
}

// Needs the listener that was given to listenForClicks(), which is why the screens keep it as a
// member.
void stopListening(std::initializer_list<std::shared_ptr<rt::DisplayObject>> controls,
                   const rt::Listener& listener) {
    for (const auto& control : controls)
        EventManager::removeEventListener(control, std::string(rt::MouseEvent::CLICK), listener);
}

}  // namespace

// ---- pause

void PauseMenu::construct() {
    ui_ = framework::Attach::getClip("UI_PauseMenu");
    newGame_ = childNamed(*ui_, "btn_newgame");
    continue_ = childNamed(*ui_, "btn_continue");
    howToPlay_ = childNamed(*ui_, "btn_howtoplay");
    for (const auto& control : {newGame_, continue_, howToPlay_}) takeEventsWhole(control);
    IconManage::instance().init(childNamed<ExtButton>(*ui_, "btn_music"),
                                childNamed<ExtButton>(*ui_, "btn_sound"));
    addChild(ui_);

    auto self = std::static_pointer_cast<PauseMenu>(shared_from_this());
    arrival_ = rt::bindListener(self, &PauseMenu::arrived);
    // The menu is not on the stage while it is being built, so the pause event waits for
    // arrived().
    EventManager::addEventListener(self, rt::Event::ADDED_TO_STAGE, arrival_, true);
    // Paired with pauseEnd() in destroy().
    TimerManage::instance().pauseBegin();
    click_ = rt::bindListener(self, &PauseMenu::clicked);
    listenForClicks({newGame_, continue_, howToPlay_}, click_);

    RailManage::_soundFlag2 = false;  // the rolling sound starts again after the pause
    buttons_.add(newGame_, continue_);
    AudioBtnManage::instace().init(buttons_);
    Sounds::instance().stopAllSound();
    Global::pause2howtoplay = false;
}

void PauseMenu::arrived(rt::Event& /*event*/) {
    // Taken off first, so that the pause event goes out once, even if the menu is later added to
    // the stage again.
    EventManager::removeEventListener(shared_from_this(), std::string(rt::Event::ADDED_TO_STAGE), arrival_);
    ScreenFlow::send(*this, LabelEvent::Pause_Event, true);
}

void PauseMenu::clicked(rt::Event& event) {
    auto target = asObject(event.currentTarget());
    if (target && target == continue_) {
        portal::Admobad::setVisibility(false);
        _justDeleteMe = true;
        // The clicked button leaves with the menu, so the keyboard focus goes back to the stage.
        if (auto* stage = this->stage()) stage->setFocus(stage->shared_from_this());
        linkBtnChangeUI(framework::LinkTarget{target});
    } else if (target && target == howToPlay_) {
        // No link is recorded on this path, so the pause menu stays where it is and the
        // instructions page is added above it in the same container. The flags are set before that
        // page is created.
        Global::preScn = 2;
        Global::pause2howtoplay = true;
        Global::howtoplay2pause = false;
        if (auto* container = parent()) container->addChild(create<UIHowToPlay>());
    } else if (target) {
        // Of the three controls listened to, only newGame_ is left here.
        linkBtnChangeUI(framework::LinkTarget{target});
    }
}

void PauseMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (isTarget(linkBtnChangeUI(), continue_)) return;  // the level goes on
    if (isTarget(linkBtnChangeUI(), newGame_)) {
        ScreenFlow::send(*container, LabelEvent::NOTICED_DEL, true);
        ScreenFlow::send(*container, LabelEvent::PLAY_AGAIN, true);
        container->addChild(create<MainMenu>());
        return;
    }
    rt::logRaw(std::string(ScreenFlow::DEFAULT_TARGET) + " " + ScreenFlow::textOf(linkBtnChangeUI()));
}

// Both ways out, continue and new game, rely on this to end the pause begun in construct() and to
// clear the pause flag.
void PauseMenu::destroy() {
    TimerManage::instance().pauseEnd();
    Config::pauseState = false;
    IconManage::instance().destroy();
    stopListening({newGame_, continue_, howToPlay_}, click_);
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

// ---- life lost

YouLostMenu::YouLostMenu(Token token) : AbstractGeneralView((framework::GC::clear(), token)) {}

void YouLostMenu::construct() {
    Sounds::instance().fadeInMusic("sound_tevrin_lose", 1);
    ui_ = framework::Attach::getClip("UI_YouLost");
    addChild(ui_);
    ui_->gotoAndStop(ui_->totalFrames());
    // The lives really left (the level controller has already taken the lost one).
    if (auto lives = std::dynamic_pointer_cast<rt::MovieClip>(ui_->getChildByName("mc_lives")))
        lives->gotoAndStop(std::clamp(LifeValueManage::instance().lifeVal(), 0, lives->totalFrames() - 1) +
                           1);
    finish_ =
        rt::bindListener(std::static_pointer_cast<YouLostMenu>(shared_from_this()), &YouLostMenu::finish);
    timer_.addEventListener(rt::TimerEvent::TIMER, finish_);
    timer_.start();
    // A click on the clip and the first timer tick share one handler, so the screen goes on by
    // itself if the player does nothing.
    EventManager::addEventListener(ui_, rt::MouseEvent::CLICK, finish_, true);
}

void YouLostMenu::finish(rt::Event& /*event*/) {
    // Stopped first, so that no further tick records the link again after a click.
    timer_.stop();
    const double frameRate = stage() ? stage()->frameRate() : 30;
    // The link is a number here, not a button: at 30 frames a second it is 210. nextUIScene()
    // checks only that it holds a number and does not use the value.
    linkBtnChangeUI(7 * frameRate);
}

void YouLostMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    const auto* number = std::get_if<double>(&linkBtnChangeUI());
    if (!number) {
        rt::logRaw("========");
        return;
    }
    // RESET is sent before the new level screen is added, so the new screen is not there yet when
    // it goes out.
    ScreenFlow::send(*container, LabelEvent::RESET, true);
    ScreenFlow::addLevelScreen(container);
}

void YouLostMenu::destroy() {
    // A tick after the screen is gone must find nothing to act on.
    timer_.stop();
    timer_.removeEventListener(rt::TimerEvent::TIMER, finish_);
    EventManager::removeEventListener(ui_, std::string(rt::MouseEvent::CLICK), finish_);
    AbstractGeneralView::destroy();
}

// ---- life over

void LifeOverMenu::construct() {
    Sounds::instance().fadeInMusic("sound_tevrin_lose", 1);
    ui_ = framework::Attach::getSprite("UI_LifeOver");
    ui_->setName("lifeOverUI");
    playAgain_ = childNamed(*ui_, "btn_playagain");
    mainMenu_ = childNamed(*ui_, "btn_mainmenu");
    takeEventsWhole(playAgain_);
    takeEventsWhole(mainMenu_);
    ScoreManage::instance().init(childNamed<rt::TextField>(*ui_, "txt_score"));
    addChild(ui_);
    click_ =
        rt::bindListener(std::static_pointer_cast<LifeOverMenu>(shared_from_this()), &LifeOverMenu::clicked);
    listenForClicks({playAgain_, mainMenu_}, click_);
    // The more-games button gets the button sounds but is not in the click list above, so
    // clicked() never receives it.
    buttons_.add(playAgain_, mainMenu_, childNamed(*ui_, "btn_moregames"));
    AudioBtnManage::instace().init(buttons_);
    controller_.init(*this);
}

void LifeOverMenu::clicked(rt::Event& event) {
    linkBtnChangeUI(framework::LinkTarget{asObject(event.currentTarget())});
}

void LifeOverMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (isTarget(linkBtnChangeUI(), playAgain_)) {
        ScreenFlow::send(*container, LabelEvent::LIFE_OVER_TRY_AGAIN, true);
        // Lives and score are renewed before the level screen is added, so it is not built from
        // the values of the finished run. The main-menu branch leaves them alone, because Play on
        // that menu starts with a fresh score and three lives.
        LifeValueManage::instance().resetLifeVal();
        ScoreManage::instance().resetScoreVal();
        ScreenFlow::addLevelScreen(container);
    } else if (isTarget(linkBtnChangeUI(), mainMenu_)) {
        container->addChild(create<MainMenu>());
    } else {
        rt::logRaw(std::string(ScreenFlow::DEFAULT_TARGET) + " " + ScreenFlow::textOf(linkBtnChangeUI()));
    }
}

void LifeOverMenu::destroy() {
    // The controller and the listeners go while the buttons are still there; the base tear-down
    // comes last.
    controller_.destroy(*this);
    stopListening({playAgain_, mainMenu_}, click_);
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

// ---- level won

void LevelWinMenu::construct() {
    Sounds::instance().fadeInMusic("sound_tevrin_win", 1);
    ui_ = framework::Attach::getClip("UI_LevelWinMenu");
    ui_->setName("levelWinMenu");
    ok_ = childNamed(*ui_, "btn_ok");
    takeEventsWhole(ok_);
    addChild(ui_);
    auto self = std::static_pointer_cast<LevelWinMenu>(shared_from_this());
    click_ = rt::bindListener(self, &LevelWinMenu::clicked);
    listenForClicks({ok_}, click_);
    key_ = rt::bindListener(self, &LevelWinMenu::keyDown);
    // The screen has no stage of its own yet while it is being built, so the shared one is used.
    // keySource_ remembers that stage, so that the listener is later removed from the one it was
    // added to.
    if (auto stage = Config::stage.lock()) {
        EventManager::addEventListener(stage, rt::KeyboardEvent::KEY_DOWN, key_, true);
        keySource_ = stage;
    }
    buttons_.add(ok_);
    AudioBtnManage::instace().init(buttons_);
    controller_.init(*this);
}

// The event need not be looked at, since ok_ is the only control with this listener.
void LevelWinMenu::clicked(rt::Event& /*event*/) {
    linkBtnChangeUI(framework::LinkTarget{ok_});
}

void LevelWinMenu::keyDown(rt::Event& event) {
    // Key code 32 is the space bar, which does the same as the OK button.
    if (rt::eventAs<rt::KeyboardEvent>(event).keyCode != 32) return;
    // Removed before the link is recorded, so a held key that repeats cannot record it twice.
    // destroy() covers the case where the button was clicked instead.
    if (auto source = keySource_.lock())
        EventManager::removeEventListener(source, std::string(rt::KeyboardEvent::KEY_DOWN), key_);
    linkBtnChangeUI(framework::LinkTarget{ok_});
}

void LevelWinMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    // Any other link adds no screen and leaves the current level as it was.
    if (!isTarget(linkBtnChangeUI(), ok_)) {
        rt::logRaw(ScreenFlow::UNKNOWN_TARGET);
        return;
    }
    // Asked before the event moves the current level on.
    const bool last = Config::CurrGateId == MapData::lastGateId() &&
                      Config::CurrLevelId == MapData::lastLevelIdInCurrGate();
    ScreenFlow::send(*container, LabelEvent::NEXT_LEVEL, true);
    // Both comparisons must hold. If the last gate were 5, the last level of gate 4 would still
    // lead to another level screen.
    if (last)
        container->addChild(create<OverMenu>());
    else
        ScreenFlow::addLevelScreen(container);
}

void LevelWinMenu::destroy() {
    controller_.destroy(*this);
    stopListening({ok_}, click_);
    if (auto source = keySource_.lock())
        EventManager::removeEventListener(source, std::string(rt::KeyboardEvent::KEY_DOWN), key_);
    // Ends the music that construct() faded in, so it does not run on into the next screen.
    Sounds::instance().stopMusic();
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

// ---- game complete

void OverMenu::construct() {
    portal::GoogleEvent::instance().gaTrackEvent("finish the game", true);
    Sounds::instance().fadeInMusic("sound_tevrin_menu");
    ui_ = framework::Attach::getClip("UI_OVER");
    mainMenu_ = childNamed(*ui_, "btn_mainmenu");
    takeEventsWhole(mainMenu_);
    // One text serves the field, the submitted score and the log line, so the three agree.
    const std::string total = ScoreManage::instance().totalScore();
    if (auto field = childNamed<rt::TextField>(*ui_, "txt_total")) field->setText(total);
    // Submitted while the screen is being built, so the score goes out without any click, and even
    // when the clip has no total field.
    portal::Award_HighScore::instance().submitScore(portal::Award_HighScore::scoreOf(total));
    rt::logRaw("highSocre===全部打通，上传分数====== " + total);
    addChild(ui_);
    click_ = rt::bindListener(std::static_pointer_cast<OverMenu>(shared_from_this()), &OverMenu::clicked);
    listenForClicks({mainMenu_}, click_);
    buttons_.add(mainMenu_, childNamed(*ui_, "btn_moregames"));
    AudioBtnManage::instace().init(buttons_);
    controller_.init(*this);
}

void OverMenu::clicked(rt::Event& /*event*/) {
    // mainMenu_ is the only control listened to, so the link is known without the event.
    linkBtnChangeUI(framework::LinkTarget{mainMenu_});
}

void OverMenu::nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (isTarget(linkBtnChangeUI(), mainMenu_))
        container->addChild(create<MainMenu>());
    else
        rt::logRaw(ScreenFlow::UNKNOWN_TARGET);
}

void OverMenu::destroy() {
    controller_.destroy(*this);
    // The menu music started in construct() stops here, before a following screen's own music can
    // be affected by a later tear-down step.
    Sounds::instance().stopMusic();
    stopListening({mainMenu_}, click_);
    AudioBtnManage::instace().destroy(buttons_);
    AbstractGeneralView::destroy();
}

}  // namespace game
