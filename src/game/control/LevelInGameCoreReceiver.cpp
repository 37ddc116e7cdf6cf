/*
 * Takes a level through intro, play and outcome, with a few latching flags and counters deciding
 * what each frame does. init has to come first, since it builds the rails and effects that update
 * and execute walk; update then plays the intro, and execute runs the play frames. Events raised
 * on the view move the state on: they advance the intro, start the failure and count finished win
 * sequences. The gates read that state each frame and send each outcome as a key event on the
 * stage.
 */
#include "game/control/LevelInGameCoreReceiver.hpp"

#include <string>

#include "framework/Trace.hpp"
#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/GC.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/ScoreManage.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/evt/LevelInFailEvent.hpp"
#include "game/evt/RailColorBallsEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/BallFactory.hpp"
#include "game/model/MapData.hpp"
#include "game/model/SpeedMotor.hpp"
#include "game/view/level/LevelInGame.hpp"
#include "game/view/level/ShooterDevice.hpp"
#include "game/view/level/TunnelBall.hpp"
#include "game/view/movieffect/DecreaseAreaMovie.hpp"
#include "game/view/movieffect/RailEffects.hpp"
#include "game/view/movieffect/ScoreBar.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/Event.hpp"

namespace game {
namespace {

// Drive speed of a failed level, set when the failure arrives and again on each failing frame.
constexpr double kFailSpeed = 8;

framework::toolutil::SoundsManager& sounds() {
    return framework::toolutil::SoundsManager::instance();
}

}  // namespace

// The two speeds are read once here, so later changes to the configuration do not reach this
// level. The listeners capture a bare this, which is why they must be removed before the object
// goes.
LevelInGameCoreReceiver::LevelInGameCoreReceiver()
    : MoveSpeed(SpeedMotor::instance().configMoveSpeed()), DownAreaSpeed(Config::DownAreaSpeed) {
    _onWinMovieOver = rt::Listener([this](rt::Event& e) { railWinMovieOver(e); });
    _onFail = rt::Listener([this](rt::Event& e) { levelInFailOver(e); });
    _onBlinkIndex = rt::Listener([this](rt::Event& e) { updateRailManageIndex(e); });
    _onPause = rt::Listener([this](rt::Event& e) { handlePause(e); });
}

// Removes only the listeners; the rails, effects and score bar are torn down by destroy, which the
// owner has to call itself.
LevelInGameCoreReceiver::~LevelInGameCoreReceiver() {
    removeListeners();
}

void LevelInGameCoreReceiver::init(const std::shared_ptr<LevelInGame>& view) {
    using framework::EventManager;
    _view = view;
    EventManager::addEventListener(view, LabelEvent::RAIL_WIN_MOVIE_OVER, _onWinMovieOver, true);
    EventManager::addEventListener(view, LevelInFailEvent::LevelInFail_Event, _onFail, true);
    EventManager::addEventListener(view, LabelEvent::UPDATE_BLINK_RAILMANAGE_INDEX, _onBlinkIndex, true);
    EventManager::addEventListener(Config::GameMc.lock(), LabelEvent::Pause_Event, _onPause, true);

    // This hook is shared by all rail managers and is assigned before the loop creates any of
    // them.
    RailManage::makeTunnelBall = &TunnelBall::makeFor;
    RailList& rails = MapData::instance().currLevelRails();
    for (int i = 0; i < rails.length(); ++i) {
        auto rail = RailManage::create(view, rails[i], unsigned(i));
        _railManagers.push(rail);
        // Pushed in step with the managers, so one index finds a rail and its effects in both
        // lists.
        _railEffects.push(std::make_shared<RailEffects>(rail));
    }

    // Stays null when the banner or its scoreMax clip is absent or of another type; the score bar
    // is still made.
    std::shared_ptr<rt::MovieClip> bar;
    if (auto banner =
            std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view->getChildByName("menuBanner")))
        bar = std::dynamic_pointer_cast<rt::MovieClip>(banner->getChildByName("scoreMax"));
    _scoreBar = std::make_shared<ScoreBar>(bar, _railManagers);
    _decreaseAreaMovie = std::make_shared<DecreaseAreaMovie>(_railEffects);
}

void LevelInGameCoreReceiver::update(const std::shared_ptr<LevelInGame>& view) {
    if (_introOver) return;
    if (_railManageIndex < _railEffects.length()) _railEffects[_railManageIndex]->go();
    // go may raise the event that advances the index, so the index is tested again and the intro
    // can end in the same call. A level without rails ends it at once.
    if (_railManageIndex < _railEffects.length()) return;
    // Set before the dispatch, so a listener that calls update again finds nothing left to do.
    _introOver = true;
    framework::EventManager::removeEventListener(Config::GameMc.lock(), std::string(LabelEvent::Pause_Event),
                                                 _onPause);
    LabelEvent complete(LabelEvent::BLINK_COMPLETE);
    view->dispatchEvent(complete);
}

// The rails move first, so both gates judge the positions of this frame. The score bar steps last,
// so what its step changes reaches the gates on the next frame.
void LevelInGameCoreReceiver::execute(const std::shared_ptr<LevelInGame>& /*view*/) {
    railManageRun();
    gateFail();
    gateWin();
    checkAllRailColorBalls();
    scoreBarRun();
}

void LevelInGameCoreReceiver::railManageRun() {
    bool danger = false;
    // A rail's run may end the level and with it this controller's list; walk a copy.
    const auto rails = _railManagers;
    const auto effects = _railEffects;
    for (int i = 0; i < rails.length(); ++i) {
        // Once one rail reports danger, the checks of the later rails are skipped, though each
        // rail still runs.
        if (!danger) danger = effects[i]->checkDownArea();
        rails[i]->run();
    }
    // init makes the warning after the score bar, so past this test the bar, used unchecked below,
    // exists as well.
    if (!_decreaseAreaMovie) return;
    // The cases are ranked: failure outweighs a decreasing bar, which outweighs danger. Speed is
    // set anew each frame, so the failure flag, raised while the rails ran, already counts here.
    if (_levelInFailOver) {
        _decreaseAreaMovie->removeAll();
        SpeedMotor::instance().setSpeed(kFailSpeed);
        // Latched so that the sounds are stopped and the fast one started once; otherwise it would
        // restart on each failing frame.
        if (!_soundfastFlag) {
            _soundfastFlag = true;
            sounds().stopAllSound();
            sounds().playSound("sound_ballfast_sound", 1);
        }
    } else if (_scoreBar->intoDecrease()) {
        // This branch sets no speed, so the motor keeps what it was last given.
        _decreaseAreaMovie->removeAll();
    } else if (danger) {
        _decreaseAreaMovie->init();
        _decreaseAreaMovie->run();
        SpeedMotor::instance().setSpeed(DownAreaSpeed);
    } else {
        _decreaseAreaMovie->removeAll();
        SpeedMotor::instance().setSpeed(MoveSpeed);
    }
}

void LevelInGameCoreReceiver::levelInFailOver(rt::Event& event) {
    event.stopImmediatePropagation();
    for (const auto& rail : _railManagers) rail->arriveScoreBar();
    // Dropping the listener makes the first failure the only one handled, even if another rail
    // fails later.
    framework::EventManager::removeEventListener(_view.lock(),
                                                 std::string(LevelInFailEvent::LevelInFail_Event), _onFail);
    if (auto view = _view.lock())
        if (auto shooter = view->shooter()) shooter->enable(false);
    SpeedMotor::instance().setSpeed(kFailSpeed);
    _levelInFailOver = true;
}

// Called each frame after a failure, it keeps clearing the rails until none has a group left, and
// only then settles the outcome.
void LevelInGameCoreReceiver::gateFail() {
    if (!_levelInFailOver || _outcomeSent) return;
    bool empty = true;
    for (const auto& rail : _railManagers) {
        rail->railFailOverRun();
        rail->propClear();
        if (rail->groupLength() > 0) empty = false;
    }
    if (!empty) return;
    // Set before any key goes out, because handling the key may lead back here and a life must be
    // taken only once.
    _outcomeSent = true;
    auto& lives = LifeValueManage::instance();
    // The count is read before failLevel runs, so 1 means the last life is being lost: 2 sends
    // F11, while 1 submits the score and sends F10.
    if (lives.lifeVal() > 1) {
        framework::Trace("--------过关失败[You Lost]-------");
        sounds().stopSound("sound_ballfast_sound");
        lives.failLevel();
        framework::GC::clear();
        sendKey(Config::KeyDown_F11);
        return;
    }
    framework::Trace("--------过关失败[UiOVer]-------");
    const std::string score = ScoreManage::instance().totalScore();
    portal::Award_HighScore::instance().submitScore(portal::Award_HighScore::scoreOf(score));
    framework::Trace("highSocre死掉，上传分数", score);
    sounds().stopSound("sound_ballfast_sound");
    lives.failLevel();
    sendKey(Config::KeyDown_F10);
}

void LevelInGameCoreReceiver::gateWin() {
    if (_levelInFailOver || !_scoreBar || !_scoreBar->arrive()) return;
    // A rail without groups is not enough, since more balls may still be due; each rail must also
    // have brought in its full number.
    for (const auto& rail : _railManagers)
        if (rail->groupLength() > 0 || int(rail->numInitFirstBall()) < Config::Ball_TotalNum) return;
    if (!_alikePauseState && _overMovieStat == 0) {
        _alikePauseState = true;
        sendKey(Config::KeyDown_F9);
    }
    // Win sequences play one rail at a time. With two rails, rail 0 runs until its event raises
    // the count to 1, then rail 1 runs until the count is 2 and F5 is sent.
    if (_overMovieStat < unsigned(_railManagers.length()))
        _railManagers[int(_overMovieStat)]->railWinOverRun();
}

void LevelInGameCoreReceiver::railWinMovieOver(rt::Event& /*event*/) {
    ++_overMovieStat;
    // Testing for equality sends the key once; a further event would push the count past the
    // number of rails.
    if (_overMovieStat == unsigned(_railManagers.length())) sendKey(Config::KeyDown_F5);
}

void LevelInGameCoreReceiver::updateRailManageIndex(rt::Event& /*event*/) {
    ++_railManageIndex;
}

void LevelInGameCoreReceiver::handlePause(rt::Event& /*event*/) {
    for (const auto& rail : _railEffects) rail->pauseBlink();
}

// One list goes through the groups of all rails, so the event describes the whole level. It is
// sent on each play frame once the bar has arrived, and is empty when no groups remain.
void LevelInGameCoreReceiver::checkAllRailColorBalls() {
    if (!_scoreBar || !_scoreBar->arrive()) return;
    framework::ArrayList<std::string> colors;
    for (const auto& rail : _railManagers)
        for (int g = 0; g < rail->groupLength(); ++g) rail->getBallColorInGroup(g, colors);
    RailColorBallsEvent event(RailColorBallsEvent::CheckRailColorBalls, std::move(colors));
    BallFactory::instance().dispatcher().dispatchEvent(event);
}

void LevelInGameCoreReceiver::scoreBarRun() {
    if (!_levelInFailOver && _scoreBar) _scoreBar->run();
}

// Runs from destroy and again from the destructor, so the removals have to cope with listeners
// already gone, as _onFail is after a failure and _onPause after the intro.
void LevelInGameCoreReceiver::removeListeners() {
    using framework::EventManager;
    if (auto view = _view.lock()) {
        EventManager::removeEventListener(view, std::string(LabelEvent::RAIL_WIN_MOVIE_OVER),
                                          _onWinMovieOver);
        EventManager::removeEventListener(view, std::string(LevelInFailEvent::LevelInFail_Event), _onFail);
        EventManager::removeEventListener(view, std::string(LabelEvent::UPDATE_BLINK_RAILMANAGE_INDEX),
                                          _onBlinkIndex);
    }
    EventManager::removeEventListener(Config::GameMc.lock(), std::string(LabelEvent::Pause_Event), _onPause);
}

void LevelInGameCoreReceiver::destroy(const std::shared_ptr<LevelInGame>& /*view*/) {
    if (_railManagers.empty()) return;
    removeListeners();
    if (_scoreBar) _scoreBar->destroy();
    // The copy keeps the managers alive and the loop steady if a teardown step calls back into
    // this object.
    const auto rails = _railManagers;
    for (int i = 0; i < rails.length(); ++i) {
        rails[i]->destroy();
        _railEffects[i]->destroy();
    }
    // The empty list is what turns a second destroy into a no-op.
    _railManagers.clear();
    if (_decreaseAreaMovie) _decreaseAreaMovie->destroy();
    _railEffects.clear();
}

void LevelInGameCoreReceiver::sendKey(unsigned keyCode) {
    auto stage = Config::stage.lock();
    // Without a stage the key is dropped and not sent again, since the callers have already set
    // their flags.
    if (!stage) return;
    rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN);
    key.keyCode = keyCode;
    stage->dispatchEvent(key);
}

}  // namespace game
