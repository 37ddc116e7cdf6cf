#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace rt {

struct BroadcastEntry;

/// Keeps listeners per event type and phase and sends events to them.
///
/// Order: higher priority first, equal priorities in registration order. One registration per
/// (type, listener, phase): registering again changes nothing and keeps the first priority. A weak
/// registration holds the handle weakly and ends when its owner drops the handle. During a dispatch a
/// listener removed is not called afterwards and one added is not called before the next dispatch.
///
/// Display objects override `propagationParent` so that events run the capture, target and bubble
/// phases over the display tree.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    /// A dispatcher composed into another object: events it sends name `target` as their target.
    explicit EventDispatcher(EventDispatcher* target) : designatedTarget_(target) {}
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(const std::string& type, const Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);

    /// Sends `event` through its phases; answers false when a listener prevented its default action.
    bool dispatchEvent(Event& event);
    /// Sends `event` to this object's own listeners only, as its target, with no capture or bubble phase:
    /// how frame and activation events are broadcast.
    bool dispatchEventAtTarget(Event& event);

    /// Whether this object itself has a listener for `type` (any phase).
    [[nodiscard]] bool hasEventListener(const std::string& type) const;
    /// Whether this object or an ancestor would hear an event of `type` sent here.
    [[nodiscard]] bool willTrigger(const std::string& type) const;

    /// Expires when this object is destroyed. Unlike a weak pointer to the object it exists from the
    /// start of construction, so code running in a constructor can hand out references that know when
    /// the object has gone.
    [[nodiscard]] std::weak_ptr<const void> aliveToken() const;

  protected:
    /// The next object up the propagation path (a display object's parent); none by default.
    [[nodiscard]] virtual EventDispatcher* propagationParent() const { return nullptr; }
    /// Called after a registration of `type` was added or removed on this object.
    virtual void listenersChanged(const std::string& /*type*/) {}

    /// Runs this object's own listeners for the event's current phase (used by the dispatch loop).
    /// Answers false when the object was destroyed by one of them.
    bool invokeListeners(Event& event, bool capturePhase);

    /// What keeps this object alive while an event runs through it (a display object: itself).
    [[nodiscard]] virtual std::shared_ptr<const void> lifeline() const { return nullptr; }

    /// Lives on the stack of code that calls out to listeners and tells it afterwards whether the
    /// object was destroyed meanwhile (a listener may drop the last reference to its dispatcher).
    class DestructionGuard {
      public:
        explicit DestructionGuard(EventDispatcher& owner);
        ~DestructionGuard();
        DestructionGuard(const DestructionGuard&) = delete;
        DestructionGuard& operator=(const DestructionGuard&) = delete;
        [[nodiscard]] bool destroyed() const { return owner_ == nullptr; }

      private:
        friend class EventDispatcher;
        EventDispatcher* owner_;
        DestructionGuard* previous_;
    };

  private:
    friend class Broadcast;
    void registrationsChanged(const std::string& type);
    void pruneExpired();
    class DispatchScope;  // saves and restores an event's state around one dispatch
    struct Registration {
        std::string type;
        Listener strong;                         // empty for a weak registration
        std::weak_ptr<Listener::Function> weak;  // always set; identity for matching
        const void* identity = nullptr;
        bool useCapture = false;
        int priority = 0;
        std::uint64_t order = 0;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Registration>> registrations_;  // sorted by priority desc, then order
    EventDispatcher* designatedTarget_ = nullptr;
    std::uint64_t nextOrder_ = 0;
    DestructionGuard* guards_ = nullptr;                             // innermost first
    std::vector<std::shared_ptr<BroadcastEntry>> broadcastEntries_;  // see Broadcast
    mutable std::shared_ptr<const char> alive_;  // made on first request, dies with the object
};

}  // namespace rt
