#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "game/control/proplogic/PropMark.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/tween/Timeline.hpp"

namespace game {

class RailManage;

/// The bomb of one rail. Armed by the prop timer, it marks a ball at the rail's next frame work (one
/// bomb a rail at a time). When a clear of three or more takes a bomb ball, every ball of the rail
/// within three ball widths (6R) of it goes too, 10 points each.
class BombManage : public std::enable_shared_from_this<BombManage> {
  public:
    BombManage(std::weak_ptr<RailManage> railManage, std::shared_ptr<framework::ArrayList<GroupPtr>> groups,
               std::weak_ptr<rt::DisplayObjectContainer> mc);

    /// Completes every tween of the app, then ends the current mark (its ball starts back to normal).
    void destroy();
    /// When armed: disarms and marks a ball.
    void run();
    /// A clear of three or more ("BombAndDecreaseEventName"): the first bomb ball in it goes off.
    void bombHandle(rt::Event& event);

    [[nodiscard]] bool bootState() const { return _bootState; }
    void bootState(bool armed) { _bootState = armed; }
    /// The current mark's sequence; none before the first mark and after `destroy`.
    [[nodiscard]] const std::shared_ptr<rt::Timeline>& tweenSequence() const { return _tweenSequence; }

  private:
    void mark(const BallPtr& ball);

    bool _bootState = false;
    std::shared_ptr<rt::Timeline> _tweenSequence;
    std::shared_ptr<PropMark> mark_;  // the mark the sequence plays
    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    std::weak_ptr<RailManage> _railManage;
    std::shared_ptr<framework::ArrayList<GroupPtr>> _groups;
};

}  // namespace game
