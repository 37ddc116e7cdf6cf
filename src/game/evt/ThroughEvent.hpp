#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.hpp"

namespace game {

class Ball;

/// A ball is being destroyed; the gap-shot detectors forget their records of it.
class ThroughEvent : public rt::Event {
  public:
    static constexpr const char* ThroughName = "ThroughName1";

    ThroughEvent(std::string type, std::shared_ptr<Ball> ball, bool bubbles = false)
        : rt::Event(std::move(type), bubbles), ball_(std::move(ball)) {}

    [[nodiscard]] const std::shared_ptr<Ball>& ball() const { return ball_; }

  private:
    std::shared_ptr<Ball> ball_;
};

}  // namespace game
