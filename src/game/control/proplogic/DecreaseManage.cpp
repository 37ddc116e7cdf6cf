/*
 * Slows the drive for a limited time when a clear takes a marked ball. Once armed, `run` marks one
 * ball; `decreaseHandle` looks for that state among the cleared balls, lowers the speed of the
 * shared `SpeedMotor` and starts a delay, whose end calls `restoreSpeed`.
 */
#include "game/control/proplogic/DecreaseManage.hpp"

#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/proplogic/PropMark.hpp"
#include "game/evt/BombAndDecreaseEvent.hpp"
#include "game/main/Config.hpp"
#include "game/model/SpeedMotor.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {

DecreaseManage::DecreaseManage(std::weak_ptr<RailManage> railManage,
                               std::shared_ptr<framework::ArrayList<GroupPtr>> groups,
                               std::weak_ptr<rt::DisplayObjectContainer> mc)
    : _groups(std::move(groups)), _mc(std::move(mc)), _railManage(std::move(railManage)) {}

void DecreaseManage::destroy() {
    rt::Tween::killAll(true);
    // Completing the tweens may already have run `restoreSpeed`, which empties the member; a
    // slow-down still held is ended here.
    if (_tweenSequence) restoreSpeed();
    _groups.reset();
}

void DecreaseManage::run() {
    if (!_bootState) return;
    // The arming is spent even when no ball gets marked.
    _bootState = false;
    if (!_groups) return;
    // The manager keeps no mark: each ball's sequence ends it by itself.
    if (BallPtr ball = pickMarkBall(*_groups))
        (void)PropMark::start(ball, std::nullopt, 20, Config::DecreaseLiveTime, Ball::Decrease_State);
}

void DecreaseManage::decreaseHandle(rt::Event& event) {
    SpeedMotor& motor = SpeedMotor::instance();
    // Read on every event, even one that slows nothing, because `restoreSpeed` sets this value
    // later.
    _commonSpeed = motor.configMoveSpeed();
    auto* clear = dynamic_cast<BombAndDecreaseEvent*>(&event);
    if (!clear) return;
    bool slowDown = false;
    for (const BallPtr& ball : clear->explodeBalls()) {
        if (ball && ball->state() == Ball::Decrease_State) {
            slowDown = true;
            break;
        }
    }
    if (!slowDown) return;

    if (_tweenSequence) restoreSpeed();  // the running one ends now
    // The manager owns the sequence, so a shared pointer in its callback would form an ownership
    // cycle.
    std::weak_ptr<DecreaseManage> self = weak_from_this();
    _tweenSequence = rt::Timeline::create({.onComplete = [self] {
        if (auto manager = self.lock()) manager->restoreSpeed();
    }});
    _tweenSequence->delay(Config::DecreaseTime);
    motor.setSpeed(_commonSpeed * Config::DecreaseSpeedStep);
    motor.close();
    framework::toolutil::SoundsManager::instance().playSound("sound_decreasespeed_sound", 1);
}

void DecreaseManage::restoreSpeed() {
    // Moving empties the member first, so a later call skips the sequence, while the local keeps
    // it alive during its own completion callback.
    if (auto delay = std::move(_tweenSequence)) {
        delay->clear();
        delay->kill();
    }
    SpeedMotor& motor = SpeedMotor::instance();
    motor.open();
    motor.setSpeed(_commonSpeed);
}

}  // namespace game
