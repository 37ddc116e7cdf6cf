/*
 * Plays tweens back to back by giving each child a fixed start time and rendering it at the time
 * since then. Only the timeline is added to the engine here; its children point back to it through
 * a weak parent link. Completions run in the middle of the render walk and may change the
 * timeline, so the walk checks its state again after each child.
 */
#include "runtime/tween/Timeline.hpp"

#include "runtime/events/Event.hpp"
#include "runtime/tween/TweenEngine.hpp"

namespace rt {

Timeline::Timeline(Vars vars) : Animation(std::move(vars.onComplete)) {
    paused_ = vars.paused;
}

std::shared_ptr<Timeline> Timeline::create(Vars vars) {
    auto timeline = std::make_shared<Timeline>(std::move(vars));
    TweenEngine::instance().add(timeline);
    return timeline;
}

Tween::Ptr Timeline::append(Tween::Ptr tween) {
    tween->inTimeline_ = true;
    tween->parent_ = std::static_pointer_cast<Animation>(shared_from_this());
    // The start is the total before this tween joins the list: after a tween of 1 s and one of 0.5
    // s with a 0.2 s delay, the next starts at 1700 ms.
    children_.push_back(Child{tween, totalMs()});
    return tween;
}

Tween::Ptr Timeline::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    return append(std::make_shared<Tween>(target, seconds, std::move(vars), Tween::Mode::To));
}

Tween::Ptr Timeline::from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    return append(std::make_shared<Tween>(target, seconds, std::move(vars), Tween::Mode::From));
}

Tween::Ptr Timeline::by(const std::shared_ptr<DisplayObject>& target, double seconds, TweenVars vars) {
    return append(std::make_shared<Tween>(target, seconds, std::move(vars), Tween::Mode::By));
}

Tween::Ptr Timeline::delay(double seconds, std::function<void()> onComplete) {
    return append(std::make_shared<Tween>(nullptr, seconds, TweenVars{.onComplete = std::move(onComplete)},
                                          Tween::Mode::To));
}

double Timeline::totalMs() const {
    if (children_.empty()) return 0;
    const auto& last = children_.back();
    return last.startMs + last.tween->totalMs();
}

bool Timeline::renderAt(double localMs) {
    const std::uint64_t generation = generation_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Copied because a completion may append to or clear the list, which would leave a
        // reference dangling; the copy also keeps the tween alive.
        const Child child = children_[i];
        if (localMs + kTimeSlackMs < child.startMs) break;
        if (!child.tween->isActive()) continue;
        // One frame can pass several children: at 1200 ms a first tween of 1000 ms is rendered at
        // 1000 and finished, then the second is rendered at 200.
        const bool ended = child.tween->renderAt(std::min(localMs - child.startMs, child.tween->totalMs()));
        if (ended && child.tween->isActive()) child.tween->finish();
        // A completion may have killed, completed or cleared this timeline.
        if (!isActive() || generation != generation_) return false;
    }
    return localMs + kTimeSlackMs >= totalMs();
}

void Timeline::clear() {
    for (const auto& child : children_) child.tween->kill();
    children_.clear();
    ++generation_;
}

void Timeline::kill() {
    Animation::kill();
    for (const auto& child : children_) child.tween->kill();
}

void Timeline::complete() {
    if (!isActive()) return;
    auto keep = shared_from_this();
    elapsedMs_ = totalMs();
    renderAt(totalMs());
    if (isActive()) finish();
}

void Timeline::fireCompletion() {
    // The base drops its own hold when it returns, and the callback may have released the last
    // other owner before the event is sent.
    auto keep = shared_from_this();
    Animation::fireCompletion();
    Event event(Event::COMPLETE);
    dispatchEvent(event);
}

}  // namespace rt
