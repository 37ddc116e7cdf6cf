#pragma once

#include <memory>
#include <string>

#include "framework/toolutil/ArrayList.hpp"
#include "runtime/events/Event.hpp"

namespace game {

class Ball;

/// The balls a clear of three or more just removed, for the bomb and slow-down handlers of the rail's
/// prop manager. Does not bubble.
class BombAndDecreaseEvent : public rt::Event {
  public:
    static constexpr const char* BombAndDecreaseEventName = "BombAndDecreaseEventName";

    BombAndDecreaseEvent(std::string type, framework::ArrayList<std::shared_ptr<Ball>> balls,
                         bool bubbles = false)
        : rt::Event(std::move(type), bubbles), explodeBalls_(std::move(balls)) {}

    [[nodiscard]] const framework::ArrayList<std::shared_ptr<Ball>>& explodeBalls() const {
        return explodeBalls_;
    }

  private:
    framework::ArrayList<std::shared_ptr<Ball>> explodeBalls_;
};

}  // namespace game
