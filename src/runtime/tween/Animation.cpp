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
    onComplete_ = nullptr;  // it can never run now, and may hold what owns this animation
}

void Animation::finish() {
    if (!isActive()) return;
    finished_ = true;
    fireCompletion();
}

void Animation::fireCompletion() {
    // The engine lets go of a finished animation; the callback may be what keeps its captures alive.
    auto keep = shared_from_this();
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

bool Animation::effectivelyPaused() const {
    if (paused_) return true;
    auto parent = parent_.lock();
    return parent && parent->effectivelyPaused();
}

}  // namespace rt
