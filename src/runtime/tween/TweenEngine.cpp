/*
 * Advances the current world's top-level animations once per tween stage of the frame pump, and
 * ends them on request. An animation enters roots_ stamped with the clock; each tick adds the time
 * since that stamp to its own elapsed time, renders it there and finishes it when the render
 * reports the end. The weak list running_ is separate and serves only to settle which tween keeps
 * a property of a shared target. Ticking and ending walk a copy of roots_, because completions may
 * change it, and drop the ended animations afterwards.
 */
#include "runtime/tween/TweenEngine.hpp"

#include <algorithm>

#include "runtime/base/FramePump.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/time/World.hpp"
#include "runtime/tween/Timeline.hpp"
#include "runtime/tween/Tween.hpp"

namespace rt {

TweenEngine::TweenEngine() = default;

TweenEngine& TweenEngine::instance() {
    // One engine per world: a new runtime starts with no tween of an earlier one.
    static const bool pumped = [] {
        // Registered once per process, so the work looks the engine up on every pass. find() makes
        // none, so a world that never used tweens stays without an engine.
        setPumpWork(PumpStage::Tweens, {[] {
                                            if (auto* engine = World::current().find<TweenEngine>())
                                                engine->tick();
                                        },
                                        nullptr});
        return true;
    }();
    (void)pumped;
    World& world = World::current();
    if (auto* engine = world.find<TweenEngine>()) return *engine;
    // The constructor is private, which rules out std::make_unique here.
    return world.put(std::unique_ptr<TweenEngine>(new TweenEngine()));
}

double TweenEngine::clockMs() {
    return Runtime::exists() ? Runtime::current().now() : 0.0;
}

void TweenEngine::add(const std::shared_ptr<Animation>& animation) {
    attachFramePump();
    // The stamp makes the first tick count from now: added at 1000 ms and ticked at 1016, the
    // animation advances by 16.
    animation->lastUpdateMs_ = clockMs();
    roots_.push_back(animation);
}

void TweenEngine::tick() {
    const double now = clockMs();
    // Animations made by completions during this pass wait for the next frame.
    const auto snapshot = roots_;
    for (const auto& animation : snapshot) {
        // The snapshot can still hold an animation that an earlier one's completion has just
        // ended.
        if (!animation->isActive() || animation->paused_) continue;
        animation->elapsedMs_ += now - animation->lastUpdateMs_;
        animation->lastUpdateMs_ = now;
        // Rendering may itself end the animation, so it is tested again before finish().
        if (animation->renderAt(animation->elapsedMs_) && animation->isActive()) animation->finish();
    }
    compact();
}

void TweenEngine::pauseAll() {
    for (const auto& animation : roots_) {
        if (animation->isActive()) animation->pause();
    }
}

void TweenEngine::resumeAll() {
    for (const auto& animation : roots_) {
        if (animation->isActive()) animation->resume();
    }
}

void TweenEngine::end(std::vector<std::shared_ptr<Animation>> animations, bool complete) {
    for (const auto& animation : animations) {
        if (!animation->isActive()) continue;
        if (complete) {
            animation->complete();
        } else {
            animation->kill();
        }
    }
    compact();
}

void TweenEngine::killAll(bool complete) {
    end(roots_, complete);
}

void TweenEngine::killTweensOf(const DisplayObject* target, bool complete) {
    // A tween without a target holds a null pointer too, so a null argument would match every one
    // of them.
    if (target == nullptr) return;
    std::vector<std::shared_ptr<Animation>> matches;
    for (const auto& animation : roots_) {
        if (auto tween = std::dynamic_pointer_cast<Tween>(animation)) {
            if (tween->target_.get() == target) matches.push_back(tween);
        } else if (auto timeline = std::dynamic_pointer_cast<Timeline>(animation)) {
            for (const auto& child : timeline->children_) {
                // Only the matching child is ended; the timeline and its other children go on.
                if (child.tween->target_.get() == target) matches.push_back(child.tween);
            }
        }
    }
    end(std::move(matches), complete);
}

void TweenEngine::reset() {
    for (const auto& animation : roots_) animation->kill();
    roots_.clear();
    running_.clear();
}

void TweenEngine::begin(const std::shared_ptr<Tween>& tween) {
    if (!tween->target_) return;
    for (const auto& weak : running_) {
        auto other = weak.lock();
        if (!other || other == tween || !other->isActive() || other->target_ != tween->target_) continue;
        // A paused tween keeps its properties even when a new one begins on the same target.
        if (other->effectivelyPaused()) continue;
        other->overwrite(*tween);
    }
    // Done after the loop, since erasing inside it would invalidate its iterators; tweens that
    // overwrite() has just killed go as well.
    std::erase_if(running_, [](const std::weak_ptr<Tween>& w) {
        auto t = w.lock();
        return !t || !t->isActive();
    });
    running_.push_back(tween);
}

std::size_t TweenEngine::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& a) { return a->isActive(); }));
}

void TweenEngine::compact() {
    std::erase_if(roots_, [](const std::shared_ptr<Animation>& a) { return !a->isActive(); });
}

}  // namespace rt
