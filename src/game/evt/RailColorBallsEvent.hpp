#pragma once

#include <string>
#include <vector>

#include "runtime/events/Event.hpp"

namespace game {

/// The colour names still on the rails, sent to `BallFactory` once the score bar is full so that the
/// shooter only loads colours that can still score. Does not bubble.
class RailColorBallsEvent : public rt::Event {
public:
    static constexpr const char* CheckRailColorBalls = "CheckRailColorBalls";

    RailColorBallsEvent(std::string type, std::vector<std::string> colors)
        : rt::Event(std::move(type)), shootBallColors_(std::move(colors)) {}

    [[nodiscard]] const std::vector<std::string>& shootBallColors() const { return shootBallColors_; }

private:
    std::vector<std::string> shootBallColors_;
};

}  // namespace game
