#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/tween/Timeline.hpp"

namespace game {

class RailManage;

/// The slow-down of one rail. Armed by the prop timer, it marks a ball at the rail's next frame work (a
/// rail may hold several such balls). When a clear of three or more takes one, the drive speed drops to
/// `DecreaseSpeedStep` times the speed of that moment and is locked there for `DecreaseTime` seconds.
class DecreaseManage : public std::enable_shared_from_this<DecreaseManage> {
  public:
    DecreaseManage(std::weak_ptr<RailManage> railManage,
                   std::shared_ptr<framework::ArrayList<GroupPtr>> groups,
                   std::weak_ptr<rt::DisplayObjectContainer> mc);

    /// Completes every tween of the app, then ends a running slow-down (the speed comes back, unlocked).
    void destroy();
    /// When armed: disarms and marks a ball.
    void run();
    /// A clear of three or more ("BombAndDecreaseEventName"): records the drive speed, and when a
    /// slow-down ball is in it, (re)starts the slow-down.
    void decreaseHandle(rt::Event& event);

    [[nodiscard]] bool bootState() const { return _bootState; }
    void bootState(bool armed) { _bootState = armed; }
    /// The running slow-down's delay; none when none runs.
    [[nodiscard]] const std::shared_ptr<rt::Timeline>& tweenSequence() const { return _tweenSequence; }
    [[nodiscard]] double commonSpeed() const { return _commonSpeed; }

  private:
    void restoreSpeed();

    bool _bootState = false;
    std::shared_ptr<rt::Timeline> _tweenSequence;
    std::shared_ptr<framework::ArrayList<GroupPtr>> _groups;
    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    std::weak_ptr<RailManage> _railManage;
    double _commonSpeed = 0;
};

}  // namespace game
