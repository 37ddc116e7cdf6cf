#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/toolutil/ArrayList.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "game/model/Ball.hpp"
#include "runtime/tween/Timeline.hpp"

namespace game {

/// Where the props draw their random numbers: the gameplay stream unless a test puts in its own.
class PropRandom {
  public:
    PropRandom() = delete;
    /// A number in [0, 1).
    [[nodiscard]] static double draw();
    /// Replaces the source; an empty function goes back to the gameplay stream.
    static inline std::function<double()> source;
};

/// The ball a slow-down or bomb marks: index floor(4 n r (1 - r)) of the n groups, then of that group's
/// m balls, each with a new draw r, which favours the groups nearest the rail's end and the balls
/// furthest along. An index that reaches n (r exactly one half) is taken as the last; a group without
/// balls gives none, as does a rail without groups.
[[nodiscard]] BallPtr pickMarkBall(const framework::ArrayList<GroupPtr>& groups);

/// One prop mark on a ball: its colour clip plays the mark's frames, holds the last one for a while, and
/// at the end of the sequence the ball starts its return to normal. A newer mark on the same ball takes
/// it over: the older one then ends without touching the ball, and a return to normal still under way
/// is called off. A ball that is gone or destroyed by then is left alone.
class PropMark {
  public:
    /// Marks `ball`: shows `firstFrame` at once when given, plays the colour clip to `lastFrame` over
    /// the time of 20 frames, holds it `holdSeconds`, and sets `state`. The sequence starts at once.
    static std::shared_ptr<PropMark> start(const BallPtr& ball, std::optional<int> firstFrame, int lastFrame,
                                           double holdSeconds, const char* state);

    /// The mark's end, once: the ball's return to normal when the mark is still the ball's, and the
    /// sequence cleared and killed.
    void finish();
    [[nodiscard]] std::shared_ptr<rt::Timeline> sequence() const { return sequence_.lock(); }
    [[nodiscard]] BallPtr ball() const { return ball_.lock(); }
    /// Whether this is still the ball's newest mark.
    [[nodiscard]] bool current() const;

  private:
    std::weak_ptr<Ball> ball_;
    std::weak_ptr<rt::Timeline> sequence_;  // the engine keeps it running; its completion keeps this mark
    bool finished_ = false;
};

}  // namespace game
