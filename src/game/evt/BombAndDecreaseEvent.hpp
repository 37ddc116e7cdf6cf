#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.hpp"

namespace game {

class Ball;

/// The balls a clear of three or more just removed, for the bomb and slow-down handlers of the rail's
/// prop manager. Does not bubble.
class BombAndDecreaseEvent : public rt::Event {
public:
    static constexpr const char* BombAndDecreaseEventName = "BombAndDecreaseEventName";

    BombAndDecreaseEvent(std::string type, std::vector<std::shared_ptr<Ball>> balls, bool bubbles = false)
        : rt::Event(std::move(type), bubbles), explodeBalls_(std::move(balls)) {}

    [[nodiscard]] const std::vector<std::shared_ptr<Ball>>& explodeBalls() const { return explodeBalls_; }

private:
    std::vector<std::shared_ptr<Ball>> explodeBalls_;
};

}  // namespace game
