#pragma once

#include "framework/toolutil/ArrayList.hpp"
#include "game/model/Ball.hpp"

namespace game {

/// A rail's gap-shot detector, driven by its rail manager.
class IGapThrough {
  public:
    virtual ~IGapThrough() = default;

    /// The clear test found a run of three or more around `ball` (the run's balls in `run`), before the
    /// combo rule and before the run is removed: pays the gap bonus when due.
    virtual void checkThroughGap(const BallPtr& ball, const framework::ArrayList<BallPtr>& run) = 0;
    /// One frame, after the rail's groups have moved and rolled back; `flyingBalls` is the shooter's list.
    virtual void run(const framework::ArrayList<BallPtr>& flyingBalls) = 0;
    virtual void destroy() = 0;
};

}  // namespace game
