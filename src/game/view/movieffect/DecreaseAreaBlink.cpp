/*
 * Shows one warning blink at its cursor's point; remove only detaches the clip, which this object
 * goes on holding.
 */
#include "game/view/movieffect/DecreaseAreaBlink.hpp"

#include "framework/utils/Attach.hpp"

namespace game {

DecreaseAreaBlink::DecreaseAreaBlink(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen)
    : _pmc(levelScreen), _blink(framework::Attach::getClip("BlinkBall2")) {
    if (levelScreen) levelScreen->addChild(_blink);
}

void DecreaseAreaBlink::setPos(double position) {
    _blink->play();
    // The cursor has to move before its x and y are read for the clip.
    _car.setDistance(position);
    _blink->setX(_car.x);
    _blink->setY(_car.y);
}

void DecreaseAreaBlink::remove() {
    if (_blink->parent()) _blink->parent()->removeChild(_blink.get());
}

}  // namespace game
