#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "game/view/movieffect/GlowTween.hpp"
#include "runtime/display/MovieClip.hpp"

namespace game {

class RailManage;
class Group;

/// The level's score bar on the banner's clip "scoreMax" (frame 1 full, the last frame empty). It fills
/// with the points of the current level; once full it ends feeding on every rail, makes the front of
/// every chain back off for one second while the balls pulse, and then gives the drive speed back.
class ScoreBar {
  public:
    using RailManagers = framework::ArrayList<std::shared_ptr<RailManage>>;

    /// Shows the empty bar and records the running score as the level's start.
    ScoreBar(const std::shared_ptr<rt::MovieClip>& bar, const RailManagers& railManagers);

    /// One frame of the bar.
    void run();
    [[nodiscard]] bool arrive() const { return _arrive; }
    /// Full and still glowing: the level controller then removes the danger warnings and leaves the
    /// drive speed as the bar set it.
    [[nodiscard]] bool intoDecrease() const { return _arrive && !_tweenOver; }
    /// Forgets the rail managers and the glows; the glows are not undone.
    void destroy();

    /// The frame the bar aims at for `points` of `max` on a bar of `frames` frames: frames − round(frames ×
    /// points ÷ max), halves up, held within 1 .. frames.
    [[nodiscard]] static int targetFrame(unsigned points, unsigned max, int frames);

    /// Appends a pulse for every ball of `group`, front ball first.
    static void runBallsInGroupIndex(const Group& group,
                                     framework::ArrayList<std::shared_ptr<GlowTween>>& glows);

  private:
    std::weak_ptr<rt::MovieClip> _bar;
    RailManagers _railManagers;
    unsigned _lastLevelScoreVal = 0;
    unsigned _lastRecoreScoreVal = 0;
    unsigned _recordScoreBarVal = 0;
    double _moveSpeed = 0;
    bool _arrive = false;
    unsigned _timeCount = 0;
    bool _tweenOver = false;
    framework::ArrayList<std::shared_ptr<GlowTween>> _glowTweens;
};

}  // namespace game
