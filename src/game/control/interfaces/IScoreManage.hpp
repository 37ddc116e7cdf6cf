#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/model/Ball.hpp"
#include "game/model/Car.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/TextField.hpp"

namespace game {

/// The score service: every kind of points and the per-level bonus statistics.
class IScoreManage {
  public:
    virtual ~IScoreManage() = default;

    /// Time bonus at most half the par: adds 10000 and returns it.
    virtual std::uint32_t bestTimeAward1() = 0;
    /// Time bonus at most the par: adds 2000 and returns it.
    virtual std::uint32_t bestTimeAward2() = 0;
    [[nodiscard]] virtual std::uint32_t totalPoints() const = 0;
    /// The lives left times 50000, as decimal text.
    [[nodiscard]] virtual std::string lifeValueAward() const = 0;
    [[nodiscard]] virtual std::uint32_t maxCombo() const = 0;
    /// A ball removed from a chain: 10 points.
    virtual void plusCommon() = 0;
    [[nodiscard]] virtual std::uint32_t fruitScore() const = 0;
    [[nodiscard]] virtual std::string totalScore() const = 0;
    [[nodiscard]] virtual std::uint32_t gapShotsScore() const = 0;
    /// Binds the score display, writes the score into it and zeroes the level's statistics.
    virtual void init(const std::shared_ptr<rt::TextField>& field) = 0;
    /// The combo and chain rules for a clear of three or more found around `ball`; the pop-up goes on
    /// `container` at the ball.
    virtual void plusCombo(const BallPtr& ball,
                           const std::shared_ptr<rt::DisplayObjectContainer>& container) = 0;
    /// One step of the end-of-rail bonus: 100 points.
    virtual void plusRailWin() = 0;
    /// A fruit hit: 500 points.
    virtual void plusFruit() = 0;
    /// The gap award for a gap bounded by the cursors `following` and `preceding`, shown at `middle` on
    /// `clip`.
    virtual void plusGap(const Car& following, const Car& preceding,
                         const std::shared_ptr<rt::DisplayObjectContainer>& clip, const Car& middle) = 0;
    [[nodiscard]] virtual std::uint32_t maxChain() const = 0;
    /// Score 0 without rewriting the display.
    virtual void resetScoreVal() = 0;
};

}  // namespace game
