#pragma once

#include <optional>

#include "game/model/Ball.hpp"
#include "game/model/Car.hpp"
#include "game/model/RailMap.hpp"

namespace game {

/// A shot sliding into a group over `INSERT_SPEED` (7) frames while the balls ahead of its place move
/// forward to open the gap. It lands (joins the group's list) on its seventh step.
class InsertBall {
  public:
    /// `isLastBall` false: the shot goes behind `targetBall` and takes its index; true: it goes after
    /// `targetBall`, the group's front ball.
    InsertBall(unsigned groupId, BallPtr targetBall, BallPtr shotBall, bool isLastBall = false);

    /// One step: one step fewer left, the push grows by 2R/7, the aim cursor is set for this frame and
    /// the shot moves 1/(steps left) of its way there (not at all on the last step).
    void run(const RailMap& rail);

    /// The target's index in its group as last numbered.
    [[nodiscard]] unsigned pos() const { return targetBall ? targetBall->id : 0; }
    /// A copy of the aim cursor; none before the first step.
    [[nodiscard]] std::optional<Car> targetPos() const { return aim_; }

    /// Destroys the shot ball and the target ball and forgets both.
    void destroy();

    BallPtr ball;        ///< the shot being slid in
    BallPtr targetBall;  ///< the group ball next to which it goes
    bool isLastBall = false;
    unsigned insertStep;     ///< steps left
    double insertValue = 0;  ///< how far the target and the balls ahead of it have been pushed
    unsigned targetGroupId = 0;

  private:
    std::optional<Car> aim_;
};

using InsertBallPtr = std::shared_ptr<InsertBall>;

}  // namespace game
