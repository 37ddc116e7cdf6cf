/*
 * Runs frame-counting timers from a single enter-frame listener. A timer is made and registered by
 * make, given callbacks by push, and then addressed by its id. The per-runtime registry owns the
 * timers, so they keep running without an outside reference until they finish or are deleted.
 * Every frame onTick visits the list and tick either counts a frame or raises the alarm. The
 * listener is detached when the list empties.
 */
#include "framework/utils/FrameTimer.hpp"

#include <algorithm>

#include "framework/utils/ZaziviEnterFrame.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/time/World.hpp"

namespace framework {

struct FrameTimer::Registry {
    std::vector<std::shared_ptr<FrameTimer>> timers;
    unsigned nextId = 1;
    std::uint64_t walk = 0;
    bool hooked = false;
    // One stored listener serves both hooking and unhooking, since removal has to name the
    // listener that was added.
    rt::Listener handler{[](rt::Event&) { FrameTimer::onTick(); }};
};

FrameTimer::Registry& FrameTimer::registry() {
    // The run's timers: they end with the runtime, and a new runtime's ids start at 1.
    return rt::World::current().service<Registry>();
}

FrameTimer::FrameTimer(MakeKey, unsigned runframe, unsigned cycleNum)
    : runframe_(runframe), cycleNum_(cycleNum) {}

std::shared_ptr<FrameTimer> FrameTimer::make(unsigned runframe, unsigned cycleNum, double milliseconds,
                                             const rt::DisplayObject* displayObject) {
    if (milliseconds > 0 && displayObject != nullptr) {
        const rt::Stage* stage = displayObject->stage();
        if (stage == nullptr) throw rt::ArgumentError("mc didn`t connect stage");
        // The fraction is cut off: 100 ms at 24 frames per second is 2.4 and becomes 2. Without a
        // positive time and a display object, the runframe passed in stands.
        runframe = static_cast<unsigned>(milliseconds / 1000.0 * stage->frameRate());
    }
    auto timer = std::make_shared<FrameTimer>(MakeKey{}, runframe, cycleNum);
    Registry& r = registry();
    timer->id_ = r.nextId++;
    r.timers.push_back(timer);
    hookHandler();
    return timer;
}

unsigned FrameTimer::push(const std::shared_ptr<FrameTimer>& timer, Callback onAlarm, Callback onFinish) {
    timer->onAlarm_ = std::move(onAlarm);
    timer->onFinish_ = std::move(onFinish);
    return timer->id_;
}

namespace {
template <typename F>
void forId(std::vector<std::shared_ptr<FrameTimer>>& timers, unsigned id, F f) {
    // An unknown id does nothing, so ids of finished timers may still be passed.
    auto it = std::find_if(timers.begin(), timers.end(), [id](const auto& t) { return t->id() == id; });
    if (it != timers.end()) f(it);
}
}  // namespace

void FrameTimer::pauseById(unsigned id) {
    forId(registry().timers, id, [](auto it) { (*it)->pause(); });
}

void FrameTimer::reStartById(unsigned id) {
    forId(registry().timers, id, [](auto it) { (*it)->reStart(); });
}

void FrameTimer::delById(unsigned id) {
    auto& timers = registry().timers;
    forId(timers, id, [&timers](auto it) { timers.erase(it); });
    if (timers.empty()) unhookHandler();
}

void FrameTimer::delAll() {
    // The id counter runs on here, unlike in resetAll, so old ids do not come to name new timers.
    registry().timers.clear();
    unhookHandler();
}

void FrameTimer::pauseAll() {
    // Individual running flags stay untouched, and making a new timer hooks the handler again,
    // which sets the others going too.
    unhookHandler();
}
void FrameTimer::reStartAll() {
    hookHandler();
}

std::size_t FrameTimer::liveCount() {
    return registry().timers.size();
}
bool FrameTimer::handlerHooked() {
    return registry().hooked;
}

void FrameTimer::resetAll() {
    unhookHandler();
    Registry& r = registry();
    r.timers.clear();
    r.nextId = 1;
    r.walk = 0;
}

void FrameTimer::hookHandler() {
    Registry& r = registry();
    // The flag keeps the handler from being attached twice, so make can call this each time.
    if (r.hooked) return;
    r.hooked = true;
    ZaziviEnterFrame::instance().addEventListener(rt::Event::ENTER_FRAME, r.handler);
}

void FrameTimer::unhookHandler() {
    Registry& r = registry();
    if (!r.hooked) return;
    r.hooked = false;
    ZaziviEnterFrame::instance().removeEventListener(rt::Event::ENTER_FRAME, r.handler);
}

void FrameTimer::onTick() {
    // Timers made during the walk join the end and are reached in the same walk. Callbacks may delete
    // any timer, so each timer is found again by identity rather than by a position that may have moved.
    Registry& r = registry();
    const std::uint64_t walk = ++r.walk;
    std::size_t i = 0;
    while (i < r.timers.size()) {
        std::shared_ptr<FrameTimer> timer = r.timers[i];
        // A timer already stamped with this walk's number has had its turn, which makes it
        // harmless to scan from the start again.
        if (timer->walk_ == walk) {
            ++i;
            continue;
        }
        timer->walk_ = walk;
        timer->tick();
        auto it = std::find(r.timers.begin(), r.timers.end(), timer);
        // If the timer removed itself, scanning restarts at 0. With A, B, C and B gone, A is
        // skipped by its stamp and C still gets its tick.
        i = it == r.timers.end() ? 0 : static_cast<std::size_t>(it - r.timers.begin()) + 1;
    }
}

void FrameTimer::tick() {
    if (!running_) return;
    if (step_ < runframe_) {
        ++step_;
        return;
    }
    // Keeps the timer alive through callbacks that may delete it, and serves to find it in the
    // registry afterwards.
    auto self = shared_from_this();
    rt::Event alarm(FRAMETIMER_ALARM);
    dispatchEvent(alarm);
    if (onAlarm_) onAlarm_();
    // Restarting at 1 counts the alarm frame into the next period: with runframe 3, two ticks
    // raise the step to 3 and the third sounds the alarm.
    step_ = 1;
    // The count is tested before it is lowered, so cycleNum 2 gives three alarms, with the finish
    // following the third. Deleting the timer in its last alarm does not hold back the finish.
    if (cycleNum_ == 0) {
        rt::Event finish(FRAMETIMER_FINISH);
        dispatchEvent(finish);
        if (onFinish_) onFinish_();
        Registry& r = registry();
        auto it = std::find(r.timers.begin(), r.timers.end(), self);
        // A callback may already have removed the timer, and erasing the end iterator is not
        // allowed.
        if (it != r.timers.end()) r.timers.erase(it);
        if (r.timers.empty()) unhookHandler();
    } else {
        --cycleNum_;
    }
}

}  // namespace framework
