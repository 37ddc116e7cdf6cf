#pragma once

#include <memory>

#include "game/model/Car.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/MovieClip.hpp"

namespace game {

/// One clip of a rail's intro comet: a "BlinkBall2" clip scaled by its place in the comet (index / 12 ×
/// 1.8: blink 0 is not seen, blink 11 is 1.65 times its size) on a rail cursor of its own.
class Blink {
  public:
    /// Makes the clip and adds it to the level screen; the rail manager attaches the cursor.
    Blink(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen, int index);

    /// The clip plays, the cursor moves to `position` (clamped to the rail) and the clip to its point.
    void setPos(double position);
    [[nodiscard]] Car& car() { return _car; }
    [[nodiscard]] const Car& car() const { return _car; }
    /// The clip; null once destroyed.
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& blinkMc() const { return _blinkMc; }
    /// The cursor's rail position.
    [[nodiscard]] double distance() const { return _car.distance; }
    [[nodiscard]] int index() const { return _index; }
    /// Halts the clip.
    void pause();
    /// Stops the clip, takes it out of its parent and tears it down.
    void destroy();

  private:
    std::weak_ptr<rt::DisplayObjectContainer> _pmc;
    int _index;
    std::shared_ptr<rt::MovieClip> _blinkMc;
    Car _car;
};

}  // namespace game
