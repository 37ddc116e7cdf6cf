#pragma once

#include <string>

#include "framework/toolutil/ArrayList.hpp"
#include "runtime/events/Event.hpp"

namespace game {

/// The colour names still on the rails, sent to `BallFactory` once the score bar is full so that the
/// shooter only loads colours that can still score. Does not bubble.
class RailColorBallsEvent : public rt::Event {
  public:
    static constexpr const char* CheckRailColorBalls = "CheckRailColorBalls";

    RailColorBallsEvent(std::string type, framework::ArrayList<std::string> colors)
        : rt::Event(std::move(type)), shootBallColors_(std::move(colors)) {}

    [[nodiscard]] const framework::ArrayList<std::string>& shootBallColors() const {
        return shootBallColors_;
    }

  private:
    framework::ArrayList<std::string> shootBallColors_;
};

}  // namespace game
