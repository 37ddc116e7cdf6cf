#include "runtime/tween/Animation.hpp"

#include "runtime/tween/TweenEngine.hpp"

namespace rt {

void Animation::pause() {
    if (paused_) return;
    // Time since the last frame is not counted: the animation stays as the last frame showed it.
    paused_ = true;
}

void Animation::resume() {
    if (!paused_) return;
    paused_ = false;
    lastUpdateMs_ = TweenEngine::clockMs();
}

void Animation::kill() {
    killed_ = true;
}

void Animation::finish() {
    if (!isActive()) return;
    finished_ = true;
    fireCompletion();
}

bool Animation::effectivelyPaused() const {
    if (paused_) return true;
    auto parent = parent_.lock();
    return parent && parent->effectivelyPaused();
}

}  // namespace rt
