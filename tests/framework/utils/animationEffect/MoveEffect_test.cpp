/*
 * Checks moves that shift a display object a little on each frame and send a finish event from it
 * at the end. A push hands the move to a shared manager, which steps its effects while it is
 * hooked to the frame clock. A move runs for a number of frames, at a distance per frame, or by a
 * fixed step vector until a FrameTimer ends it. Manager and timers outlive a test, so the fixture
 * resets both.
 */
#include "framework/utils/animationEffect/MoveEffect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/utils/FrameTimer.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/FrameKitReset.hpp"

using framework::MoveEffect;
using framework::mVector;

namespace {

class MoveEffectTest : public ::testing::Test {
  protected:
    void TearDown() override { vftest::resetFrameKit(); }

    /// An object that counts its finish events and remembers the tick of the first.
    struct Watched {
        std::shared_ptr<rt::Sprite> object = std::make_shared<rt::Sprite>();
        int finishes = 0;
        int finishTick = 0;
        rt::Listener listener;
    };

    // The listener keeps the raw address of the record, so the record lives on the heap: the
    // returned pointer may be moved without changing that address.
    std::unique_ptr<Watched> watched() {
        auto w = std::make_unique<Watched>();
        Watched* raw = w.get();
        w->listener = rt::Listener([this, raw](rt::Event&) {
            // The counter is raised on every event, but only the first one sets the tick, so a
            // repeated finish shows in the count and leaves the tick alone.
            if (raw->finishes++ == 0) raw->finishTick = static_cast<int>(runtime.frameCount());
        });
        w->object->addEventListener(MoveEffect::Move_EFFECT_FINISH, w->listener);
        return w;
    }

    rt::Runtime runtime;
};

TEST_F(MoveEffectTest, ATimedMoveTakesEqualStepsAndLandsOnItsLastFrame) {
    auto w = watched();
    MoveEffect::push(w->object, mVector(0, -20), mVector(0, 0), 0, 5);
    EXPECT_EQ(w->object->y(), -20) << "placed at the start at once";
    std::vector<double> ys;
    // The 20 units are split into 5 steps of 4. The first step falls on the first frame, so the
    // move ends on frame 5 exactly, without the extra tick a FrameTimer takes.
    for (int i = 0; i < 5; ++i) {
        runtime.step();
        ys.push_back(w->object->y());
    }
    EXPECT_EQ(ys, (std::vector<double>{-16, -12, -8, -4, 0}));
    EXPECT_EQ(w->finishes, 1);
    EXPECT_EQ(w->finishTick, 5);
    EXPECT_TRUE(MoveEffect::manager().effects().empty());
    // With its last effect gone the manager lets go of the frame clock.
    EXPECT_FALSE(MoveEffect::manager().hooked());
}

TEST_F(MoveEffectTest, FinishTicksOfTimedAndSpeedMoves) {
    struct Case {
        const char* what;
        mVector start, end;
        // Each case leaves either stepDistance or runframe at 0, and the other one decides the
        // kind of move.
        double stepDistance;
        unsigned runframe;
        int finishTick;
    };
    // A distance of 10 at 3 per frame goes 3, 6, 9 and then the remaining 1, so it ends on tick 4.
    // The sign of the speed makes no difference. A move of no distance still takes one frame, so
    // its event comes on tick 1.
    const std::vector<Case> cases = {
        {"one-frame timed move", {0, 0}, {30, 40}, 0, 1, 1},
        {"timed move with fractional steps", {0, 0}, {1, 0.7}, 0, 3, 3},
        {"timed move of 7 frames", {3, 1}, {-2.2, 9.1}, 0, 7, 7},
        {"speed move, whole steps", {0, 0}, {9, 0}, 3, 0, 3},
        {"speed move, a part step last", {0, 0}, {0, 10}, 3, 0, 4},
        {"speed move, negative speed", {0, 0}, {0, 10}, -3, 0, 4},
        {"speed move of no distance", {5, 5}, {5, 5}, 2, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = watched();
        // All cases run in one runtime whose frame count goes on, so ticks are measured from the
        // push.
        const auto pushedAt = static_cast<int>(runtime.frameCount());
        MoveEffect::push(w->object, c.start, c.end, c.stepDistance, c.runframe);
        runtime.step(12);
        EXPECT_EQ(w->finishes, 1);
        EXPECT_EQ(w->finishTick - pushedAt, c.finishTick);
        // The comparison is exact, so the last step has to put the object on the end point itself:
        // adding up fractions such as 0.7 / 3 need not arrive there.
        EXPECT_EQ(w->object->x(), c.end.x);
        EXPECT_EQ(w->object->y(), c.end.y);
    }
}

TEST_F(MoveEffectTest, AStepVectorMoveStepsUntilItsFrameTimerAlarms) {
    auto w = watched();
    // Without an end point the vector is added once a frame: three frames of (2, 1) give (6, 3).
    // The move ends through a timer with period 3, which alarms on tick 3 + 1 = 4.
    MoveEffect::push(w->object, mVector(0, 0), std::nullopt, 0, 3, mVector(2, 1));
    runtime.step(3);
    EXPECT_EQ(w->object->x(), 6);
    EXPECT_EQ(w->object->y(), 3);
    EXPECT_EQ(w->finishes, 0);
    runtime.step(1);
    EXPECT_EQ(w->finishes, 1) << "the alarm on the fourth tick ends the move";
    // The position is the same as before, so the fourth tick ends the move without another step.
    EXPECT_EQ(w->object->x(), 6);
    EXPECT_TRUE(MoveEffect::manager().effects().empty());
    EXPECT_EQ(framework::FrameTimer::liveCount(), 0u);
}

TEST_F(MoveEffectTest, ALaterPushOnTheSameObjectDropsTheEarlierMoveSilently) {
    auto w = watched();
    // This kind of move brings a FrameTimer along, so dropping it means removing the timer too. A
    // forgotten one would alarm on tick 4.
    MoveEffect::push(w->object, mVector(0, 0), std::nullopt, 0, 3, mVector(1, 0));
    MoveEffect::push(w->object, mVector(0, 0), mVector(0, 10), 0, 2);
    // Ten frames go past the end of the second move on tick 2 and past the alarm the first one
    // would have had.
    runtime.step(10);
    EXPECT_EQ(w->object->x(), 0) << "the dropped move no longer steps";
    EXPECT_EQ(w->object->y(), 10);
    EXPECT_EQ(w->finishes, 1) << "only the second move finishes; the dropped one's timer went with it";
    EXPECT_EQ(framework::FrameTimer::liveCount(), 0u);
}

TEST_F(MoveEffectTest, MergedMovesShareOnePositionAndTheirStepsAddUp) {
    auto w = watched();
    MoveEffect::push(w->object, mVector(0, 0), std::nullopt, 0, 10, mVector(1, 0), true);
    // The final argument asks for merging: the earlier move stays in the list and the start of
    // (50, 50) is not used.
    MoveEffect::push(w->object, mVector(50, 50), std::nullopt, 0, 10, mVector(0, 2), true);
    EXPECT_EQ(w->object->x(), 0) << "a merged push does not jump to its own start";
    runtime.step(2);
    // After two frames the first move has given 2 * 1 in x and the second 2 * 2 in y.
    EXPECT_EQ(w->object->x(), 2);
    EXPECT_EQ(w->object->y(), 4);
    EXPECT_EQ(MoveEffect::manager().effects().size(), 2u);
}

TEST_F(MoveEffectTest, PausedMovesStayStillUntilRestartedWhileANewPushRuns) {
    auto paused = watched();
    auto fresh = watched();
    MoveEffect::push(paused->object, mVector(0, 0), mVector(10, 0), 0, 10);
    runtime.step(2);
    // Pausing is remembered by each move, unlike FrameTimer::pauseAll, where a new timer sets the
    // old ones going again.
    MoveEffect::pauseAll();
    runtime.step(3);
    EXPECT_EQ(paused->object->x(), 2);
    MoveEffect::push(fresh->object, mVector(0, 0), mVector(0, 3), 0, 3);
    runtime.step(3);
    EXPECT_EQ(paused->object->x(), 2) << "the new push hooks the manager, the paused move stays still";
    EXPECT_EQ(fresh->finishes, 1);
    MoveEffect::reStartAll();
    // Two steps were taken before the pause, so the remaining eight complete the ten.
    runtime.step(8);
    EXPECT_EQ(paused->object->x(), 10);
    EXPECT_EQ(paused->finishes, 1);
}

TEST_F(MoveEffectTest, IdsCountFromZeroAndAreNeverReused) {
    auto a = watched();
    auto b = watched();
    EXPECT_EQ(MoveEffect::push(a->object, std::nullopt, mVector(1, 1), 0, 1), 0u);
    EXPECT_EQ(MoveEffect::push(b->object, std::nullopt, mVector(1, 1), 0, 1), 1u);
    // Both one-frame moves are over after this step, and the next push still gets a new id.
    runtime.step(1);
    EXPECT_EQ(MoveEffect::push(a->object, std::nullopt, mVector(2, 2), 0, 1), 2u);
}

TEST_F(MoveEffectTest, DeletedMovesSendNoFinishEvent) {
    auto a = watched();
    auto b = watched();
    auto c = watched();
    // The three moves are deleted in three ways: by id, by object, and all at once.
    const unsigned idA = MoveEffect::push(a->object, mVector(0, 0), mVector(9, 0), 0, 9);
    MoveEffect::push(b->object, mVector(0, 0), mVector(9, 0), 0, 9);
    MoveEffect::push(c->object, mVector(0, 0), std::nullopt, 0, 2, mVector(1, 0));
    MoveEffect::del(idA);
    MoveEffect::delByMc(c->object.get());
    runtime.step(1);
    EXPECT_EQ(a->object->x(), 0);
    // Nine units over nine frames is 1 a frame, so the deletions around it did not disturb this
    // move.
    EXPECT_EQ(b->object->x(), 1);
    MoveEffect::delAll();
    // Twelve frames go past the planned end of every move, so a finish event that survived would
    // have been counted.
    runtime.step(12);
    EXPECT_EQ(a->finishes + b->finishes + c->finishes, 0);
    EXPECT_FALSE(MoveEffect::manager().hooked());
    // The step vector move owned a timer, which had to go with it when it was deleted by object.
    EXPECT_EQ(framework::FrameTimer::liveCount(), 0u);
}

TEST_F(MoveEffectTest, BadPushesRaiseTheirErrorsAfterDroppingEarlierMoves) {
    struct Case {
        std::optional<mVector> end;
        double stepDistance;
        unsigned runframe;
        std::optional<mVector> stepVector;
        const char* message;
    };
    // The first case has an end but neither distance nor frames. The other two have no end, which
    // calls for both a step vector and a frame count, and each lacks one of them.
    const std::vector<Case> cases = {
        {mVector(1, 1), 0, 0, std::nullopt, "one of stepDistance or runframe need be setting"},
        {std::nullopt, 2, 0, mVector(1, 0),
         "if EndAlpha == NaN,then stepVector and runframe must be setting"},
        {std::nullopt, 0, 4, std::nullopt, "if EndAlpha == NaN,then stepVector and runframe must be setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto w = watched();
        // A valid move comes first, so that the failing push has something to drop.
        MoveEffect::push(w->object, mVector(0, 0), mVector(10, 0), 0, 10);
        try {
            // Earlier moves on the object are dropped before the arguments are checked, so a
            // refused push leaves it with no move at all.
            MoveEffect::push(w->object, mVector(0, 0), c.end, c.stepDistance, c.runframe, c.stepVector);
            FAIL() << "expected an argument error";
        } catch (const rt::ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(MoveEffect::manager().effects().empty()) << "the earlier move stays dropped";
    }
    try {
        MoveEffect::push(nullptr, mVector(0, 0), mVector(1, 0), 0, 1);
        FAIL() << "expected an argument error";
    } catch (const rt::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "mc can't = null");
    }
}

}  // namespace
