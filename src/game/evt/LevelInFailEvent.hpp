#pragma once

#include <string>

#include "runtime/events/Event.hpp"

namespace game {

/// A ball reached the last sample of its rail: the level is lost.
class LevelInFailEvent : public rt::Event {
  public:
    static constexpr const char* LevelInFail_Event = "LevelInFail_Event";

    explicit LevelInFailEvent(std::string type, bool bubbles = false, int railManageId = -1)
        : rt::Event(std::move(type), bubbles), railManageId_(railManageId) {}

    /// The rail whose ball reached its end; -1 when not given.
    [[nodiscard]] int railManageId() const { return railManageId_; }

  private:
    int railManageId_ = -1;
};

}  // namespace game
