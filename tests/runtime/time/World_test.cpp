/*
 * Checks that a run's state, from clips and timers to tweens, broadcasts, sounds and services,
 * lives and ends with its Runtime. Clips, timers and tweens join whichever Runtime is current when
 * they are made or started. A test then drives that Runtime with step(), which passes a thirtieth
 * of a second per frame, or with frame(), which reads a supplied clock. Some objects are held past
 * the end of their Runtime, so that anything carried into the next one would show as a moved clip,
 * a changed count or a live voice.
 */
#include "runtime/time/World.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/events/Broadcast.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/sound/Mixer.hpp"
#include "runtime/sound/PcmSound.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/time/Timer.hpp"
#include "runtime/tween/Tween.hpp"
#include "runtime/tween/TweenEngine.hpp"

namespace rt {
namespace {

// The clip starts playing on frame 1 and moves one frame a step, so after n steps it shows frame n
// + 1, as long as it has that many frames.
std::shared_ptr<MovieClip> playingClip(int frames) {
    auto definition = std::make_shared<ClipDefinition>();
    definition->frames.resize(static_cast<std::size_t>(frames));
    return std::make_shared<MovieClip>(definition);
}

std::shared_ptr<const PcmSound> tone(double ms) {
    auto pcm = std::make_shared<PcmSound>();
    pcm->samples.assign(static_cast<std::size_t>(ms * PcmSound::kSampleRate / 1000.0), 0.25f);
    return pcm;
}

// What a run leaves behind when it ends, held on past its end by the test.
struct Leftovers {
    std::shared_ptr<MovieClip> clip;
    Timer timer{100};
    std::shared_ptr<Sprite> tweened = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> frameListener = std::make_shared<Sprite>();
    EventDispatcher activateListener;
    std::shared_ptr<SoundChannel> channel;
    int frames = 0, activations = 0, timerFires = 0;
    // The listeners capture this, so a Leftovers has to stay where it was built: a copy's
    // listeners would still count into the original's fields.
    Listener onFrame{[this](Event&) { ++frames; }};
    Listener onActivate{[this](Event&) { ++activations; }};
    Listener onTimer{[this](Event&) { ++timerFires; }};

    // Needs a current Runtime. The tween takes 300 frames and the sound loops without end, so both
    // are still under way when the first run stops after 31 frames.
    void start() {
        clip = playingClip(50);
        timer.addEventListener(TimerEvent::TIMER, onTimer);
        timer.start();
        Tween::to(tweened, 10, {.x = 1000});
        frameListener->addEventListener(Event::ENTER_FRAME, onFrame);
        activateListener.addEventListener(Event::ACTIVATE, onActivate);
        channel = Mixer::instance().play(tone(60000), 0, Mixer::kLoopForever, 1);
    }
};

TEST(World, ASecondRuntimeSeesNothingOfTheFirst) {
    Leftovers left;
    {
        Runtime first;
        left.start();
        first.step(30);  // one second
        first.activate();
        // This is frame 31: the clip has gone from 1 to 32, but 31 frames are about 1033 ms, so
        // the 100 ms timer stays at 10 fires.
        first.step();
        EXPECT_EQ(left.clip->currentFrame(), 32);
        EXPECT_EQ(left.timerFires, 10);
        EXPECT_GT(left.tweened->x(), 0);
        EXPECT_EQ(left.frames, 31);
        EXPECT_EQ(left.activations, 1);
        EXPECT_EQ(Mixer::instance().activeVoices(), 1u);
    }
    const int clipFrame = left.clip->currentFrame();
    const double tweenedX = left.tweened->x();

    Runtime second;
    EXPECT_EQ(Broadcast::count(Event::ENTER_FRAME), 0u);
    EXPECT_EQ(TweenEngine::instance().activeCount(), 0u);
    EXPECT_EQ(Mixer::instance().activeVoices(), 0u) << "the first run's sound ended with it";
    EXPECT_FALSE(left.timer.running());
    // Three seconds are long enough for 30 more timer fires, had the timer carried over.
    second.step(90);
    second.activate();
    second.step();
    EXPECT_EQ(left.clip->currentFrame(), clipFrame) << "the first run's clip does not play on";
    EXPECT_EQ(left.timerFires, 10) << "no burst of the first run's timer";
    EXPECT_EQ(left.tweened->x(), tweenedX);
    EXPECT_EQ(left.frames, 31);
    EXPECT_EQ(left.activations, 1);

    // The second run's own objects work from its first frame, and the old ones can join it anew.
    auto clip = playingClip(5);
    // Starting it again ties the timer to the second run: three frames are 100 ms, hence one fire,
    // from 10 to 11.
    left.timer.start();
    second.step(3);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(left.timerFires, 11);
    // The listener is taken off and added again while the second Runtime is current, which brings
    // it into that run's broadcast. One frame then adds exactly one, 31 to 32.
    left.frameListener->removeEventListener(Event::ENTER_FRAME, left.onFrame);
    left.frameListener->addEventListener(Event::ENTER_FRAME, left.onFrame);
    second.step();
    EXPECT_EQ(left.frames, 32);
}

TEST(World, TwoRuntimesEndedInEitherOrderLeaveNothingDangling) {
    for (const bool olderEndsFirst : {true, false}) {
        SCOPED_TRACE(olderEndsFirst ? "older ends first" : "newer ends first");
        auto older = std::make_unique<Runtime>();
        auto olderClip = playingClip(10);
        Timer olderTimer(50);
        olderTimer.start();
        auto newer = std::make_unique<Runtime>();
        // The newest Runtime is the current one, so this clip belongs to newer although older is
        // still alive.
        auto newerClip = playingClip(10);
        EXPECT_EQ(&Runtime::current(), newer.get());

        // A runtime running a frame is current for it: its own clips and timers move, the other's not.
        older->step(3);
        EXPECT_EQ(olderClip->currentFrame(), 4);
        EXPECT_EQ(newerClip->currentFrame(), 1);
        EXPECT_EQ(olderTimer.currentCount(), 2);
        EXPECT_EQ(&Runtime::current(), newer.get());

        std::unique_ptr<Runtime>& first = olderEndsFirst ? older : newer;
        std::unique_ptr<Runtime>& last = olderEndsFirst ? newer : older;
        Runtime* survivor = last.get();
        first.reset();
        ASSERT_TRUE(Runtime::exists());
        // When the newer one ends first, current falls back to the older; when the older ends
        // first, the newer simply stays current.
        EXPECT_EQ(&Runtime::current(), survivor);
        survivor->step(2);  // under the sanitizers: nothing of the ended runtime is reached
        last.reset();
        EXPECT_FALSE(Runtime::exists());
        EXPECT_FALSE(olderTimer.running());
    }
}

TEST(World, TheRealClockCapsTheTimeOneFramePasses) {
    double wall = 5000;  // the wall clock's reading when the run starts
    // The clock captures wall by reference, so wall is declared first and outlives the Runtime.
    // Run time counts from the first reading: 5040 on the wall is 40 here.
    Runtime runtime([&wall] { return wall; });
    Timer timer(1000);
    int fires = 0;
    Listener count([&fires](Event&) { ++fires; });
    timer.addEventListener(TimerEvent::TIMER, count);
    timer.start();

    wall += 40;
    runtime.frame();
    EXPECT_DOUBLE_EQ(runtime.now(), 40);
    wall += 60000;  // a stall of a minute
    runtime.frame();
    EXPECT_DOUBLE_EQ(runtime.now(), 40 + Runtime::kMaxFrameStepMs);
    // Holds only while kMaxFrameStepMs is below 960, since 40 plus the cap must stay short of the
    // timer's 1000 ms.
    EXPECT_EQ(fires, 0) << "a stall fires no burst";
    EXPECT_DOUBLE_EQ(getTimer(), 40 + Runtime::kMaxFrameStepMs);
    // Time goes on from there at the wall clock's pace.
    for (int i = 0; i < 30; ++i) {
        wall += 33;
        runtime.frame();
    }
    EXPECT_DOUBLE_EQ(runtime.now(), 40 + Runtime::kMaxFrameStepMs + 30 * 33);
    EXPECT_EQ(fires, 1);
}

struct Counted {
    explicit Counted() { ++made; }
    ~Counted() { ++ended; }
    static inline int made = 0, ended = 0;
};

TEST(World, ServicesAreMadeOncePerRunAndEndWithIt) {
    // The counters are static and outlast a test, so they are zeroed in case the test is repeated
    // in one process.
    Counted::made = Counted::ended = 0;
    {
        Runtime runtime;
        Counted* one = &World::current().service<Counted>();
        EXPECT_EQ(&World::current().service<Counted>(), one);
        EXPECT_EQ(World::current().find<Counted>(), one);
        World::current().end<Counted>();
        // find() only looks, and gives null once the service has ended; service() below makes a
        // second one, which the Runtime's end destroys.
        EXPECT_EQ(World::current().find<Counted>(), nullptr);
        (void)World::current().service<Counted>();
        EXPECT_EQ(Counted::made, 2);
        EXPECT_EQ(Counted::ended, 1);
    }
    EXPECT_EQ(Counted::ended, 2);
    Runtime next;
    EXPECT_EQ(World::current().find<Counted>(), nullptr);
}

}  // namespace
}  // namespace rt
