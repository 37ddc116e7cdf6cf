#pragma once

#include "game/control/interfaces/IScoreManage.hpp"

namespace game {

/// Every kind of points, kept in `Score`, and the per-level bonus statistics.
///
/// Points: 10 a removed ball; a combo (a clear found around a ball without a shot number) 100; a chain
/// bonus 100 for every clearing shot once five shots in a row, numbered one after the other, have
/// cleared; a gap shot 500 - 50 x (floor(d / 2R) - 1) while the gap d is below 20R; a fruit 500; a rail
/// bonus step 100; the time bonus 10000 or 2000.
class ScoreManage final : public IScoreManage {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit ScoreManage(const Token* token);
    [[nodiscard]] static IScoreManage& instance();

    std::uint32_t bestTimeAward1() override;
    std::uint32_t bestTimeAward2() override;
    [[nodiscard]] std::uint32_t totalPoints() const override;
    [[nodiscard]] std::string lifeValueAward() const override;
    [[nodiscard]] std::uint32_t maxCombo() const override { return _maxCombo; }
    void plusCommon() override;
    [[nodiscard]] std::uint32_t fruitScore() const override { return _fruitScore; }
    [[nodiscard]] std::string totalScore() const override;
    [[nodiscard]] std::uint32_t gapShotsScore() const override { return _gapShotsScore; }
    void init(const std::shared_ptr<rt::TextField>& field) override;
    void plusCombo(const BallPtr& ball,
                   const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void plusRailWin() override;
    void plusFruit() override;
    void plusGap(const Car& following, const Car& preceding,
                 const std::shared_ptr<rt::DisplayObjectContainer>& clip, const Car& middle) override;
    [[nodiscard]] std::uint32_t maxChain() const override { return _maxChain; }
    void resetScoreVal() override;

    /// Everything as a new start of the app finds it, score and shot memory included (tests).
    static void resetRun();

  private:
    static const Token* token();
    static std::unique_ptr<ScoreManage>& instanceSlot();
    void add(std::uint32_t points);

    std::uint32_t _gapShotsScore = 0;
    std::uint32_t _maxChain = 0;
    std::uint32_t _lastShootId = 0;
    std::uint32_t _maxCombo = 0;
    std::uint32_t _breakCount = 0;
    std::uint32_t _gapShootNum = 0;
    std::uint32_t _fruitScore = 0;
};

}  // namespace game
