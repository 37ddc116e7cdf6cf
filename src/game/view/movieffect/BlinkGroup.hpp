#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "game/view/movieffect/Blink.hpp"
#include "game/view/movieffect/RailLayer.hpp"

namespace game {

class RailMap;

/// One rail's intro comet: a row of blinks, each one ball diameter (D = 2R) ahead of the one before,
/// placed from one position (that of blink 0, the tail). It moves with friction like a chain group.
class BlinkGroup {
  public:
    static constexpr unsigned NUM = 12;  ///< blinks per comet
    /// "sound_circle_sound" was started in this level; the rail manager's destroy clears it.
    static inline bool _soundFlag = false;

    BlinkGroup(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen, std::shared_ptr<RailMap> rail);

    /// Appends a blink and moves the row back by D, so the newest blink takes the foremost place.
    void push(std::shared_ptr<Blink> blink);
    /// Raises the velocity by `speed`; the first comet of the level starts "sound_circle_sound".
    void go(double speed);
    /// Moves on by the velocity times `FRICTION` and places every blink, tail first, in the background
    /// layer (beneath the tunnel overlay inside a tunnel stretch).
    void run();
    /// Blink 0's rail position plus R, or the row's position while it has no blink.
    [[nodiscard]] double distance() const;
    /// Whether the comet has run off its rail: `distance` reached the rail's length, or the tail stands
    /// at the rail's last entry (so a radius below one sample cannot hold the intro forever).
    [[nodiscard]] bool ranOff() const;
    /// Halts every blink's clip.
    void pauseHandle();
    /// Destroys every blink, last made first, and forgets the rail.
    void destroy();

    [[nodiscard]] double currPos() const { return _currPos; }
    [[nodiscard]] double prevPos() const { return _prevPos; }
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<Blink>>& blinks() const { return _blinkArr; }

  private:
    double _currPos = 0;
    double _prevPos = 0;
    framework::ArrayList<std::shared_ptr<Blink>> _blinkArr;
    RailLayer _layer;
    std::shared_ptr<RailMap> _railMap;
};

}  // namespace game
