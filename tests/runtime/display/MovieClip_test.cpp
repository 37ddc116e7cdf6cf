/*
 * Drives a three-frame test clip, and clips made by code, through gotos, ticks, frame scripts and
 * timeline children. A goto changes frame, children and art at once, but the script of the target
 * frame waits for the next runtime step, unless the goto is itself made from a frame script.
 * Timeline children live as long as their span of frames, whereas children added by code stay
 * until code removes them. The last tests let scripts and listeners release the clip while it is
 * still working, so its lifetime during a callback is part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"
#include "runtime/time/Timer.hpp"
#include "support/TestAssets.hpp"

namespace {

class ClipTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_assets::installTestAssets(library); }
    std::shared_ptr<rt::MovieClip> make() { return library.createClip("TestClip"); }

    rt::AssetLibrary library;
    // GoogleTest builds a new fixture for each test, so the frame count starts from zero and no
    // clip from an earlier test is still being advanced.
    rt::Runtime runtime;
};

TEST_F(ClipTest, FramesLabelsAndGotoByNumberAndLabel) {
    auto clip = make();
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "intro");
    EXPECT_EQ(clip->labels(), (std::vector<std::pair<int, std::string>>{{1, "intro"}, {3, "outro"}}));

    struct Case {
        std::function<void(rt::MovieClip&)> act;
        int frame;
        std::string label, frameLabel;
        bool playing;
    };
    // The rows form one sequence on the same clip, and each starts from the frame the previous one
    // left. Frame 2 shows the difference between the two labels: the current label is the latest
    // one at or before the frame, "intro", while the frame's own label is empty.
    const Case cases[] = {
        {[](rt::MovieClip& c) { c.gotoAndStop(2); }, 2, "intro", "", false},
        {[](rt::MovieClip& c) { c.gotoAndPlay("outro"); }, 3, "outro", "outro", false},  // frame 3 stops
        {[](rt::MovieClip& c) { c.gotoAndPlay(1); }, 1, "intro", "intro", true},
        {[](rt::MovieClip& c) { c.gotoAndStop(99); }, 3, "outro", "outro", false},  // clamped
        {[](rt::MovieClip& c) { c.prevFrame(); }, 2, "intro", "", false},
        {[](rt::MovieClip& c) { c.nextFrame(); }, 3, "outro", "outro", false},
        {[](rt::MovieClip& c) { c.nextFrame(); }, 3, "outro", "outro", false},  // no wrap
        {[](rt::MovieClip& c) { c.gotoAndStop(0); }, 1, "intro", "intro", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].act(*clip);
        EXPECT_EQ(clip->currentFrame(), cases[i].frame) << "step " << i;
        EXPECT_EQ(clip->currentLabel(), cases[i].label) << "step " << i;
        EXPECT_EQ(clip->currentFrameLabel(), cases[i].frameLabel) << "step " << i;
        EXPECT_EQ(clip->isPlaying(), cases[i].playing) << "step " << i;
    }
    EXPECT_THROW(clip->gotoAndStop("nowhere"), rt::ArgumentError);
    // Frames count from 1, so 0 can mean that the label was not found. Only a goto to an unknown
    // label throws.
    EXPECT_EQ(clip->frameOfLabel("nowhere"), 0);
}

TEST_F(ClipTest, APlayingClipAdvancesOneFramePerTickAndStopsWhereAFrameSaysSo) {
    auto clip = make();
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        runtime.step();
        frames.push_back(clip->currentFrame());
    }
    // The clip starts on frame 1, so the first tick already shows 2. Frame 3 stops the clip, which
    // is why the later ticks repeat it.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 3, 3}));
    EXPECT_FALSE(clip->isPlaying());
    // Playing again from the last frame must get past the stop there; the next tick goes on to
    // frame 1.
    clip->play();
    runtime.step();
    EXPECT_EQ(clip->currentFrame(), 1);  // wraps
}

TEST_F(ClipTest, FrameScriptsRunEachTimeTheirFrameIsEnteredAtTheFrameLoop) {
    auto clip = make();
    std::vector<std::string> log;
    clip->addFrameScript(1, [&] { log.push_back("1@" + std::to_string(runtime.frameCount())); });
    clip->addFrameScript(2, [&] { log.push_back("2@" + std::to_string(runtime.frameCount())); });
    clip->addFrameScript(3, [&] {
        log.push_back("3@" + std::to_string(runtime.frameCount()));
        // Frame 3 stops the clip, so the script has to use gotoAndPlay to restart it. In tick 2
        // this gives "3@2" and then "1@2", and tick 3 moves on to frame 2.
        clip->gotoAndPlay(1);
    });
    runtime.step(5);
    // Frame 1 was entered at creation, so its script runs first on the first tick. Frame 3's script
    // sends the clip back to 1, whose script runs at once.
    EXPECT_EQ(log, (std::vector<std::string>{"1@1", "2@1", "3@2", "1@2", "2@3", "3@4", "1@4", "2@5"}));
}

TEST_F(ClipTest, AGotoFromCodeRunsTheTargetFramesScriptOnceOnTheNextTick) {
    auto clip = make();
    int ran = 0;
    clip->addFrameScript(3, [&] { ++ran; });
    clip->gotoAndStop(3);
    EXPECT_EQ(ran, 0);  // not from inside the caller
    // The first of the three ticks runs the waiting script. The clip stays stopped on frame 3, and
    // remaining on a frame is not entering it, so the other two add nothing.
    runtime.step(3);
    EXPECT_EQ(ran, 1);
    clip->gotoAndStop(3);  // already there: not entered again
    runtime.step();
    EXPECT_EQ(ran, 1);
}

TEST_F(ClipTest, TimelineChildrenAreCreatedPersistedAndRemovedByIdCodeChildrenSurvive) {
    auto clip = make();
    // The ball spans frames 1 and 2 and the star belongs to frame 3, so the gotos below first stay
    // within a span, then leave it, then start it anew.
    auto ball = clip->getChildByName("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->x(), 10);
    auto mine = std::make_shared<rt::Sprite>();
    mine->setName("mine");
    clip->addChild(mine);

    ball->setAlpha(0.5);  // state set by code
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("ball"), ball);  // the same instance persists
    EXPECT_EQ(ball->x(), 20);                       // the frame moves it
    EXPECT_EQ(ball->alpha(), 0.5);                  // code's change stays
    EXPECT_EQ(clip->getChildIndex(ball.get()), 0);
    EXPECT_EQ(clip->getChildIndex(mine.get()), 1);

    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("ball"), nullptr);
    EXPECT_EQ(ball->parent(), nullptr);
    ASSERT_NE(clip->getChildByName("star"), nullptr);
    EXPECT_EQ(clip->getChildByName("mine"), mine);
    EXPECT_EQ(clip->getChildIndex(clip->getChildByName("star").get()), 0);  // timeline below code's child

    clip->gotoAndStop(1);
    auto again = clip->getChildByName("ball");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, ball);  // a new span makes a new instance
    EXPECT_EQ(again->alpha(), 1);
    EXPECT_EQ(clip->getChildByName("star"), nullptr);
    // The count covers the new ball and mine; a leftover from an earlier span would raise it.
    EXPECT_EQ(clip->numChildren(), 2);
}

TEST_F(ClipTest, ATimelineChildRemovedByCodeStaysAwayWhileItsSpanLasts) {
    auto clip = make();
    clip->removeChild(clip->getChildByName("ball").get());
    // Frame 2 belongs to the same span as frame 1, so the timeline must remember the removal and
    // not treat the missing ball as one still to be created.
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("ball"), nullptr);
    clip->gotoAndStop(3);
    // Frame 3 ended the span, and the removal is forgotten with it. Going back to frame 1 starts a
    // new span with a new ball.
    clip->gotoAndStop(1);
    EXPECT_NE(clip->getChildByName("ball"), nullptr);
}

TEST_F(ClipTest, EachFrameShowsItsOwnArt) {
    auto clip = make();
    EXPECT_EQ(clip->contentBounds().height, 50);
    const auto v1 = clip->contentVersion();
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->contentBounds().height, 60);
    EXPECT_NE(clip->contentVersion(), v1);
    clip->graphics().clear();  // code's drawing is apart from the art
    EXPECT_EQ(clip->contentBounds().height, 60);
}

TEST_F(ClipTest, AClipMadeByCodeHasOneFrameAndRunsItsFrameOneScript) {
    auto clip = std::make_shared<rt::MovieClip>();
    int ran = 0;
    clip->addFrameScript(1, [&] { ++ran; });
    EXPECT_EQ(clip->totalFrames(), 1);
    // With a single frame there is nowhere to advance to, and wrapping onto the same frame must
    // not count as entering it, so three ticks run the script once.
    runtime.step(3);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ClipTest, AClipMadeDuringAFrameDoesNotMoveOnInThatFrame) {
    std::shared_ptr<rt::MovieClip> clip;
    // The timer has to fire within the first step, so that the clip comes into being while that
    // frame is being processed. It must then wait for the second step before leaving frame 1.
    rt::Timer timer(10, 1);
    timer.addEventListener(rt::TimerEvent::TIMER, rt::Listener([&](rt::Event&) { clip = make(); }));
    timer.start();
    runtime.step();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentFrame(), 1);
    runtime.step();
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipTest, AScriptThatDestroysItsClipIsSafe) {
    auto clip = make();
    // This drops the test's only owning pointer while the clip is running the very function that
    // does it. The clip, and the script stored in it, must stay alive until the script returns.
    clip->addFrameScript(2, [&] { clip.reset(); });
    runtime.step();
    EXPECT_EQ(clip, nullptr);
    // A further tick shows that the runtime no longer tries to advance the destroyed clip.
    runtime.step();
}

TEST_F(ClipTest, AListenerThatDropsTheClipDuringAFrameChangeIsSafe) {
    auto clip = make();
    runtime.stage().addChild(clip);
    // The listener empties clip in the middle of the goto, so the call and the removal from the
    // stage go through a raw pointer.
    rt::MovieClip* raw = clip.get();
    // The ball leaves on frame 3; its removal listener takes the clip off the stage and lets it go.
    clip->getChildByName("ball")->addEventListener(rt::Event::REMOVED_FROM_STAGE,
                                                   rt::Listener([&](rt::Event&) {
                                                       runtime.stage().removeChild(raw);
                                                       clip.reset();
                                                   }));
    // A weak pointer sees whether the clip is destroyed without keeping it alive, which another
    // shared_ptr would do.
    std::weak_ptr<rt::DisplayObject> watch = raw->shared_from_this();
    // During this call both the stage and the test let go of the clip, yet the rest of the frame
    // change still works on it. Something has to hold it until the call is done, and must release
    // it then, or the check for expiry fails.
    raw->gotoAndStop(3);
    EXPECT_TRUE(watch.expired());
    runtime.step();
}

}  // namespace
