#pragma once

#include <string_view>

#include "portal/Version.hpp"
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

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
