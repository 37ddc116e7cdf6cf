#pragma once

#include <string>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

/// An event: a type string and the dispatch state. Subclasses carry payloads.
class Event {
  public:
    // Platform event types.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    [[nodiscard]] const std::string& type() const { return type_; }
    [[nodiscard]] bool bubbles() const { return bubbles_; }
    [[nodiscard]] bool cancelable() const { return cancelable_; }

    /// The object the event was sent to, and the one whose listeners are running now.
    /// Valid while the event is being dispatched.
    [[nodiscard]] EventDispatcher* target() const { return target_; }
    [[nodiscard]] EventDispatcher* currentTarget() const { return currentTarget_; }
    [[nodiscard]] EventPhase eventPhase() const { return phase_; }

    /// Stops after the listeners of the current object have run.
    void stopPropagation() { stopped_ = true; }
    /// Stops at once: no further listener, not even on the current object.
    void stopImmediatePropagation() {
        stopped_ = true;
        stoppedImmediate_ = true;
    }
    /// Cancels the platform's default action (only when cancelable); propagation goes on.
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    [[nodiscard]] bool isDefaultPrevented() const { return defaultPrevented_; }

    [[nodiscard]] bool propagationStopped() const { return stopped_; }
    [[nodiscard]] bool immediatePropagationStopped() const { return stoppedImmediate_; }

  protected:
    /// Called when the dispatch moves on to another object, before its listeners run.
    virtual void currentTargetChanged() {}

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_ = false;
    bool cancelable_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
};

class MouseEvent : public Event {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    double stageX = 0, stageY = 0;  ///< pointer position on the stage
    double localX = 0,
           localY = 0;  ///< pointer position in the current target's space (set per listener object)
    bool buttonDown = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    int delta = 0;  ///< wheel steps

  protected:
    void currentTargetChanged() override;  // recomputes localX/localY
};

class KeyboardEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = true)
        : Event(std::move(type), bubbles, cancelable) {}

    unsigned keyCode = 0;  ///< writable: a listener may rewrite it for the listeners after it
    unsigned charCode = 0;
    bool ctrlKey = false;
    bool shiftKey = false;
};

class FocusEvent : public Event {
  public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    using Event::Event;
};

class TimerEvent : public Event {
  public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    using Event::Event;
};

/// A status report (storage flushes and the like): `code` such as "SharedObject.Flush.Success", `level`
/// "status" or "error".
class StatusEvent : public Event {
  public:
    static constexpr const char* NET_STATUS = "netStatus";
    static constexpr const char* STATUS = "status";
    StatusEvent(std::string type, std::string code, std::string level)
        : Event(std::move(type)), code(std::move(code)), level(std::move(level)) {}
    std::string code;
    std::string level;
};

/// A failure report carrying a message (an ad that failed to load, a connection that failed).
class ErrorEvent : public Event {
  public:
    static constexpr const char* ERROR = "error";
    ErrorEvent(std::string type, std::string text) : Event(std::move(type)), text(std::move(text)) {}
    std::string text;
};

}  // namespace rt
