/*
 * Shows one blink on a rail: setPos moves the cursor and copies its point to the clip, until
 * destroy gives the clip up and setPos and pause do nothing.
 */
#include "game/view/movieffect/Blink.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "framework/utils/Attach.hpp"

namespace game {

Blink::Blink(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen, int index)
    : _pmc(levelScreen), _index(index), _blinkMc(framework::Attach::getClip("BlinkBall2")) {
    // Dividing by 12.0 keeps the fraction: index 6 gives 0.9.
    const double scale = index / 12.0 * 1.8;
    _blinkMc->setScaleX(scale);
    _blinkMc->setScaleY(scale);
    if (levelScreen) levelScreen->addChild(_blinkMc);
}

void Blink::setPos(double position) {
    if (!_blinkMc) return;
    _blinkMc->play();
    _car.setDistance(position);
    _blinkMc->setX(_car.x);
    _blinkMc->setY(_car.y);
}

void Blink::pause() {
    if (_blinkMc) _blinkMc->stop();
}

void Blink::destroy() {
    if (!_blinkMc) return;
    // Moving the pointer out leaves _blinkMc null, so a second call returns at the check above.
    auto clip = std::move(_blinkMc);
    clip->stop();
    if (clip->parent()) clip->parent()->removeChild(clip.get());
    framework::EventManager::destory(clip);
}

}  // namespace game
