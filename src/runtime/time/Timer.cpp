#include "runtime/time/Timer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/base/Errors.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

void checkDelay(double ms) {
    // A negative or endless delay would make the catch-up loop fire without end.
    if (!(ms >= 0) || !std::isfinite(ms))
        throw Error("The delay specified is negative or not a finite number.");
}

double clockNow() {
    return Runtime::exists() ? Runtime::current().now() : 0;
}

std::uint64_t nextStartOrder = 0;

}  // namespace

std::vector<Timer*>& Timer::active() {
    static auto* timers = new std::vector<Timer*>();  // never destroyed: timers may stop during exit
    return *timers;
}

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeatCount_(repeatCount) {
    checkDelay(delayMs);
}

Timer::~Timer() {
    if (registered_) std::erase(active(), this);
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    dueAt_ = clockNow() + delay_;
    startOrder_ = nextStartOrder++;
    if (!registered_) {
        active().push_back(this);
        registered_ = true;
    }
}

void Timer::stop() {
    running_ = false;
    if (registered_) {
        std::erase(active(), this);
        registered_ = false;
    }
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double ms) {
    checkDelay(ms);
    delay_ = ms;
    if (running_) dueAt_ = clockNow() + delay_;
}

void Timer::fire() {
    DestructionGuard guard(*this);
    ++currentCount_;
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (guard.destroyed()) return;
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

double getTimer() {
    if (!Runtime::exists()) return 0;
    return Runtime::current().clockTime();
}

}  // namespace rt
