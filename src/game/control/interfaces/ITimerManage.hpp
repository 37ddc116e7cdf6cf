#pragma once

#include <string>

namespace game {

/// The level clock: whole seconds since the level screen was built, the par time, the time bonus and
/// the best times.
class ITimerManage {
  public:
    virtual ~ITimerManage() = default;

    /// Stops and drops the timer; `timeCount` stays readable.
    virtual void destroy() = 0;
    [[nodiscard]] virtual unsigned timeCount() const = 0;
    /// Starts the timer again, when there is one, with what was left of the second it stopped in.
    virtual void pauseEnd() = 0;
    /// Pays the time bonus and returns the amount as text ("10000", "2000" or "0"). Every call pays.
    virtual std::string levelTimeAwardScore() = 0;
    [[nodiscard]] virtual std::string levelTimeSecondsToString() const = 0;
    /// Takes the par text ("m:ss"), sets the count to 0 and starts a new one-second timer.
    virtual void init(const std::string& par) = 0;
    [[nodiscard]] virtual unsigned getYourBestTime(int gate, int level) const = 0;
    /// Stops the timer, when there is one.
    virtual void pauseBegin() = 0;
    [[nodiscard]] virtual std::string yourBestTimeString() const = 0;
    /// The par text as `init` received it.
    [[nodiscard]] virtual std::string bestTimeSecondsToString() const = 0;
    /// Stores the level time as the current level's best when it is lower.
    virtual void refreshYourBestTime() = 0;
};

}  // namespace game
