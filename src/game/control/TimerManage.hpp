#pragma once

#include <cstdint>
#include <memory>

#include "game/control/interfaces/ITimerManage.hpp"
#include "runtime/events/Listener.hpp"
#include "runtime/time/Timer.hpp"

namespace game {

/// The one-second level clock, the par time, the time bonus and the best times of the saved progress
/// record (`ISavedProgress`). Gates above 8 or levels above 3 have no best-time cell: nothing is stored
/// for them and their best time reads as the level time.
class TimerManage final : public ITimerManage {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit TimerManage(const Token* token);
    ~TimerManage() override;
    [[nodiscard]] static ITimerManage& instance();

    void destroy() override;
    [[nodiscard]] unsigned timeCount() const override { return _timeCount; }
    void pauseEnd() override;
    std::string levelTimeAwardScore() override;
    [[nodiscard]] std::string levelTimeSecondsToString() const override;
    /// A timer still counting from an earlier `init` is stopped first, so only one clock ever counts.
    void init(const std::string& par) override;
    /// The cell of that gate and level; 10000 (no time) outside the table or without a record.
    [[nodiscard]] unsigned getYourBestTime(int gate, int level) const override;
    void pauseBegin() override;
    [[nodiscard]] std::string yourBestTimeString() const override;
    [[nodiscard]] std::string bestTimeSecondsToString() const override { return _bestTimeStringFormat; }
    void refreshYourBestTime() override;

    /// The time text form: minutes, a colon, two-digit seconds ("0:09", "10:00").
    [[nodiscard]] static std::string secondsToString(unsigned seconds);
    /// Par seconds of a par text split at its colons: the first part times 60 plus the second, each
    /// part read as the whole number its leading digits make ("3.5" is 3), one without them counting 0.
    [[nodiscard]] static std::int64_t parSeconds(const std::string& par);

  private:
    unsigned _timeCount = 0;
    std::unique_ptr<rt::Timer> _timer;
    double _resumeInMs = 0;  // what was left of the counting second when the clock was paused
    std::int64_t _bestTimeSecondsFormat = 0;
    std::string _bestTimeStringFormat;
    rt::Listener tick_;
};

}  // namespace game
