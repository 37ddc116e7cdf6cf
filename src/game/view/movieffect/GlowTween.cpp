/*
 * Pulses a clip by adding a colour offset and later subtracting the same amount, which preserves
 * other changes made to its colour transform meanwhile.
 */
#include "game/view/movieffect/GlowTween.hpp"

namespace game {

void GlowTween::run() {
    ++_count;
    if (_count % 4 != 0) return;
    // Bright from count 4, back at 8: a full pulse takes eight frames.
    shift(_brighten ? -BRIGHTEN : BRIGHTEN);
    _brighten = !_brighten;
}

void GlowTween::destroy() {
    if (_brighten) shift(-BRIGHTEN);
    _brighten = false;
    _target.reset();
}

void GlowTween::shift(double amount) {
    auto target = _target.lock();
    if (!target) return;
    rt::ColorTransform ct = target->colorTransform();
    ct.redOffset += amount;
    ct.greenOffset += amount;
    target->setColorTransform(ct);
}

}  // namespace game
