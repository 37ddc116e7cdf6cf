/*
 * Moves a row of blinks along a rail without storing a velocity: it is the gap between _currPos
 * and _prevPos. push shifts both and leaves the gap alone, go widens it, and run turns it into
 * movement damped by FRICTION.
 */
#include "game/view/movieffect/BlinkGroup.hpp"

#include "framework/toolutil/SoundsManager.hpp"
#include "game/main/Config.hpp"
#include "game/model/RailMap.hpp"

namespace game {

BlinkGroup::BlinkGroup(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen,
                       std::shared_ptr<RailMap> rail)
    : _layer(levelScreen), _railMap(std::move(rail)) {}

void BlinkGroup::push(std::shared_ptr<Blink> blink) {
    _blinkArr.push(std::move(blink));
    const double d = 2 * Config::Ball_Radius;
    // With a radius of 16, twelve pushes from 0 put the tail at -384 and blink 11 at -32.
    _currPos -= d;
    _prevPos -= d;
}

void BlinkGroup::go(double speed) {
    if (!_soundFlag) {
        _soundFlag = true;
        framework::toolutil::SoundsManager::instance().playSound("sound_circle_sound", 1);
    }
    _prevPos -= speed;
}

void BlinkGroup::run() {
    const double velocity = _currPos - _prevPos;
    // The damped step becomes the next gap: at a FRICTION of 0.5, velocity 4 moves the row by 2,
    // and the next frame reads 2.
    _prevPos = _currPos;
    _currPos += velocity * Config::FRICTION;
    if (!_railMap) return;
    const double d = 2 * Config::Ball_Radius;
    for (int i = 0; i < _blinkArr.length(); ++i) {
        Blink& blink = *_blinkArr[i];
        blink.setPos(_currPos + double(i) * d);
        _layer.place(blink.blinkMc(), blink.car(), *_railMap);
    }
}

double BlinkGroup::distance() const {
    if (_blinkArr.length() == 0) return _currPos;
    return _blinkArr[0]->distance() + Config::Ball_Radius;
}

bool BlinkGroup::ranOff() const {
    if (!_railMap) return true;
    const auto length = double(_railMap->mapDataArr().size());
    if (distance() >= length) return true;
    // On a rail of length 100 with a radius of 0.5, the clamped tail stops at 99 and distance() at
    // 99.5, so the test above would fail.
    return _blinkArr.length() > 0 && _blinkArr[0]->distance() >= length - 1;
}

void BlinkGroup::pauseHandle() {
    for (const auto& blink : _blinkArr) blink->pause();
}

void BlinkGroup::destroy() {
    for (int i = _blinkArr.length(); i-- > 0;) _blinkArr[i]->destroy();
    _blinkArr.clear();
    _railMap.reset();
}

}  // namespace game
