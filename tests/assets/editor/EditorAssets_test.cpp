#include "assets/editor/EditorAssets.hpp"

#include <gtest/gtest.h>

#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"

namespace assets {
namespace {

TEST(EditorAssets, BallAndHighlightAreCentredClipsOfTheirOwnClassAndSize) {
    rt::AssetLibrary library;
    registerEditorAssets(library);
    const struct {
        const char* name;
        double least, most;  // across
    } clips[] = {{"BezierBall", 16, 21}, {"MaskBezierBall", 24, 34}};
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        auto clip = library.createClip(c.name);
        EXPECT_EQ(clip->className(), c.name);
        // The drawing is a child, so a search of ancestors from it finds the clip.
        ASSERT_EQ(clip->numChildren(), 1);
        const rt::Rectangle b = clip->getBounds(clip.get());
        EXPECT_GE(b.width, c.least);
        EXPECT_LE(b.width, c.most);
        EXPECT_NEAR(b.x + b.width / 2, 0, 2);
        EXPECT_NEAR(b.y + b.height / 2, 0, 2);
        EXPECT_NE(library.createClip(c.name), clip);  // every request a fresh one
    }
}

}  // namespace
}  // namespace assets
