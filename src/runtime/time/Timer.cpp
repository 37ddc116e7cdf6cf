/*
 * Each running timer sits as a raw pointer in the TimerSet of the world it started in, and
 * whichever of the two ends first unlinks itself from the other. Starting sets a due time from the
 * runtime's `now()` and joins that set; stopping leaves it.
 */
#include "runtime/time/Timer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/base/Errors.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/time/World.hpp"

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

TimerSet::~TimerSet() {
    for (Timer* timer : timers) {
        // A timer may outlive its world; its later `leave` must not reach into this set.
        timer->set_ = nullptr;
        timer->running_ = false;  // its run has ended; a start in another run counts from there
    }
}

void Timer::join(TimerSet& set) {
    if (set_ == &set) return;
    leave();
    set_ = &set;
    set.timers.push_back(this);
}

void Timer::leave() {
    if (!set_) return;
    std::erase(set_->timers, this);
    set_ = nullptr;
}

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeatCount_(repeatCount) {
    checkDelay(delayMs);
}

Timer::~Timer() {
    leave();
}

void Timer::start() {
    start(delay_);
}

void Timer::start(double firstDelayMs) {
    if (running_) return;
    // Checked before any state changes, so a throw leaves the timer stopped.
    checkDelay(firstDelayMs);
    running_ = true;
    dueAt_ = clockNow() + firstDelayMs;
    startOrder_ = nextStartOrder++;
    join(World::current().service<TimerSet>());
}

double Timer::remaining() const {
    return std::max(0.0, dueAt_ - clockNow());
}

void Timer::stop() {
    running_ = false;
    leave();
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double ms) {
    checkDelay(ms);
    delay_ = ms;
    // The wait begins anew: at time 500, a delay of 200 gives 700, whatever had already elapsed.
    if (running_) dueAt_ = clockNow() + delay_;
}

void Timer::fire() {
    DestructionGuard guard(*this);
    ++currentCount_;
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    // A listener may have deleted this timer, so no member is read before this check.
    if (guard.destroyed()) return;
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        // Stopped first, so a completion listener can start it again; the count stays, so without
        // `reset` the next fire completes again.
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
