#pragma once

#include <memory>
#include <vector>

#include "framework/toolutil/ArrayList.hpp"
#include "game/control/ingamelogic/InsertBall.hpp"
#include "game/model/Ball.hpp"
#include "game/model/RailMap.hpp"

namespace game {

/// A run of touching balls on one rail that moves as one body: a position (that of its rear slot) and
/// the position one frame earlier, whose difference is the velocity that friction wears away. Ball 0
/// is the rearmost; ball i stands 2R ahead of ball i - 1, plus the push of the shots sliding in before
/// it. Shots that hit the group slide in as pending `InsertBall`s and join its list when they land.
class Group : public std::enable_shared_from_this<Group> {
  public:
    /// An empty group at rest at `position` on `rail` (rail id `railId`). Made with std::make_shared.
    Group(double position, std::shared_ptr<RailMap> rail, unsigned railId);

    /// Feeds a ball at the rear: it becomes ball 0, both positions move back by 2R (the velocity stays)
    /// and every ball is placed. The ball's cursor must already be attached to the rail.
    void push(const BallPtr& ball);
    /// Adds `impulse` to the velocity; positive values push towards the rail's end.
    void go(double impulse);
    /// One frame: motion with friction, the pending insertions' steps and landings (each landing sends
    /// "Check_Clear" for the landed ball), then the placement of every ball; a ball that then stands at
    /// the rail's last entry sends "LevelInFail_Event", on every frame while it stays there.
    void run();

    /// Whether `flyingBall` hits this group; if so an insertion has been started for it.
    [[nodiscard]] bool hitTest(const BallPtr& flyingBall);
    /// This group's rear ball position minus `rearGroup`'s front ball position; 5R when either is empty.
    [[nodiscard]] double checkGroupDistance(const Group& rearGroup) const;
    /// Called on the group behind `frontGroup`: pushes `frontGroup` forward where this group's end
    /// insertions would overlap it.
    void checkInsertBallCross(Group& frontGroup);
    /// Absorbs `frontGroup` (its balls and insertions join this group's) and returns its first ball; an
    /// end insertion aimed at this group's old front ball now goes before it. `frontGroup` is left empty.
    BallPtr combineGroup(Group& frontGroup);
    /// Moves the balls from `index` to the end, and the insertions aimed at them, into a new group at
    /// rest at `position`, and returns it.
    [[nodiscard]] std::shared_ptr<Group> cutGroup(double position, int index);
    /// Takes ball `index` out (10 points), drops the insertions aimed at it (their shots 10 points each
    /// and exploded), explodes it and plays a clear sound; every removed ball goes to `removedList`.
    void removeBallByIndex(int index, framework::ArrayList<BallPtr>& removedList);
    /// Takes `ball` out of the list and destroys it.
    void destroyBall(const BallPtr& ball);

    /// The ball's index; raises "该组中不存在这个球" when it is not in this group.
    [[nodiscard]] int getIndex(const BallPtr& ball) const;
    /// The ball at `index`, or null.
    [[nodiscard]] BallPtr getBall(int index) const { return balls_.getItem(index); }
    /// The number of balls.
    [[nodiscard]] int groupLength() const { return balls_.length(); }

    [[nodiscard]] unsigned groupId() const { return groupId_; }
    /// Also recorded on every pending insertion.
    void groupId(unsigned id);

    /// Destroys every ball (front first) and every pending insertion, and forgets the rail.
    void destroy();

    [[nodiscard]] double currPos() const { return _currPos; }
    [[nodiscard]] double prevPos() const { return _prevPos; }
    [[nodiscard]] const framework::ArrayList<BallPtr>& balls() const { return balls_; }
    [[nodiscard]] const framework::ArrayList<InsertBallPtr>& insertBalls() const { return insertBalls_; }
    [[nodiscard]] unsigned railId() const { return railId_; }

    bool isAttractGroup = false;  ///< rolling back towards the group behind it

  private:
    void land(const InsertBallPtr& insert);
    /// Numbers and places every ball; with `report`, a ball at the rail's end reports the loss.
    void place(bool report);
    [[nodiscard]] double lastEntry() const;

    double _currPos;
    double _prevPos;
    framework::ArrayList<BallPtr> balls_;
    framework::ArrayList<InsertBallPtr> insertBalls_;
    std::shared_ptr<RailMap> rail_;
    unsigned railId_;
    unsigned groupId_ = 0;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace game
