#pragma once

#include <string>

#include "runtime/events/EventDispatcher.hpp"

namespace rt {

/// The objects that hear broadcast events (the frame event, activate and deactivate): every dispatcher
/// with a listener for the type, wherever it is, in the order in which it first registered for it.
/// A dispatcher that loses its last listener for a type leaves the list; registering again puts it last.
/// The lists belong to the current world (see World): a dispatcher subscribed in one run is not heard
/// in the next unless it registers there again.
class Broadcast {
  public:
    [[nodiscard]] static bool isBroadcastType(const std::string& type);

    static void subscribe(const std::string& type, EventDispatcher* dispatcher);
    static void unsubscribe(const std::string& type, EventDispatcher* dispatcher);
    static void unsubscribeAll(EventDispatcher* dispatcher);

    /// Sends a fresh event of `type` to every subscriber at the time of the call, each as its target.
    /// Subscribers destroyed or unsubscribed meanwhile are skipped.
    static void send(const std::string& type);

    /// Number of current subscribers (tests, inspector).
    [[nodiscard]] static std::size_t count(const std::string& type);
};

}  // namespace rt
