#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "game/view/movieffect/DecreaseAreaBlink.hpp"
#include "game/view/movieffect/RailLayer.hpp"

namespace game {

class RailMap;

/// One rail's danger-zone warning train: up to eight blinks one ball diameter apart that run from the
/// front ball to the rail's end at a constant speed (no friction) and drop off there one by one.
class DecreaseAreaGroup {
  public:
    DecreaseAreaGroup(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen,
                      std::shared_ptr<RailMap> rail);

    /// Appends a blink without moving the train.
    void push(std::shared_ptr<DecreaseAreaBlink> blink);
    /// Starts the train at `position`, at rest.
    void initPos(double position);
    /// Raises the velocity by `speed`.
    void go(double speed);
    /// Moves on by the full velocity; then, from the last blink made to the first, drops a blink whose
    /// position before this move plus R has reached the rail's length and places every other blink in
    /// the background layer (beneath the tunnel overlay inside a tunnel stretch).
    void run();
    /// Whether the train has no blink left.
    [[nodiscard]] bool checkMovieOver() const { return _decreaseAreaBlinkArr.empty(); }
    /// Takes every blink's clip out and empties the train.
    void remove();
    /// `remove`, and forgets the rail.
    void destroy();

    [[nodiscard]] double currPos() const { return _currPos; }
    [[nodiscard]] const framework::ArrayList<std::shared_ptr<DecreaseAreaBlink>>& blinks() const {
        return _decreaseAreaBlinkArr;
    }

  private:
    double _currPos = 0;
    double _prevPos = 0;
    framework::ArrayList<std::shared_ptr<DecreaseAreaBlink>> _decreaseAreaBlinkArr;
    std::weak_ptr<rt::DisplayObjectContainer> _pmc;
    RailLayer _layer;
    std::shared_ptr<RailMap> _railMap;
};

}  // namespace game
