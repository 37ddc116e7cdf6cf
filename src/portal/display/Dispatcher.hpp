#pragma once

#include "runtime/events/EventDispatcher.hpp"

namespace portal {

/// The language signal: every live widget shows the current row again when it is sent.
class Dispatcher {
  public:
    Dispatcher() = delete;

    static constexpr const char* LANGUAGE_CHANGED = "languageChanged";

    [[nodiscard]] static rt::EventDispatcher& dispatcher();
    /// Sends the signal.
    static void langChanged();
};

}  // namespace portal
