/*
 * Steps through the frames of the clips named Apple, Bomb and AppleDispear and measures each
 * frame's bounds in the clip's own coordinates. registerPropAssets has to run on a library before
 * createClip is asked for one of these names. The first two tests fill a library of their own,
 * while the last fills the shared instance and lays frames out on a headless stage, saving a
 * picture to be judged by eye.
 */
#include "assets/props/PropAssets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/backend/Headless.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/time/Runtime.hpp"

namespace assets {
namespace {

// Leaves the playhead on the frame it measured. Bounds taken relative to the clip itself keep the
// clip's own position out of the result.
rt::Rectangle boundsAt(rt::MovieClip& clip, int frame) {
    clip.gotoAndStop(frame);
    return clip.getBounds(&clip);
}

TEST(PropAssets, TheAppleIsCentredWithTightBoundsThatStayPutWhileItGlints) {
    rt::AssetLibrary library;
    registerPropAssets(library);
    auto apple = library.createClip("Apple");
    const rt::Rectangle first = boundsAt(*apple, 1);
    EXPECT_GE(first.width, 30);
    EXPECT_LE(first.width, 40);
    EXPECT_GE(first.height, 30);
    EXPECT_LE(first.height, 40);
    EXPECT_NEAR(first.x + first.width / 2, 0, 3);
    EXPECT_NEAR(first.y + first.height / 2, 0, 3);
    // The hit circle comes from the bounds, so no frame may change them.
    for (int f = 2; f <= apple->totalFrames(); ++f) {
        const rt::Rectangle b = boundsAt(*apple, f);
        EXPECT_DOUBLE_EQ(b.width, first.width) << f;
        EXPECT_DOUBLE_EQ(b.height, first.height) << f;
    }
}

TEST(PropAssets, BlastAndBurstAreOneShotsCentredOnTheirOrigin) {
    rt::AssetLibrary library;
    registerPropAssets(library);
    const struct {
        const char* name;
        double reach;  // half the widest frame's width
    } clips[] = {{"Bomb", 84}, {"AppleDispear", 40}};
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        auto clip = library.createClip(c.name);
        ASSERT_GE(clip->totalFrames(), 9);
        // The stop on the last frame is what keeps the clip from running round to frame 1 again.
        EXPECT_TRUE(clip->definition()->frames.back().stop);
        double widest = 0;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            const rt::Rectangle b = boundsAt(*clip, f);
            EXPECT_NEAR(b.x + b.width / 2, 0, 6) << f;
            widest = std::max(widest, b.width);
        }
        // For a reach of 84 the widest frame may measure from 152 to 184, since half of it must
        // lie between 76 and 92.
        EXPECT_NEAR(widest / 2, c.reach, 8);
    }
}

// Every frame of the three clips side by side, for looking at.
TEST(PropAssets, ContactSheet) {
    rt::Runtime runtime;
    rt::HeadlessBackend headless(runtime);
    registerPropAssets();
    auto field = std::make_shared<rt::Shape>();
    field->graphics().beginFill(0x7CB342);
    field->graphics().drawRect(0, 0, 700, 510);
    // Added before the clips, so it lies beneath them.
    runtime.stage().addChild(field);
    auto place = [&](const char* name, int frame, double x, double y) {
        auto clip = rt::AssetLibrary::instance().createClip(name);
        clip->gotoAndStop(frame);
        clip->setX(x);
        clip->setY(y);
        runtime.stage().addChild(clip);
    };
    // Every other frame of the blast in a row of seven, its reach drawn faintly under each.
    for (int i = 0; i < 7; ++i) {
        auto reach = std::make_shared<rt::Shape>();
        reach->graphics().lineStyle(1, 0x33691E, 0.6);
        reach->graphics().drawCircle(50 + i * 100, 95, 84);
        runtime.stage().addChild(reach);
        // As i runs from 0 to 6 the frames shown are 1, 3, 5 and so on up to 13, at x 50 to 650.
        place("Bomb", 1 + 2 * i, 50 + i * 100, 95);
    }
    for (int f = 1; f <= 12; ++f) place("AppleDispear", f, 30 + (f - 1) * 58, 260);
    for (int f = 1; f <= 12; ++f) place("Apple", f, 30 + (f - 1) * 58, 340);
    // The variable chooses the folder; when it is unset the picture goes under the system's
    // temporary directory.
    const char* dir = std::getenv("VF_SHOT_DIR");
    const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "vf-shots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(headless.saveScreenshot((folder / "prop-clips.png").string()));
}

}  // namespace
}  // namespace assets
