/*
 * Checks timers that count frames, call back and send events on each alarm, and finish with the
 * last one. Live timers sit in one static list that a shared handler walks on every frame, and the
 * handler is hooked only while it has work. Most tests make a timer, attach a record through
 * watch, step the runtime and compare the ticks noted. List, ids and handler outlive a test, so
 * the fixture resets them.
 */
#include "framework/utils/FrameTimer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/utils/ZaziviEnterFrame.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/FrameKitReset.hpp"

using framework::FrameTimer;
using framework::ZaziviEnterFrame;

namespace {

class FrameTimerTest : public ::testing::Test {
  protected:
    // Runs while the runtime member still exists, since members are destroyed only after TearDown.
    void TearDown() override { vftest::resetFrameKit(); }

    /// The tick (1 = the first frame after the timer was made) of each alarm and of the finish.
    struct Record {
        std::vector<int> alarms;
        std::vector<int> alarmEvents;
        // Zero stands for no finish, as ticks count from 1.
        int finish = 0;
        int finishEvents = 0;
    };

    std::shared_ptr<Record> watch(const std::shared_ptr<FrameTimer>& timer) {
        // The callbacks share ownership of the record, so it stays valid for as long as a timer
        // holds them.
        auto rec = std::make_shared<Record>();
        // Ticks are counted from this frame, so several timers can be measured one after another
        // in the same runtime.
        auto start = static_cast<int>(runtime.frameCount());
        FrameTimer::push(
            timer,
            [this, rec, start] { rec->alarms.push_back(static_cast<int>(runtime.frameCount()) - start); },
            [this, rec, start] { rec->finish = static_cast<int>(runtime.frameCount()) - start; });
        // A raw pointer keeps the listener from owning the timer it is attached to, which would
        // keep the timer alive through itself.
        FrameTimer* raw = timer.get();
        listeners.emplace_back([rec, raw](rt::Event& e) {
            EXPECT_EQ(e.target(), raw);
            rec->alarmEvents.push_back(1);
        });
        timer->addEventListener(FrameTimer::FRAMETIMER_ALARM, listeners.back());
        listeners.emplace_back([rec](rt::Event&) { ++rec->finishEvents; });
        timer->addEventListener(FrameTimer::FRAMETIMER_FINISH, listeners.back());
        return rec;
    }

    rt::Runtime runtime;
    std::vector<rt::Listener> listeners;
};

TEST_F(FrameTimerTest, AlarmsAfterEachPeriodAndFinishesOnTheLastAlarm) {
    struct Case {
        unsigned runframe, cycleNum;
        std::vector<int> alarms;
        int finish;
    };
    // The first alarm comes on tick runframe + 1, and cycleNum counts the alarms after it. With 3
    // and 2 that is 3 + 1 = 4, then 7 and 10, with the finish on tick 10. A runframe of 0 alarms
    // on every tick.
    const std::vector<Case> cases = {
        {5, 0, {6}, 6},
        {3, 2, {4, 7, 10}, 10},
        {1, 1, {2, 3}, 3},
        {0, 2, {1, 2, 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "runframe " << c.runframe << " cycleNum " << c.cycleNum);
        auto timer = FrameTimer::make(c.runframe, c.cycleNum);
        auto rec = watch(timer);
        // The longest case finishes on tick 10, so 14 frames leave room for a surplus alarm to
        // show.
        runtime.step(14);
        EXPECT_EQ(rec->alarms, c.alarms);
        EXPECT_EQ(rec->alarmEvents.size(), c.alarms.size());
        EXPECT_EQ(rec->finish, c.finish);
        EXPECT_EQ(rec->finishEvents, 1);
        // The test still holds the timer, so it was the finish that took it off the live list.
        EXPECT_EQ(FrameTimer::liveCount(), 0u);
        EXPECT_FALSE(FrameTimer::handlerHooked());
        EXPECT_FALSE(ZaziviEnterFrame::instance().hooked()) << "an idle clock stays unhooked";
    }
}

TEST_F(FrameTimerTest, PausedTimersKeepTheirCount) {
    auto timer = FrameTimer::make(4, 0);
    auto rec = watch(timer);
    runtime.step(2);
    FrameTimer::pauseById(timer->id());
    runtime.step(10);
    EXPECT_TRUE(rec->alarms.empty());
    FrameTimer::reStartById(timer->id());
    runtime.step(3);
    // The alarm needs 4 + 1 = 5 counted ticks. The 10 paused frames only push it back: 2 + 10 + 3
    // = 15.
    EXPECT_EQ(rec->alarms, std::vector<int>{15}) << "2 ticks before the pause, 3 after it";
}

TEST_F(FrameTimerTest, PauseAllHoldsEveryTimerUntilANewTimerHooksTheHandlerAgain) {
    auto first = FrameTimer::make(2, 0);
    auto firstRec = watch(first);
    // This stops the shared handler for all timers at once, which is why making another timer
    // below sets the first one going again.
    FrameTimer::pauseAll();
    runtime.step(5);
    EXPECT_TRUE(firstRec->alarms.empty());
    EXPECT_FALSE(FrameTimer::handlerHooked());

    auto second = FrameTimer::make(2, 0);
    auto secondRec = watch(second);
    runtime.step(3);
    // Five held frames and three counted ones give tick 8, so the count of the first timer did not
    // move during the pause.
    EXPECT_EQ(firstRec->alarms, std::vector<int>{8});
    EXPECT_EQ(secondRec->alarms, std::vector<int>{3});
}

TEST_F(FrameTimerTest, IdsCountFromOneAndAreNeverReused) {
    auto a = FrameTimer::make(0, 0);
    auto b = FrameTimer::make(9, 0);
    EXPECT_EQ(a->id(), 1u);
    EXPECT_EQ(b->id(), 2u);
    runtime.step(1);  // a finishes
    b->del();
    EXPECT_EQ(FrameTimer::liveCount(), 0u);
    EXPECT_FALSE(FrameTimer::handlerHooked());
    auto c = FrameTimer::make(0, 0);
    // The live list is empty by now, yet the count goes on at 3.
    EXPECT_EQ(c->id(), 3u);
    EXPECT_TRUE(FrameTimer::handlerHooked()) << "a new timer hooks the handler again";
    FrameTimer::delById(77);  // unknown ids do nothing
    EXPECT_EQ(FrameTimer::liveCount(), 1u);
}

TEST_F(FrameTimerTest, DeletionSendsNoEventAndCallsNoCallback) {
    auto timer = FrameTimer::make(1, 3);
    auto rec = watch(timer);
    FrameTimer::delById(timer->id());
    // Left alone, this timer would alarm on ticks 2 to 5 and finish on 5, so ten frames would
    // reveal any leftover.
    runtime.step(10);
    EXPECT_TRUE(rec->alarms.empty());
    EXPECT_EQ(rec->finish, 0);
    EXPECT_EQ(rec->finishEvents, 0);
}

TEST_F(FrameTimerTest, ACallbackThatDeletesAnotherTimerLeavesTheRestInPlace) {
    // The list is walked in the order the timers were made. On the first tick it loses two entries
    // during the walk, b through the callback of a and c through its own finish, and d must still
    // get its turn.
    auto a = FrameTimer::make(0, 5);
    auto b = FrameTimer::make(0, 5);
    auto c = FrameTimer::make(0, 0);
    auto d = FrameTimer::make(0, 5);
    auto bRec = watch(b);
    auto dRec = watch(d);
    std::vector<int> aTicks;
    FrameTimer::push(a, [&] {
        aTicks.push_back(static_cast<int>(runtime.frameCount()));
        if (aTicks.size() == 1) FrameTimer::delById(b->id());
    });
    runtime.step(3);
    EXPECT_EQ(aTicks, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(bRec->alarms.empty()) << "deleted before its turn in the first walk";
    EXPECT_EQ(dRec->alarms, (std::vector<int>{1, 2, 3})) << "c finished and was removed without losing d";
    // a and d remain: each has six alarms to give and has given three.
    EXPECT_EQ(FrameTimer::liveCount(), 2u);
}

TEST_F(FrameTimerTest, ATimerMadeDuringTheWalkIsReachedInTheSameWalk) {
    auto a = FrameTimer::make(0, 0);
    std::shared_ptr<FrameTimer> made;
    int madeAlarmTick = 0;
    FrameTimer::push(a, [&] {
        // The walk has to notice entries added behind its current place. A walk over a copy of the
        // list would reach this timer only on tick 2.
        made = FrameTimer::make(0, 0);
        FrameTimer::push(made, [&] { madeAlarmTick = static_cast<int>(runtime.frameCount()); });
    });
    runtime.step(1);
    EXPECT_EQ(madeAlarmTick, 1);
}

TEST_F(FrameTimerTest, MillisecondTimersNeedTheirObjectOnTheStage) {
    auto onStage = std::make_shared<rt::Sprite>();
    runtime.stage().addChild(onStage);
    // The period is given in milliseconds and turned into 30 frames; the alarm then follows one
    // tick later, as with any frame period.
    auto second = FrameTimer::make(0, 0, 1000, onStage.get());
    auto rec = watch(second);
    runtime.step(32);
    EXPECT_EQ(rec->alarms, std::vector<int>{31}) << "1000 ms at 30 frames a second is 30 frames";

    auto offStage = std::make_shared<rt::Sprite>();
    try {
        (void)FrameTimer::make(0, 0, 50, offStage.get());
        FAIL() << "expected an argument error";
    } catch (const rt::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "mc didn`t connect stage");
    }
    // The timer above has finished, and the failed make left nothing in the list.
    EXPECT_EQ(FrameTimer::liveCount(), 0u);
    auto ignored = FrameTimer::make(4, 0, 50);  // milliseconds without an object are ignored
    auto ignoredRec = watch(ignored);
    runtime.step(6);
    // The period is the 4 frames given, so the alarm falls on tick 4 + 1 = 5.
    EXPECT_EQ(ignoredRec->alarms, std::vector<int>{5});
}

}  // namespace
