#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"

namespace game {

class RailEffects;

/// The danger-zone warning's link to one rail: forwards to that rail's train operations.
class DecreaseAreaManage {
  public:
    explicit DecreaseAreaManage(const std::shared_ptr<RailEffects>& rail) : _railManage(rail) {}

    void init();                          ///< starts a new train on the rail
    void run();                           ///< makes the train's next blink, then moves it
    [[nodiscard]] bool checkMovieOver();  ///< the train has ended (its blink count is reset then)
    void removeAll();                     ///< takes every blink away
    void destroy();                       ///< destroys the train

    bool _flag = false;  ///< this rail's first train was started

  private:
    std::weak_ptr<RailEffects> _railManage;
};

/// The danger-zone warning over all rails of a level: while any rail is in danger, a train of warning
/// blinks runs on every rail that holds balls, one train after the other, and the warning sound plays
/// once each time the level enters danger.
class DecreaseAreaMovie {
  public:
    using RailManagers = framework::ArrayList<std::shared_ptr<RailEffects>>;

    explicit DecreaseAreaMovie(const RailManagers& railManagers);

    /// On a frame in danger: starts a train on every rail whose train never started or has ended.
    void init();
    /// Moves every rail's train, after `init`.
    void run();
    /// On every other frame of play: every train loses its blinks.
    void removeAll();
    /// Destroys every rail's train.
    void destroy();

  private:
    RailManagers _railManages;
    framework::ArrayList<std::shared_ptr<DecreaseAreaManage>> _decreaseAreaManages;
    bool _soundFlag = false;
};

}  // namespace game
