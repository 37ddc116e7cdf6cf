/*
 * Tests a fluent builder that turns paint callbacks, child spans, labels and stops into a clip
 * definition. walkingClip builds one five-frame clip, registers it in a library and returns an
 * instance of it; one test moves that instance frame by frame, another lets it play on the stage.
 * The last test gives the builder frames and labels it must refuse and expects each mistake to
 * throw. The tests that use an instance create a Runtime first and keep it alive to the end.
 */
#include "runtime/registry/ClipBuilder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/backend/Headless.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

std::shared_ptr<DisplayObject> dot() {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawCircle(0, 0, 5);
    s->graphics().endFill();
    return s;
}

// Five frames: a bar as wide as ten times the frame number, a "spark" on frames 2-4 only over it, and
// a "tag" placed on every frame that walks right by 10 a frame.
std::shared_ptr<MovieClip> walkingClip(AssetLibrary& library) {
    ClipBuilder b(5);
    b.art([](Graphics& g, int frame) {
         g.beginFill(0x0000ff);
         g.drawRect(0, 0, 10.0 * frame, 4);
         g.endFill();
     })
        .child("tag", dot, 1, 5,
               [](int frame) {
                   // Frame 1 gives x = 10 and frame 5 gives x = 50, with y fixed at 20; the walk
                   // test reads these x values back.
                   return Placement{10.0 * frame, 20};
               })
        .child("spark", dot, 2, 4, Placement{0, 40, 2, 2})
        .label(1, "rest")
        .label(4, "fly")
        .stopOnLastFrame();
    library.addClip("Walking", b.build());
    return library.createClip("Walking");
}

TEST(ClipBuilderTest, FramesArePaintedByTheirNumberAndNamedInstancesPersistAcrossTheirSpan) {
    Runtime runtime;
    AssetLibrary library;
    auto clip = walkingClip(library);
    ASSERT_EQ(clip->totalFrames(), 5);
    EXPECT_EQ(clip->className(), "Walking");
    EXPECT_EQ(clip->getChildByName("spark"), nullptr) << "the spark's span starts on frame 2";

    auto tag = clip->getChildByName("tag");
    ASSERT_NE(tag, nullptr);
    tag->setAlpha(0.5);  // set by code: the path never changes alpha, so it must stay
    for (int frame = 1; frame <= 5; ++frame) {
        clip->gotoAndStop(frame);
        ASSERT_NE(clip->art(), nullptr);
        EXPECT_DOUBLE_EQ(clip->art()->bounds().width, 10.0 * frame) << "frame " << frame;
        EXPECT_EQ(clip->getChildByName("tag"), tag) << "one instance for the whole span, frame " << frame;
        EXPECT_DOUBLE_EQ(tag->x(), 10.0 * frame);
        EXPECT_DOUBLE_EQ(tag->alpha(), 0.5);
        const bool sparkShown = frame >= 2 && frame <= 4;
        EXPECT_EQ(clip->getChildByName("spark") != nullptr, sparkShown) << "frame " << frame;
    }
    clip->gotoAndStop(3);
    auto spark = clip->getChildByName("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->scaleX(), 2);
    EXPECT_DOUBLE_EQ(spark->y(), 40);
    EXPECT_LT(clip->getChildIndex(tag.get()), clip->getChildIndex(spark.get())) << "placed bottom first";
    clip->gotoAndStop(4);
    // Frames 3 and 4 lie in one span, so moving on must keep the spark fetched on frame 3.
    EXPECT_EQ(clip->getChildByName("spark"), spark);

    EXPECT_EQ(clip->frameOfLabel("fly"), 4);
    clip->gotoAndStop("rest");
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(ClipBuilderTest, AOneShotPlaysOnceAndStaysOnItsLastFrame) {
    Runtime runtime;
    HeadlessBackend backend(runtime);
    AssetLibrary library;
    auto clip = walkingClip(library);
    runtime.stage().addChild(clip);
    clip->play();
    // Four advances lead from frame 1 to frame 5; the surplus steps would carry a looping clip
    // past its end.
    backend.step(12);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(ClipBuilderTest, FramesAndLabelsOutsideTheClipAreRefusedWhereTheyAreGiven) {
    // Paints nothing, so an error below comes from the frame range and not from the art.
    auto paint = [](Graphics&, int) {};
    // With three frames the valid range is 1 to 3: the span 0-2 fails at its start, 2-4 at its end
    // and 3-2 because it runs backwards. A label name may be given once, so "a" on frame 2 is
    // refused after "a" on frame 1.
    const std::function<void()> slips[] = {
        [] { ClipBuilder(0); },
        [&] { ClipBuilder(3).art(0, 2, paint); },
        [&] { ClipBuilder(3).art(2, 4, paint); },
        [&] { ClipBuilder(3).art(3, 2, paint); },
        [] { ClipBuilder(3).child("x", dot, 1, 4); },
        [] { ClipBuilder(3).label(4, "end"); },
        [] { ClipBuilder(3).label(1, "a").label(2, "a"); },
        [] { ClipBuilder(3).stopAt(0); },
    };
    int i = 0;
    for (const auto& slip : slips) EXPECT_THROW(slip(), ArgumentError) << "case " << i++;
}

}  // namespace
}  // namespace rt
