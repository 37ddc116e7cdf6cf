/*
 * Keeps each dispatcher's listener registrations in calling order and sends events through them,
 * along a chain of parents or to one object alone. Adding, removing and expiry all end in
 * registrationsChanged, which keeps the broadcast subscriptions in step with the listeners that
 * are left. A dispatch saves the event's state, fixes its path, then has invokeListeners run a
 * copy of the matching registrations on each object in turn. Listeners may change the
 * registrations, send the event again or destroy the dispatcher, so the removed flag,
 * DispatchScope and DestructionGuard carry those changes back to the loops still running.
 */
#include "runtime/events/EventDispatcher.hpp"

#include <algorithm>

#include "runtime/events/Broadcast.hpp"

namespace rt {

EventDispatcher::DestructionGuard::DestructionGuard(EventDispatcher& owner)
    : owner_(&owner), previous_(owner.guards_) {
    // Guards form a linked list through the stack frames, innermost first, so nested dispatches on
    // one object each have their own.
    owner.guards_ = this;
}

EventDispatcher::DestructionGuard::~DestructionGuard() {
    // After the owner is destroyed there is no list head left to restore, and writing to it would
    // touch freed memory.
    if (owner_) owner_->guards_ = previous_;
}

EventDispatcher::~EventDispatcher() {
    // Every guard in the chain is told, not just the innermost, because each outer dispatch on
    // this object must stop too.
    for (DestructionGuard* g = guards_; g; g = g->previous_) g->owner_ = nullptr;
    if (!broadcastEntries_.empty()) Broadcast::unsubscribeAll(this);
}

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener, bool useCapture,
                                       int priority, bool useWeakReference) {
    if (!listener) return;
    for (const auto& r : registrations_) {
        // A repeat keeps the first registration whole, including whether it is weak: adding a weak
        // listener again as a strong one leaves it weak. An expired one does not count as a
        // repeat.
        if (r->type == type && r->useCapture == useCapture && r->identity == listener.identity() &&
            !r->weak.expired())
            return;
    }
    auto reg = std::make_shared<Registration>();
    reg->type = type;
    if (!useWeakReference) reg->strong = listener;
    reg->weak = listener.weak();
    reg->identity = listener.identity();
    reg->useCapture = useCapture;
    reg->priority = priority;
    reg->order = nextOrder_++;
    // Inserting before the first lower priority puts equals after the ones already there. With
    // priorities 5, 0, 0 a new 3 lands second and a new 0 lands last.
    auto pos = std::find_if(registrations_.begin(), registrations_.end(),
                            [priority](const auto& r) { return r->priority < priority; });
    registrations_.insert(pos, std::move(reg));
    registrationsChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener,
                                          bool useCapture) {
    auto it = std::find_if(registrations_.begin(), registrations_.end(), [&](const auto& r) {
        return r->type == type && r->useCapture == useCapture && r->identity == listener.identity() &&
               !r->weak.expired();
    });
    if (it == registrations_.end()) return;
    (*it)->removed = true;
    // Erasing does not reach a dispatch already under way, which walks its own copy of the
    // pointers; the flag set above is what makes it skip this listener.
    registrations_.erase(it);
    registrationsChanged(type);
}

void EventDispatcher::registrationsChanged(const std::string& type) {
    // The subscription is worked out afresh from the listeners left, so one call serves adding,
    // removing and expiry, and removing one of two listeners keeps it.
    if (Broadcast::isBroadcastType(type) && type != Event::ENTER_FRAME) {
        // Activation events reach every dispatcher that listens; the frame event only display
        // objects, which subscribe in listenersChanged.
        if (hasEventListener(type))
            Broadcast::subscribe(type, this);
        else
            Broadcast::unsubscribe(type, this);
    }
    listenersChanged(type);
}

void EventDispatcher::pruneExpired() {
    // Types are gathered first because registrationsChanged calls a virtual hook, which must not
    // run while erase_if is moving elements. A type is announced once per expired registration.
    std::vector<std::string> types;
    std::erase_if(registrations_, [&](const auto& r) {
        if (r->strong || !r->weak.expired()) return false;
        r->removed = true;
        types.push_back(r->type);
        return true;
    });
    for (const auto& t : types) registrationsChanged(t);
}

bool EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
    // The copy keeps iteration valid when a listener adds or removes registrations, and leaves
    // those added meanwhile for a later dispatch.
    std::vector<std::shared_ptr<Registration>> matching;
    for (const auto& r : registrations_)
        if (r->useCapture == capturePhase && r->type == event.type()) matching.push_back(r);
    if (matching.empty()) return true;

    event.currentTarget_ = designatedTarget_ ? designatedTarget_ : this;
    event.currentTargetChanged();
    DestructionGuard guard(*this);
    bool sawExpired = false;
    for (const auto& r : matching) {
        if (r->removed) continue;
        // Held for the call, so a listener that removes itself (or drops its handle) runs to its end.
        std::shared_ptr<Listener::Function> fn = r->strong ? r->strong.shared() : r->weak.lock();
        // A weak handle whose owner let go is only noted here; pruning waits until the loop has
        // ended.
        if (!fn) {
            sawExpired = true;
            continue;
        }
        if (*fn) (*fn)(event);
        // This test must come right after the call: once the object is gone, only locals such as
        // `matching` and `guard` may be used.
        if (guard.destroyed()) return false;
        if (event.stoppedImmediate_) break;
    }
    if (sawExpired) pruneExpired();
    return !guard.destroyed();
}

// Sets an event up for a dispatch from `target` and, when the scope ends (also when a listener throws),
// puts back the state of an outer dispatch that sent it again from one of its own listeners.
class EventDispatcher::DispatchScope {
  public:
    // A phase other than None means the event is already being dispatched. The old state is copied
    // before the body clears the stop flags, so a stop in the outer dispatch does not silence the
    // inner one.
    DispatchScope(Event& event, EventDispatcher* target)
        : event_(event),
          nested_(event.phase_ != EventPhase::None),
          saved_{event.target_, event.currentTarget_, event.phase_, event.stopped_, event.stoppedImmediate_} {
        event.stopped_ = event.stoppedImmediate_ = false;
        event.target_ = target;
    }
    ~DispatchScope() {
        if (nested_) {
            event_.target_ = saved_.target;
            event_.currentTarget_ = saved_.currentTarget;
            event_.phase_ = saved_.phase;
            event_.stopped_ = saved_.stopped;
            event_.stoppedImmediate_ = saved_.stoppedImmediate;
        } else {
            // The target stays set after an outermost dispatch, so the sender can still read it.
            event_.currentTarget_ = nullptr;
            event_.phase_ = EventPhase::None;
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

  private:
    struct Saved {
        EventDispatcher* target;
        EventDispatcher* currentTarget;
        EventPhase phase;
        bool stopped, stoppedImmediate;
    };
    Event& event_;
    bool nested_;
    Saved saved_;
};

bool EventDispatcher::dispatchEvent(Event& event) {
    DispatchScope scope(event, designatedTarget_ ? designatedTarget_ : this);

    // The path is fixed before any listener runs, so moving an object in the tree meanwhile does
    // not alter the route. For a leaf in B inside A it is {B, A}: capture visits A, B and bubbling
    // B, A.
    std::vector<EventDispatcher*> path;  // ancestors, nearest first
    std::vector<std::shared_ptr<const void>> keep{lifeline()};
    for (EventDispatcher* p = propagationParent(); p; p = p->propagationParent()) {
        path.push_back(p);
        keep.push_back(p->lifeline());
    }

    event.phase_ = EventPhase::Capturing;
    // stopped_ is tested between objects, so the remaining listeners of the current object still
    // run.
    for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it)
        (*it)->invokeListeners(event, true);

    if (!event.stopped_) {
        event.phase_ = EventPhase::AtTarget;
        // Passing false means capture listeners registered on the target itself are not called.
        invokeListeners(event, false);
    }

    if (event.bubbles_) {
        event.phase_ = EventPhase::Bubbling;
        for (auto it = path.begin(); it != path.end() && !event.stopped_; ++it)
            (*it)->invokeListeners(event, false);
    }
    return !event.defaultPrevented_;
}

bool EventDispatcher::dispatchEventAtTarget(Event& event) {
    DispatchScope scope(event, designatedTarget_ ? designatedTarget_ : this);
    auto keep = lifeline();
    event.phase_ = EventPhase::AtTarget;
    invokeListeners(event, false);
    return !event.defaultPrevented_;
}

// Expired weak registrations are passed over even before they are pruned.
bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const auto& r) { return r->type == type && (r->strong || !r->weak.expired()); });
}

std::weak_ptr<const void> EventDispatcher::aliveToken() const {
    // Only alive_ owns the character, whose value is not used; the tokens handed out expire with
    // this member.
    if (!alive_) alive_ = std::make_shared<const char>('\0');
    return alive_;
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    // Phases and bubbling are not considered, so an ancestor's listener counts even for an event
    // that would not bubble to it.
    for (const EventDispatcher* d = this; d; d = d->propagationParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

}  // namespace rt
