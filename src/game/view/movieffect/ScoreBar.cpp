/*
 * Turns the points gained since construction into a frame of the bar and, once it is full, runs a
 * timed back-off of the chains. run() moves one way through its phases: filling, one call that
 * starts the back-off, a counted glow, and an end that gives back the speed read at construction.
 * After that it does nothing.
 */
#include "game/view/movieffect/ScoreBar.hpp"

#include <algorithm>
#include <cmath>

#include "framework/toolutil/SoundsManager.hpp"
#include "game/control/Score.hpp"
#include "game/control/ingamelogic/Group.hpp"
#include "game/control/ingamelogic/RailManage.hpp"
#include "game/main/Config.hpp"
#include "game/model/SpeedMotor.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/tween/Tween.hpp"

namespace game {
namespace {

// A negative score counts as 0, since it would become a huge number when made unsigned.
unsigned runningScore() {
    const std::int32_t score = Score::instance().scoreVal();
    return score > 0 ? unsigned(score) : 0;
}

int frameRate() {
    auto stage = Config::stage.lock();
    return stage ? int(std::lround(stage->frameRate())) : 30;
}

}  // namespace

ScoreBar::ScoreBar(const std::shared_ptr<rt::MovieClip>& bar, const RailManagers& railManagers)
    : _bar(bar), _railManagers(railManagers) {
    if (bar) bar->gotoAndStop(bar->totalFrames());
    _lastLevelScoreVal = runningScore();
    _moveSpeed = SpeedMotor::instance().configMoveSpeed();
}

void ScoreBar::runBallsInGroupIndex(const Group& group,
                                    framework::ArrayList<std::shared_ptr<GlowTween>>& glows) {
    // Counts down from the highest index, the front ball, and skips balls that have no clip.
    for (int b = group.groupLength(); b-- > 0;)
        if (BallPtr ball = group.getBall(b); ball && ball->ballMc)
            glows.push(std::make_shared<GlowTween>(ball->ballMc));
}

int ScoreBar::targetFrame(unsigned points, unsigned max, int frames) {
    if (max == 0) return 1;
    // For 25 of 100 points on 20 frames, 5.5 is floored to 5 and the result is frame 15. Points at
    // or beyond the maximum give 0 or less, which the clamp lifts to 1.
    const auto filled = long(std::floor(double(frames) * double(points) / double(max) + 0.5));
    return int(std::clamp(long(frames) - filled, 1L, long(std::max(frames, 1))));
}

void ScoreBar::run() {
    if (_tweenOver) return;
    if (_recordScoreBarVal < Config::MaxScoreBarVal) {
        const unsigned score = runningScore();
        const unsigned points = score > _lastLevelScoreVal ? score - _lastLevelScoreVal : 0;
        // Unchanged points return early, so the running tween is not started afresh on every
        // frame.
        if (points == _lastRecoreScoreVal) return;
        _lastRecoreScoreVal = points;
        if (auto bar = _bar.lock()) {
            rt::Tween::to(bar, 0.3,
                          {.frame = double(targetFrame(points, Config::MaxScoreBarVal, bar->totalFrames())),
                           .ease = rt::Ease::Linear});
        }
        // The full value is stored here but tested on the next call, so the last filling tween
        // starts before the back-off does.
        _recordScoreBarVal = points;
        return;
    }
    if (!_arrive) {
        _arrive = true;
        framework::toolutil::SoundsManager::instance().playSound("sound_arriave_sound", 1);
        SpeedMotor::instance().setSpeed(Config::ScoreBarFullSpeed);
        for (const auto& rail : _railManagers) {
            rail->neesSpeed(true);
            rail->arriveScoreBar();
            const auto groups = *rail->groups();
            for (int g = groups.length(); g-- > 0;) runBallsInGroupIndex(*groups[g], _glowTweens);
        }
        return;
    }
    ++_timeCount;
    // At 30 frames a second the glows run on 30 calls and the 31st ends them; the call that
    // started the back-off is not counted.
    if (_timeCount <= unsigned(frameRate())) {
        for (int i = _glowTweens.length(); i-- > 0;) _glowTweens[i]->run();
        return;
    }
    _tweenOver = true;
    for (const auto& glow : _glowTweens) glow->destroy();
    _glowTweens.clear();
    for (const auto& rail : _railManagers) rail->neesSpeed(false);
    SpeedMotor::instance().setSpeed(_moveSpeed);
}

// The drive speed is not given back here; that happens only when run() reaches its end.
void ScoreBar::destroy() {
    _railManagers.clear();
    _glowTweens.clear();
}

}  // namespace game
