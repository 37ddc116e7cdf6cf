/*
 * Turns game events into points. Awards go through `add` into the shared `Score`, which also
 * refreshes the display, while the combo, chain, gap and fruit awards are summed here as well for
 * the level statistics. `init` binds the display and clears those sums, but the score, the last
 * shot number and the count of gap shots carry on into the next level.
 */
#include "game/control/ScoreManage.hpp"

#include <cmath>

#include "framework/toolutil/SoundsManager.hpp"
#include "framework/utils/Attach.hpp"
#include "game/control/LifeValueManage.hpp"
#include "game/control/Score.hpp"
#include "game/main/Config.hpp"
#include "game/utils/AchiState.hpp"
#include "game/view/movieffect/CharMovie.hpp"
#include "game/view/movieffect/Playfield.hpp"
#include "portal/corvelSystemTool/Award_HighScore.hpp"
#include "runtime/base/Errors.hpp"

namespace game {
namespace {

void popUp(const char* linkage, double x, double y,
           const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    // Without a container just the words are left out; the callers have added the points by then.
    if (!container) return;
    auto clip = framework::Attach::getClip(linkage);
    // Near an edge the words would run off the screen or under the banner: they move in, whole.
    playfield::placeInside(*clip, x, y);
    CharMovie::play(container, clip);
}

}  // namespace

ScoreManage::ScoreManage(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
}

IScoreManage& ScoreManage::instance() {
    return *instanceSlot();
}

const ScoreManage::Token* ScoreManage::token() {
    static const Token token;
    return &token;
}

// Gives the concrete type, which `resetRun` needs to reach the fields that `instance` hides behind
// the interface.
std::unique_ptr<ScoreManage>& ScoreManage::instanceSlot() {
    static std::unique_ptr<ScoreManage> service(new ScoreManage(token()));
    return service;
}

void ScoreManage::add(std::uint32_t points) {
    Score& score = Score::instance();
    score.scoreVal(static_cast<std::int32_t>(static_cast<std::int64_t>(score.scoreVal()) + points));
}

std::uint32_t ScoreManage::bestTimeAward1() {
    add(10000);
    return 10000;
}

std::uint32_t ScoreManage::bestTimeAward2() {
    add(2000);
    return 2000;
}

std::uint32_t ScoreManage::totalPoints() const {
    const std::int32_t value = Score::instance().scoreVal();
    // The result is unsigned, so a negative score reads as 0 instead of turning into a huge
    // number.
    return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

std::string ScoreManage::lifeValueAward() const {
    // Text only, nothing is added to the score: 3 lives give "150000".
    return std::to_string(static_cast<std::int64_t>(LifeValueManage::instance().lifeVal()) * 50000);
}

void ScoreManage::plusCommon() {
    add(10);
}

std::string ScoreManage::totalScore() const {
    return std::to_string(Score::instance().scoreVal());
}

void ScoreManage::init(const std::shared_ptr<rt::TextField>& field) {
    Score& score = Score::instance();
    score.init(field);
    // Storing the unchanged score again writes it into the newly bound field.
    score.scoreVal(score.scoreVal());
    _gapShotsScore = 0;
    _maxChain = 0;
    _maxCombo = 0;
    _fruitScore = 0;
    _breakCount = 0;
}

void ScoreManage::plusCombo(const BallPtr& ball,
                            const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (!ball) return;
    // A combo returns before the shot numbers are looked at, so it neither lengthens nor breaks a
    // chain.
    if (ball->shootId == 0) {
        add(100);
        _maxCombo += 100;
        popUp("ComboScore", ball->x(), ball->y(), container);
        return;
    }
    // Compared as a sum so that a shot number below the last one never wraps into a match.
    if (ball->shootId == _lastShootId + 1)
        ++_breakCount;
    else
        _breakCount = 0;
    _lastShootId = ball->shootId;
    // From a fresh start the last number is 0, so shots 1 to 5 bring the count to 5 and shot 5
    // earns the first bonus. The count is not cleared by paying, so shot 6 earns it again.
    if (_breakCount >= 5) {
        add(100);
        _maxChain += 100;
        popUp("ChainScore", ball->x(), ball->y(), container);
    }
}

void ScoreManage::plusRailWin() {
    add(100);
}

void ScoreManage::plusFruit() {
    add(500);
    _fruitScore += 500;
}

void ScoreManage::plusGap(const Car& following, const Car& preceding,
                          const std::shared_ptr<rt::DisplayObjectContainer>& clip, const Car& middle) {
    const double d = following.distance - preceding.distance;
    const double spacing = 2 * Config::Ball_Radius;
    // Written as negated comparisons so that a NaN distance or radius also ends here. The second
    // test keeps the division below from dividing by zero.
    if (!(d < 20 * Config::Ball_Radius) || !(spacing > 0)) return;
    // With a radius of 10 and a gap of 45, floor(45 / 20) - 1 is 1 step, worth 450 points; a gap
    // of 199 is 8 steps, worth 100.
    const double steps = std::floor(d / spacing) - 1;
    const double value = 500 - 50 * steps;
    const auto points = static_cast<std::uint32_t>(value < 0 ? 0 : value);
    add(points);
    _gapShotsScore += points;
    popUp("GapShotScore", middle.x, middle.y, clip);
    framework::toolutil::SoundsManager::instance().playSound("sound_gapaward_sound", 1);
    AchiState& achievements = AchiState::instance();
    // The second gap shot submits the achievement and sets the flag, which stops further counting.
    // The two shots may fall in different levels, as `init` leaves this count alone.
    if (!achievements.achi4) {
        ++_gapShootNum;
        if (_gapShootNum == 2) {
            portal::Award_HighScore::instance().submitAchievement("award4");
            achievements.achi4 = true;
        }
    }
}

void ScoreManage::resetScoreVal() {
    Score::instance().reset();
}

void ScoreManage::resetRun() {
    ScoreManage& service = *instanceSlot();
    service._gapShotsScore = service._maxChain = service._lastShootId = service._maxCombo = 0;
    service._breakCount = service._gapShootNum = service._fruitScore = 0;
    Score::instance().reset();
}

}  // namespace game
