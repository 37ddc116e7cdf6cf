/*
 * Checks tweens and timelines frame by frame against values worked out by hand. The fixture owns a
 * Runtime, and runtime.step(n) moves time on by n thirtieths of a second, so a duration of 1.0
 * ends on the 30th step. Tweens are started through the static Tween calls or queued on a
 * Timeline, which plays its entries one after another. Values, callback counts and callback order
 * are then read back between steps. Values on the way are compared with a tolerance, end values
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/tween/Timeline.hpp"
#include "runtime/tween/Tween.hpp"

namespace {

using rt::Ease;
using rt::Timeline;
using rt::Tween;

/// A stopped clip of 60 empty frames.
std::shared_ptr<rt::MovieClip> clip60() {
    auto definition = std::make_shared<rt::ClipDefinition>();
    definition->frames.resize(60);
    auto clip = std::make_shared<rt::MovieClip>(definition);
    // Stopped, so that only a tween moves the clip; left playing, it would also step on by itself
    // each frame.
    clip->stop();
    return clip;
}

class TweenTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so the Runtime still exists. Passing false ends the
    // tweens without their completions, which may refer to locals of a test body that has already
    // returned.
    ~TweenTest() override { Tween::killAll(false); }
    rt::Runtime runtime;
    std::shared_ptr<rt::Sprite> sprite = std::make_shared<rt::Sprite>();
};

struct EaseCase {
    Ease ease;
    // A plain function pointer, so only lambdas without captures fit. It maps the share of time
    // passed, 0 to 1, to the share of the distance covered.
    double (*share)(double);
};

TEST_F(TweenTest, PositionsAtGivenFramesFollowTheEase) {
    // Being constexpr, pi can be used in the lambdas below without a capture.
    constexpr double pi = std::numbers::pi;
    const EaseCase cases[] = {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::SineIn, [](double t) { return 1 - std::cos(t * pi / 2); }},
        {Ease::SineOut, [](double t) { return std::sin(t * pi / 2); }},
        {Ease::SineInOut, [](double t) { return 0.5 * (1 - std::cos(pi * t)); }},
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<rt::Sprite>();
        s->setX(100);
        // One second is 30 frames; the tween starts from 100 and ends at 160.
        Tween::to(s, 1.0, {.x = 160, .ease = c.ease});
        int frame = 0;
        for (int at : {0, 1, 7, 15, 22, 29, 30, 31, 45}) {
            // Steps only the difference from the last checked frame. The first step is 0 frames,
            // which checks that the tween still stands at its start.
            runtime.step(at - frame);
            frame = at;
            // Frames 31 and 45 give a share of 1, so the value must hold after the end. At frame
            // 15 the linear case gives 100 + 60 * 0.5 = 130.
            const double t = std::min(at / 30.0, 1.0);
            EXPECT_NEAR(s->x(), 100 + 60 * c.share(t), 1e-9)
                << "ease " << static_cast<int>(c.ease) << " frame " << at;
        }
        EXPECT_EQ(s->x(), 160) << "the end value is exact";
    }
}

TEST_F(TweenTest, EachNumericPropertyTweensAloneFromItsOwnValue) {
    using Getter = double (rt::DisplayObject::*)() const;
    struct Property {
        const char* name;
        Getter get;
        double start;
    };
    const Property all[] = {
        {"x", &rt::DisplayObject::x, 0},
        {"y", &rt::DisplayObject::y, 0},
        {"rotation", &rt::DisplayObject::rotation, 0},
        {"alpha", &rt::DisplayObject::alpha, 1},
        {"scaleX", &rt::DisplayObject::scaleX, 1},
        {"scaleY", &rt::DisplayObject::scaleY, 1},
    };
    struct Case {
        rt::TweenVars vars;
        // An index into the table of properties above, so the order of that table's rows matters.
        std::size_t property;
        double end;
    };
    // Alpha and scaleY end at 0 on purpose: a given zero must count as a target, not as a property
    // left out.
    const Case cases[] = {
        {{.x = 10}, 0, 10},   {{.y = -10}, 1, -10},  {{.rotation = 90}, 2, 90},
        {{.alpha = 0}, 3, 0}, {{.scaleX = 3}, 4, 3}, {{.scaleY = 0}, 5, 0},
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<rt::Sprite>();
        Tween::to(s, 1.0, c.vars);
        const auto& tweened = all[c.property];
        runtime.step(15);
        // The default ease is linear, so after half the frames the value is the mean of both ends:
        // scaleX going from 1 to 3 reads 2.
        EXPECT_NEAR((*s.*tweened.get)(), (tweened.start + c.end) / 2, 1e-9) << tweened.name;
        runtime.step(15);
        EXPECT_EQ((*s.*tweened.get)(), c.end) << tweened.name;
        for (const auto& other : all) {
            if (&other == &tweened) continue;
            EXPECT_EQ((*s.*other.get)(), other.start) << tweened.name << " moved " << other.name;
        }
    }
}

TEST_F(TweenTest, CompletionFiresOnTheFrameTheDurationEnds) {
    int completions = 0;
    std::uint64_t completedAt = 0;
    Tween::to(sprite, 0.3, {.y = 50, .onComplete = [&] {
                                ++completions;
                                // 0.3 s is 9 frames. The frame count has already moved on when
                                // completions run, so it reads 9 here, not 8.
                                completedAt = runtime.frameCount();
                            }});
    runtime.step(8);
    EXPECT_EQ(completions, 0);
    runtime.step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 9u);
    EXPECT_EQ(sprite->y(), 50);
    runtime.step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, FromStartsAtTheGivenValuesAndEndsWhereTheObjectWas) {
    sprite->setX(420);
    sprite->setY(300);
    Tween::from(sprite, 1.0, {.x = -10, .y = -10, .rotation = 360, .ease = Ease::SineInOut});
    // The start shows at once, before any frame.
    EXPECT_EQ(sprite->x(), -10);
    EXPECT_EQ(sprite->y(), -10);
    runtime.step(10);
    // Ten of 30 frames give 0.5 * (1 - cos(60 degrees)) = 0.25, so x is -10 + 107.5 = 97.5.
    EXPECT_NEAR(sprite->x(), -10 + 430 * 0.25, 1e-9);
    // A quarter of the turn back from 360 leaves 270, which the object reports as -90. The tween
    // has to keep the full 360 it was given, because the equal angle 0 would leave nothing to
    // turn.
    EXPECT_NEAR(sprite->rotation(), 360 - 360 * 0.25 - 360, 1e-9);
    runtime.step(5);
    runtime.step(15);
    EXPECT_EQ(sprite->x(), 420);
    EXPECT_EQ(sprite->y(), 300);
    EXPECT_EQ(sprite->rotation(), 0);
}

TEST_F(TweenTest, ByMovesRelativeToTheValueAtTheStartOfTheTween) {
    sprite->setX(40);
    Tween::by(sprite, 0.3, {.x = -20, .delay = 0.1});
    sprite->setX(50);  // moved during the delay: the amount applies from here
    runtime.step(3);
    EXPECT_EQ(sprite->x(), 50);
    // The delay took 3 frames and the move takes 9. The end is 50 - 20 = 30; had the start been
    // read when the tween was made, it would be 20.
    runtime.step(9);
    EXPECT_EQ(sprite->x(), 30);
}

TEST_F(TweenTest, ATweenWithoutPropertiesIsATimedDelay) {
    int calls = 0;
    sprite->setX(7);
    Tween::to(sprite, 2.0, {.onComplete = [&] { ++calls; }});
    // This ends on frame 15 and the tween above on frame 60, so the steps stop one frame short of
    // each: 14, 15, 59, 60.
    Tween::delayedCall(0.5, [&] { ++calls; });
    runtime.step(14);
    EXPECT_EQ(calls, 0);
    runtime.step(1);
    EXPECT_EQ(calls, 1);
    runtime.step(44);
    EXPECT_EQ(calls, 1);
    runtime.step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sprite->x(), 7);
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnce) {
    auto clip = clip60();
    bool done = false;
    // Value and completion are both applied inside this call, with no step needed. The callback
    // therefore runs before the caller receives the returned tween.
    Tween::to(clip, 0, {.frame = 12, .onComplete = [&] { done = true; }});
    EXPECT_TRUE(done);
    EXPECT_EQ(clip->currentFrame(), 12);
}

TEST_F(TweenTest, FrameTweensRoundHalvesUpAndStayInsideTheClip) {
    auto clip = clip60();
    clip->gotoAndStop(21);
    // Twenty frames for a distance of 20 means one clip frame per step. The computed value can
    // fall a hair short of a whole number, so cutting it off instead of rounding could show a
    // frame twice.
    Tween::to(clip, 20.0 / 30.0, {.frame = 41});
    std::vector<int> frames;
    for (int i = 0; i < 20; ++i) {
        runtime.step();
        frames.push_back(clip->currentFrame());
    }
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(21 + i);
    EXPECT_EQ(frames, expected);

    // The target lies past the last frame, so the clip ends on frame 60, still stopped.
    Tween::to(clip, 0.1, {.frame = 1000});
    runtime.step(3);
    EXPECT_EQ(clip->currentFrame(), clip->totalFrames());
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TweenTest, PauseAllFreezesInPlaceAndResumeAllGoesOnFromThere) {
    Tween::to(sprite, 1.0, {.x = 30});
    int delayDone = 0;
    Tween::delayedCall(0.5, [&] { ++delayDone; });
    runtime.step(10);
    EXPECT_NEAR(sprite->x(), 10, 1e-9);
    Tween::pauseAll();
    runtime.step(100);
    EXPECT_NEAR(sprite->x(), 10, 1e-9);
    EXPECT_EQ(delayDone, 0);
    Tween::resumeAll();
    // The delay had used 10 of its 15 frames before the pause, so 5 more finish it; the 100 paused
    // frames count for nothing.
    runtime.step(5);
    EXPECT_NEAR(sprite->x(), 15, 1e-9);
    EXPECT_EQ(delayDone, 1);
    runtime.step(15);
    EXPECT_EQ(sprite->x(), 30);
}

TEST_F(TweenTest, ATweenMadeWhileAllArePausedRuns) {
    auto old = std::make_shared<rt::Sprite>();
    Tween::to(old, 1.0, {.x = 30});
    runtime.step(3);
    // Pausing acts on the tweens that exist at this moment and is not a lasting mode, so the one
    // made next moves 6 frames while the old one stays at 3.
    Tween::pauseAll();
    Tween::to(sprite, 1.0, {.y = 30});
    runtime.step(6);
    EXPECT_NEAR(old->x(), 3, 1e-9);
    EXPECT_NEAR(sprite->y(), 6, 1e-9);
}

TEST_F(TweenTest, KillAllCompletesEveryTweenAndFiresEachCompletion) {
    auto a = std::make_shared<rt::Sprite>();
    auto b = std::make_shared<rt::Sprite>();
    std::vector<std::string> order;
    Tween::to(a, 1.0, {.x = 100, .onComplete = [&] { order.push_back("a"); }});
    Tween::to(b, 2.0, {.y = 50, .delay = 1, .onComplete = [&] { order.push_back("b"); }});
    Tween::delayedCall(5, [&] { order.push_back("delay"); });
    Tween::pauseAll();
    Tween::delayedCall(5, [&] {
        order.push_back("made while paused");
        // A completion that starts another tween: it survives the kill that is under way.
        Tween::to(a, 1.0, {.x = 0});
    });
    // Only two frames pass, so b is still inside its one second delay; the kill must bring it to
    // its end value all the same.
    runtime.step(2);
    Tween::killAll();
    // Completions come in the order the tweens were made, whether running, delayed or paused.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "delay", "made while paused"}));
    EXPECT_EQ(a->x(), 100);
    EXPECT_EQ(b->y(), 50);
    // The one left is the tween started by the last completion. It runs from 100 to 0 over the
    // next 30 frames.
    EXPECT_EQ(Tween::activeCount(), 1u);
    runtime.step(30);
    EXPECT_EQ(a->x(), 0);
    // Ten seconds go past both five second delays, to show that no completion fires a second time.
    runtime.step(300);
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(TweenTest, KillAllCompletesTimelinesTweenByTween) {
    auto clip = clip60();
    std::vector<std::string> order;
    auto running = Timeline::create({.onComplete = [&] { order.push_back("running"); }});
    running->to(clip, 1.0, {.frame = 20, .onComplete = [&] { order.push_back("slide"); }});
    running->delay(3.0, [&] { order.push_back("hold"); });
    auto waiting = Timeline::create({.onComplete = [&] { order.push_back("waiting"); }, .paused = true});
    waiting->delay(1.0, [&] { order.push_back("waiting delay"); });
    runtime.step(2);
    Tween::killAll();
    // Each timeline finishes its entries in order and then announces its own end before the next
    // timeline begins. One that is still paused is completed as well.
    EXPECT_EQ(order, (std::vector<std::string>{"slide", "hold", "running", "waiting delay", "waiting"}));
    EXPECT_EQ(clip->currentFrame(), 20);
    EXPECT_FALSE(running->isActive());
    EXPECT_FALSE(waiting->isActive());
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, AKilledTweenOrTimelineLetsGoOfItsCompletion) {
    // A completion often holds the object that holds the tween; once killed, nothing may keep it alive.
    auto owner = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = owner;
    auto tween = Tween::to(sprite, 1.0, {.x = 5, .onComplete = [owner] { ++*owner; }});
    auto taken = Tween::to(sprite, 1.0, {.y = 5, .onComplete = [owner] { ++*owner; }});
    auto timeline = Timeline::create({.onComplete = [owner] { ++*owner; }});
    timeline->delay(1.0, [owner] { ++*owner; });
    // From here only the copies inside the four callbacks keep the value alive. The test still
    // holds the tween and timeline handles, so the copies must be dropped by the ending itself,
    // not by a destructor.
    owner.reset();
    runtime.step(1);
    tween->kill();
    Tween::to(sprite, 0.5, {.y = 0});  // takes over the only property of `taken`, which dies with it
    runtime.step(1);
    // Has to release the callback of the queued delay as well as the timeline's own.
    timeline->kill();
    EXPECT_FALSE(taken->isActive());
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatTargetsTweens) {
    auto other = std::make_shared<rt::Sprite>();
    int completions = 0;
    Tween::to(sprite, 1.0, {.x = 30, .onComplete = [&] { ++completions; }});
    Tween::to(other, 1.0, {.x = 30});
    runtime.step(10);
    Tween::killTweensOf(sprite.get());
    // Goes past the original end at frame 30: x stays where the kill left it, at 10, and the
    // completion does not run.
    runtime.step(30);
    EXPECT_NEAR(sprite->x(), 10, 1e-9);
    EXPECT_EQ(other->x(), 30);
    EXPECT_EQ(completions, 0);

    Tween::to(sprite, 1.0, {.x = 90, .onComplete = [&] { ++completions; }});
    // With true the tween jumps to its end value and completes before the call returns.
    Tween::killTweensOf(sprite.get(), true);
    EXPECT_EQ(sprite->x(), 90);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ALaterTweenTakesOverTheSamePropertyOnly) {
    int firstDone = 0;
    Tween::to(sprite, 0.3, {.x = -20, .y = 10, .onComplete = [&] { ++firstDone; }});
    runtime.step(3);
    // Takes x from the first tween at frame 3 and ends at frame 9, the same frame as the first.
    // The first keeps y, so it still completes.
    Tween::to(sprite, 0.2, {.x = 30});
    runtime.step(20);
    EXPECT_EQ(sprite->x(), 30);
    EXPECT_EQ(sprite->y(), 10);
    EXPECT_EQ(firstDone, 1);

    // A tween whose every property is taken over ends without its completion.
    int lostDone = 0;
    Tween::to(sprite, 1.0, {.x = 0, .onComplete = [&] { ++lostDone; }});
    runtime.step(1);
    Tween::to(sprite, 0.1, {.x = 5});
    // Long enough to pass the 30 frames of the tween that lost x, which would otherwise bring x to
    // 0 and count a completion.
    runtime.step(40);
    EXPECT_EQ(sprite->x(), 5);
    EXPECT_EQ(lostDone, 0);
}

TEST_F(TweenTest, ATimelinePlaysItsTweensInTurnAndAnnouncesItsEnd) {
    auto clip = clip60();
    clip->gotoAndStop(21);
    int callbacks = 0;
    int events = 0;
    auto timeline = Timeline::create({.onComplete = [&] { ++callbacks; }});
    rt::Listener onEvent([&](rt::Event&) { ++events; });
    timeline->addEventListener(rt::Event::COMPLETE, onEvent);
    timeline->to(clip, 20.0 / 30.0, {.frame = 41});
    // From 41 to 41 nothing moves, so this entry is a hold of 30 frames. With the 20 before it the
    // timeline ends on frame 50, reached below as 10 + 10 + 29 + 1.
    timeline->to(clip, 1.0, {.frame = 41});
    EXPECT_NEAR(timeline->duration(), 20.0 / 30.0 + 1.0, 1e-12);

    runtime.step(10);
    EXPECT_EQ(clip->currentFrame(), 31);
    runtime.step(10);
    EXPECT_EQ(clip->currentFrame(), 41);
    runtime.step(29);
    EXPECT_EQ(callbacks, 0);
    runtime.step(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events, 1);
    runtime.step(30);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, TimelineCompleteClearAndKill) {
    auto clip = clip60();
    std::vector<std::string> log;
    auto completed = Timeline::create({.onComplete = [&] { log.push_back("timeline"); }});
    completed->to(clip, 1.0, {.frame = 20, .onComplete = [&] { log.push_back("first"); }});
    completed->delay(3.0, [&] { log.push_back("hold"); });
    runtime.step(2);
    // Finishes the entry under way and the one not yet begun, each with its completion, and calls
    // the timeline's own callback last.
    completed->complete();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "hold", "timeline"}));
    EXPECT_EQ(clip->currentFrame(), 20);

    log.clear();
    auto killed = Timeline::create({.onComplete = [&] { log.push_back("killed timeline"); }});
    killed->to(clip, 1.0, {.frame = 1, .onComplete = [&] { log.push_back("killed child"); }});
    runtime.step(2);
    killed->clear();
    killed->kill();
    // Two seconds, twice the length of the removed entry, so a late completion would show in the
    // log.
    runtime.step(60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(killed->isActive());
}

TEST_F(TweenTest, ACompletionMayKillItsOwnTimeline) {
    auto clip = clip60();
    int later = 0;
    std::shared_ptr<Timeline> timeline = Timeline::create();
    // The callback captures the handle by reference. A copy would make the timeline own a callback
    // that owns the timeline, and neither would be freed unless the callback was dropped.
    timeline->delay(0.1, [&] {
        // Runs while the timeline is handling the end of this very entry, so its list is emptied
        // under it. It must not go on to the next entry, which is why the clip stays on frame 1.
        timeline->clear();
        timeline->kill();
    });
    timeline->to(clip, 0.1, {.frame = 30, .onComplete = [&] { ++later; }});
    runtime.step(10);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(timeline->isActive());
}

TEST_F(TweenTest, PauseAllHoldsTimelinesToo) {
    auto clip = clip60();
    bool done = false;
    auto timeline = Timeline::create({.onComplete = [&] { done = true; }});
    timeline->to(clip, 1.0, {.frame = 31});
    runtime.step(10);
    Tween::pauseAll();
    runtime.step(60);
    EXPECT_EQ(clip->currentFrame(), 11);
    EXPECT_FALSE(done);
    Tween::resumeAll();
    // The clip needs 30 frames from 1 to 31. Ten ran before the pause, leaving it on 11, and these
    // 20 finish it.
    runtime.step(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(clip->currentFrame(), 31);
}

TEST_F(TweenTest, APausedTimelineWaitsForPlay) {
    auto timeline = Timeline::create({.paused = true});
    timeline->to(sprite, 1.0, {.x = 30});
    runtime.step(20);
    EXPECT_EQ(sprite->x(), 0);
    // Time spent waiting is not made up: after 15 more frames x is at 15, as if the timeline had
    // begun here.
    timeline->play();
    runtime.step(15);
    EXPECT_NEAR(sprite->x(), 15, 1e-9);
}

}  // namespace
