#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.hpp"

namespace game {

class Ball;
class Group;

/// A ball has joined a group (a shot slid in, or a rolling-back part met the one behind): the rail
/// manager of rail `railId` checks for a run around it. Every rail manager hears it; only that one acts.
class GroupBallEvent : public rt::Event {
  public:
    static constexpr const char* Check_Clear = "Check_Clear";

    GroupBallEvent(std::string type, unsigned railId, std::shared_ptr<Group> group,
                   std::shared_ptr<Ball> ball, bool bubbles = false)
        : rt::Event(std::move(type), bubbles),
          railId_(railId),
          group_(std::move(group)),
          ball_(std::move(ball)) {}

    [[nodiscard]] unsigned railId() const { return railId_; }
    [[nodiscard]] const std::shared_ptr<Group>& group() const { return group_; }
    [[nodiscard]] const std::shared_ptr<Ball>& ball() const { return ball_; }

  private:
    unsigned railId_ = 0;
    std::shared_ptr<Group> group_;
    std::shared_ptr<Ball> ball_;
};

}  // namespace game
