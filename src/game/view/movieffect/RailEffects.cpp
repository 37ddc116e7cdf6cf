/*
 * Runs two rows of blinks along one rail, the intro comet and the warning train, and tests how
 * near the front ball is to the rail's end. The comet gains at most one blink per go() until its
 * number is reached, and is given up once it has run off. The train is driven from outside in
 * separate steps: set its start, add blinks, move it, then ask whether it is over, which readies
 * the count for the next one. The rail manager and the view are held weakly, so the steps that
 * need the manager check that it is still there.
 */
#include "game/view/movieffect/RailEffects.hpp"

#include "game/control/ingamelogic/RailManage.hpp"
#include "game/evt/LabelEvent.hpp"
#include "game/main/Config.hpp"
#include "game/view/level/LevelInGame.hpp"

namespace game {
namespace {

/// The front ball of the rail's frontmost group, or null.
BallPtr frontBall(const RailManage& rail) {
    const auto& groups = *rail.groups();
    if (groups.empty()) return nullptr;
    const GroupPtr& front = groups[groups.length() - 1];
    return front ? front->getBall(front->groupLength() - 1) : nullptr;
}

// The flag is set only once the clip is found, so a pit that does not exist yet is tried again on
// the next call.
void startPulse(const std::weak_ptr<rt::MovieClip>& clip, bool& started) {
    if (started) return;
    auto hole = clip.lock();
    if (!hole) return;
    started = true;
    hole->gotoAndPlay(1);
}

}  // namespace

RailEffects::RailEffects(const std::shared_ptr<RailManage>& railManage)
    : _railManage(railManage), _view(railManage->view()), _railMap(railManage->railMap()) {
    _blinkGroup = std::make_shared<BlinkGroup>(_view.lock(), _railMap);
    _decreaseAreaGroup = std::make_shared<DecreaseAreaGroup>(_view.lock(), _railMap);
}

void RailEffects::go() {
    if (!_blinkGroup || !_railMap) return;
    auto view = _view.lock();
    if (_blinkGroup->ranOff()) {
        // The member is emptied before the event goes out, so a listener that calls go() again
        // returns at once and the event is sent a single time.
        auto comet = std::move(_blinkGroup);
        comet->destroy();
        if (view) {
            LabelEvent ran(LabelEvent::UPDATE_BLINK_RAILMANAGE_INDEX);
            view->dispatchEvent(ran);
        }
        return;
    }
    if (_blinkNum < int(BlinkGroup::NUM)) {
        auto blink = std::make_shared<Blink>(view, _blinkNum++);
        _railMap->addCar(blink->car());
        blink->setPos(0);
        _blinkGroup->push(blink);
    }
    _blinkGroup->go(Config::BlinkSpeed);
    _blinkGroup->run();
}

void RailEffects::pauseBlink() {
    if (_blinkGroup) _blinkGroup->pauseHandle();
}

bool RailEffects::checkDownArea() {
    auto rail = _railManage.lock();
    if (!rail || !_railMap) return false;
    BallPtr ball = frontBall(*rail);
    if (!ball) return false;
    // Converted before the subtraction, so an empty map gives -1 instead of wrapping round. With
    // 1000 entries the last index is 999, and a ball at 950 is 49 away.
    const auto last = double(_railMap->mapDataArr().size()) - 1;
    if (!(last - ball->pos() < Config::DownAreaBallNum * 2 * Config::Ball_Radius)) return false;
    startPulse(LevelInGame::hole, _holeopening);
    startPulse(LevelInGame::hole2, _hole2opening);
    return true;
}

void RailEffects::initDecreaseArea() {
    auto rail = _railManage.lock();
    BallPtr ball = rail ? frontBall(*rail) : nullptr;
    if (!ball) {
        // A full count makes goDecreaseArea() return early until the count is set back.
        removeDecreaseArea(TRAIN_BLINKS);
        return;
    }
    // The blink count is not touched here; it must already be below the limit for the train to get
    // blinks.
    _decreaseAreaGroup->initPos(ball->pos());
    _decreaseAreaGroup->go(TRAIN_SPEED);
}

void RailEffects::goDecreaseArea() {
    if (_decreaseAreaBlinkNum >= TRAIN_BLINKS || !_railMap) return;
    auto blink = std::make_shared<DecreaseAreaBlink>(_view.lock());
    ++_decreaseAreaBlinkNum;
    _railMap->addCar(blink->car());
    _decreaseAreaGroup->push(blink);
}

void RailEffects::playDecreaseArea() {
    _decreaseAreaGroup->run();
}

bool RailEffects::checkMovieOver() {
    if (!_decreaseAreaGroup->checkMovieOver()) return false;
    _decreaseAreaBlinkNum = 0;
    return true;
}

void RailEffects::removeDecreaseArea(int count) {
    _decreaseAreaBlinkNum = count;
    _decreaseAreaGroup->remove();
}

void RailEffects::destroyDecreaseArea() {
    _decreaseAreaGroup->destroy();
}

void RailEffects::destroy() {
    // This flag is static, so clearing it affects the comets of every rail.
    BlinkGroup::_soundFlag = false;
    if (_blinkGroup) {
        auto comet = std::move(_blinkGroup);
        comet->destroy();
    }
}

}  // namespace game
