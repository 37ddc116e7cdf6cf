/*
 * Carries a train of blinks along a rail, with the velocity kept as the gap between _currPos and
 * _prevPos. initPos closes the gap, go widens it, and run moves by it and leaves it unchanged.
 * Blink i stands i diameters ahead of _currPos.
 */
#include "game/view/movieffect/DecreaseAreaGroup.hpp"

#include "game/main/Config.hpp"
#include "game/model/RailMap.hpp"

namespace game {

DecreaseAreaGroup::DecreaseAreaGroup(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen,
                                     std::shared_ptr<RailMap> rail)
    : _pmc(levelScreen), _layer(levelScreen), _railMap(std::move(rail)) {}

void DecreaseAreaGroup::push(std::shared_ptr<DecreaseAreaBlink> blink) {
    _decreaseAreaBlinkArr.push(std::move(blink));
}

void DecreaseAreaGroup::initPos(double position) {
    _currPos = position;
    _prevPos = position;
}

void DecreaseAreaGroup::go(double speed) {
    _prevPos -= speed;
}

void DecreaseAreaGroup::run() {
    const double velocity = _currPos - _prevPos;
    _prevPos = _currPos;
    _currPos += velocity;
    if (!_railMap) return;
    const auto length = double(_railMap->mapDataArr().size());
    const double d = 2 * Config::Ball_Radius;
    // Counting down keeps the indices still to be visited valid after a removal; when blink 7 of
    // eight goes, blinks 0 to 6 keep their places.
    for (int i = _decreaseAreaBlinkArr.length(); i-- > 0;) {
        auto blink = _decreaseAreaBlinkArr[i];
        // With length 500 and a radius of 16, a blink at 483 is placed once more and one at 484 is
        // dropped.
        if (blink->pos() + Config::Ball_Radius >= length) {
            blink->remove();
            _decreaseAreaBlinkArr.removeByIndex(i);
            continue;
        }
        blink->setPos(_currPos + double(i) * d);
        _layer.place(blink->blink(), blink->car(), *_railMap);
    }
}

void DecreaseAreaGroup::remove() {
    for (const auto& blink : _decreaseAreaBlinkArr) blink->remove();
    _decreaseAreaBlinkArr.clear();
}

void DecreaseAreaGroup::destroy() {
    remove();
    _railMap.reset();
}

}  // namespace game
