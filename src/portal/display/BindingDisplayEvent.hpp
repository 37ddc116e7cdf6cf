/*
 * Carries the sending widget and its type string to listeners on the manager, so that one listener
 * can follow different widgets and tell them apart.
 */
#pragma once

#include <string>
#include <string_view>

#include "portal/Version.hpp"
#include "runtime/events/Event.hpp"

namespace portal {

// A forward declaration is enough for a stored pointer and spares this header the widget's full
// definition; code that uses the widget must include it.
class AbstractBindingDisplay;

/// A widget's life-cycle event, sent on `BindingDisplayManager::Instance()`.
class BindingDisplayEvent : public rt::Event {
  public:
    // A widget that enters and leaves the stage sends these four in the order they are declared
    // here.
    static constexpr const char* BINDING_DISPLAY_INIT = "BINDING_DISPLAY_INIT";
    static constexpr const char* BINDING_DISPLAY_ADDED_TO_STAGE = "BINDING_DISPLAY_ADDED_TO_STAGE";
    static constexpr const char* BINDING_DISPLAY_REMOVE_TO_STAGE = "BINDING_DISPLAY_REMOVE_TO_STAGE";
    static constexpr const char* BINDING_DISPLAY_DEL_EVENT = "BINDING_DISPLAY_DEL_EVENT";

    BindingDisplayEvent(std::string type, AbstractBindingDisplay* bindingDisplay, std::string displayType,
                        bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable),
          bindingDisplay_(bindingDisplay),
          displayType_(std::move(displayType)) {}

    /// The widget that sent the event; valid while the event is being dispatched.
    [[nodiscard]] AbstractBindingDisplay* bindingDisplay() const { return bindingDisplay_; }
    /// "Logo", "TranText" or "ExtButton".
    [[nodiscard]] const std::string& displayType() const { return displayType_; }

  private:
    // Not owned: the event neither keeps the widget alive nor notices its end.
    AbstractBindingDisplay* bindingDisplay_ = nullptr;
    // The event's own copy, readable even without touching the widget.
    std::string displayType_;
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
