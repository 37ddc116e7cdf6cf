#pragma once

#include <cstdint>
#include <vector>

#include "runtime/events/EventDispatcher.hpp"

namespace rt {

class Timer;

/// The running timers of one world (see World), in start order. A world that ends stops them.
struct TimerSet {
    TimerSet() = default;
    ~TimerSet();
    TimerSet(const TimerSet&) = delete;
    TimerSet& operator=(const TimerSet&) = delete;
    std::vector<Timer*> timers;
};

/// A millisecond timer on the runtime's clock. Between frames it fires once for every delay that has
/// elapsed (catching up, in time order with the other timers); a delay below 1 ms fires at most once a
/// pump. After `repeatCount` fires (0 = forever) it stops and sends timer-complete.
class Timer : public EventDispatcher {
  public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    /// Starts with the first fire `firstDelayMs` from now, then one every delay: a timer resumed part-way
    /// through its delay.
    void start(double firstDelayMs);
    void stop();
    /// Stops and sets the count back to 0.
    void reset();
    [[nodiscard]] bool running() const { return running_; }
    [[nodiscard]] int currentCount() const { return currentCount_; }
    [[nodiscard]] double delay() const { return delay_; }
    void setDelay(double ms);
    [[nodiscard]] int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }

    /// The clock time of the next fire (valid while running).
    [[nodiscard]] double dueAt() const { return dueAt_; }
    /// Milliseconds from now to the next fire, 0 when it is due (valid while running).
    [[nodiscard]] double remaining() const;

  private:
    friend class Runtime;
    friend struct TimerSet;
    void fire();  // one tick: count, events, maybe complete
    void join(TimerSet& set);
    void leave();

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double dueAt_ = 0;
    std::uint64_t startOrder_ = 0;                   // ties between timers due at one time go in start order
    std::uint64_t firedInPump_ = ~std::uint64_t{0};  // frame number of the last fire
    TimerSet* set_ = nullptr;  // the world's running timers, while this one is among them
};

/// Milliseconds since the runtime started (virtual time when headless).
[[nodiscard]] double getTimer();

}  // namespace rt
