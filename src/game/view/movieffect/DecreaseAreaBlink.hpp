#pragma once

#include <memory>

#include "game/model/Car.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/MovieClip.hpp"

namespace game {

/// One clip of a danger-zone warning train: a "BlinkBall2" clip at its own size on a rail cursor.
class DecreaseAreaBlink {
  public:
    /// Makes the clip and adds it to the level screen; the rail manager attaches the cursor.
    explicit DecreaseAreaBlink(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen);

    /// The clip plays, the cursor moves to `position` (clamped to the rail) and the clip to its point.
    void setPos(double position);
    [[nodiscard]] Car& car() { return _car; }
    [[nodiscard]] const Car& car() const { return _car; }
    /// The cursor's rail position.
    [[nodiscard]] double pos() const { return _car.distance; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& blink() const { return _blink; }
    /// Takes the clip out of its parent.
    void remove();

  private:
    std::weak_ptr<rt::DisplayObjectContainer> _pmc;
    std::shared_ptr<rt::MovieClip> _blink;
    Car _car;
};

}  // namespace game
