#pragma once

#include <memory>

#include "game/view/movieffect/BlinkGroup.hpp"
#include "game/view/movieffect/DecreaseAreaGroup.hpp"

namespace game {

class RailManage;

/// The rail-side work of the intro comet and the danger zone for one rail manager: the rail's comet,
/// its warning train and the danger test that starts the background's pit pulses. The level
/// controller makes one beside each rail manager.
class RailEffects {
  public:
    static constexpr int TRAIN_BLINKS = 8;     ///< blinks per warning train
    static constexpr double TRAIN_SPEED = 10;  ///< samples a frame, without friction

    /// An empty comet at position 0 and an empty train on the rail manager's rail and view.
    explicit RailEffects(const std::shared_ptr<RailManage>& railManage);

    /// One comet step: once the comet has run off the rail it is destroyed and
    /// "UPDATE_BLINK_RAILMANAGE_INDEX" is sent on the view; before that, a new blink while fewer than 12
    /// were made, a push of `BlinkSpeed` and a move.
    void go();
    /// Halts the comet's clips, while the comet exists.
    void pauseBlink();
    /// Whether the rail's front ball stands within `DownAreaBallNum` diameters of its last entry (strict);
    /// a rail in danger starts each pit pulse from frame 1, once per level.
    [[nodiscard]] bool checkDownArea();
    /// Starts a train at the front ball at 10 samples a frame; with no ball on the rail, leaves the train
    /// empty and lets it make no blink.
    void initDecreaseArea();
    /// Makes the train's next blink while fewer than 8 were made.
    void goDecreaseArea();
    /// Moves the train.
    void playDecreaseArea();
    /// True when the train has no blink left, resetting its blink count.
    [[nodiscard]] bool checkMovieOver();
    /// Sets the blink count and takes every blink of the train away.
    void removeDecreaseArea(int count = 0);
    /// Destroys the train.
    void destroyDecreaseArea();
    /// Destroys the comet when it still exists and clears the comet's sound flag.
    void destroy();

    [[nodiscard]] const std::shared_ptr<BlinkGroup>& blinkGroup() const { return _blinkGroup; }
    [[nodiscard]] const std::shared_ptr<DecreaseAreaGroup>& decreaseAreaGroup() const {
        return _decreaseAreaGroup;
    }

    int _decreaseAreaBlinkNum = 0;  ///< blinks made for the current train

  private:
    std::weak_ptr<RailManage> _railManage;
    std::weak_ptr<rt::DisplayObjectContainer> _view;
    std::shared_ptr<RailMap> _railMap;
    std::shared_ptr<BlinkGroup> _blinkGroup;
    int _blinkNum = 0;
    std::shared_ptr<DecreaseAreaGroup> _decreaseAreaGroup;
    bool _holeopening = false;
    bool _hole2opening = false;
};

}  // namespace game
