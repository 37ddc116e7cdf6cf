#pragma once

#include <string>

#include "framework/toolutil/ArrayList.hpp"
#include "game/model/Ball.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// A rail's prop manager (slow-down, bomb, fruit), driven by its rail manager. It is an event
/// dispatcher: the rail manager sends "BombAndDecreaseEventName" through it after a clear.
class IPropManage {
  public:
    virtual ~IPropManage() = default;

    virtual bool dispatchEvent(rt::Event& event) = 0;
    [[nodiscard]] virtual bool hasEventListener(const std::string& type) const = 0;
    virtual void removeEventListener(const std::string& type, const rt::Listener& listener,
                                     bool useCapture = false) = 0;
    virtual void addEventListener(const std::string& type, const rt::Listener& listener,
                                  bool useCapture = false, int priority = 0,
                                  bool useWeakReference = false) = 0;
    [[nodiscard]] virtual bool willTrigger(const std::string& type) const = 0;

    virtual void destroy() = 0;
    /// One frame, last in the rail's frame work; `flyingBalls` is the shooter's list.
    virtual void run(const framework::ArrayList<BallPtr>& flyingBalls) = 0;
};

}  // namespace game
