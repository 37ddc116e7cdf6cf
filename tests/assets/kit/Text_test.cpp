/*
 * Renders a title through the headless backend and reads its pixels to check face, outline and
 * shadow, then checks the fonts and settings of labels and title fields without drawing. The pixel
 * test finds the glyph edge by scanning instead of fixing its position, so small changes in glyph
 * shape do not break it.
 */
#include "assets/kit/Text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/backend/Headless.hpp"
#include "runtime/time/Runtime.hpp"

namespace assets::kit {
namespace {

int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xff);
}

// Compares red, green and blue one by one and leaves alpha out, so an opaque pixel can match an
// Rgb value. A difference equal to the tolerance still passes.
bool near(std::uint32_t argb, Rgb rgb, int tolerance) {
    for (int s : {0, 8, 16})
        if (std::abs(channel(argb, s) - channel(rgb, s)) > tolerance) return false;
    return true;
}

TEST(TextTest, TitleHasItsFaceInsideADarkOutlineAndAShadowDownRight) {
    rt::Runtime runtime;
    rt::HeadlessBackend backend(runtime);
    auto heading = title("OO", 40);
    heading->setX(350);
    heading->setY(255);
    runtime.stage().addChild(heading);
    const rt::Rectangle box = heading->getBounds(&runtime.stage());
    // The shadow stretches the box on one side only, which moves the middle of the box by half the
    // shadow's offset.
    EXPECT_NEAR(box.x + box.width / 2, 350 + ui::kShadowX / 2, 2) << "centred on its origin";
    EXPECT_NEAR(box.y + box.height / 2, 255 + ui::kShadowY / 2, 2);

    const rt::Image& picture = backend.render();
    int face = 0, outline = 0;
    for (int y = int(box.y); y < int(box.bottom()); ++y)
        for (int x = int(box.x); x < int(box.right()); ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            face += near(p, ui::kTitle, 24);
            outline += near(p, ui::kOutline, 24);
        }
    EXPECT_GT(face, 200);
    EXPECT_GT(outline, 100);

    // Right along the middle row from the last glyph's face: its outline, then two units of shadow (35 %
    // black over the white), then the white stage.
    const int row = int(box.y + box.height / 2) - 2;
    // Walks left from the right edge of the box, so the first face pixel met belongs to the last
    // glyph. Without one, x ends at the left edge and the assertion below fails.
    int x = int(box.right());
    while (x > box.x && !near(picture.pixel(x, row), ui::kTitle, 24)) --x;
    ASSERT_GT(x, box.x) << "no face on the middle row";
    // Ends as the last outline pixel among the eight from x on, or stays at x if there is none.
    int edge = x;
    for (int k = x; k < x + 8; ++k)
        if (near(picture.pixel(k, row), ui::kOutline, 30)) edge = k;
    ASSERT_GT(edge, x) << "no outline right of the face";
    EXPECT_LE(edge - x, 4) << "the outline is 2-3 units wide";
    const std::uint32_t shadow = picture.pixel(edge + 2, row), beyond = picture.pixel(edge + 6, row);
    // White under 35 % black is 255 * 0.65, about 166 in each channel, well inside 130..200.
    for (int s : {0, 8, 16}) {
        EXPECT_GT(channel(shadow, s), 130);
        EXPECT_LT(channel(shadow, s), 200);
        EXPECT_GT(channel(beyond, s), 245);
    }
}

TEST(TextTest, LabelsAndFieldsUseTheTwoFaces) {
    EXPECT_EQ(label("Score", 13)->defaultTextFormat().font, "Quicksand");
    EXPECT_TRUE(label("Score", 13)->defaultTextFormat().bold);
    const auto f = titleField(100, 30, titleFormat(18, ui::kTitle, Align::Right));
    EXPECT_EQ(f->defaultTextFormat().font, "Cherry Bomb");
    EXPECT_EQ(f->defaultTextFormat().align, Align::Right);
    EXPECT_FALSE(f->filters().empty()) << "its outline follows whatever text code sets";
    EXPECT_FALSE(f->mouseEnabled());
}

}  // namespace
}  // namespace assets::kit
