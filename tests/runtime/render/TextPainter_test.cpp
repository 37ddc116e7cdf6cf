// Text as it reaches the picture: the font a format names, fallback for characters it lacks, slant,
// scrolling and the raster cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/TextField.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

// The dark pixels of a picture of black text on white.
struct Ink {
    // With no dark pixel the box keeps its start values and width() and height() come out
    // negative, so a test looks at count before it trusts the box. The far-apart start values let
    // the first dark pixel set all four edges.
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // bounding box, inclusive
    double sumX = 0;
    [[nodiscard]] int width() const { return x1 - x0 + 1; }
    [[nodiscard]] int height() const { return y1 - y0 + 1; }
};

// Rows run from fromY up to but not including toY; a negative toY stands for the image height.
Ink inkOf(const Image& image, int fromY = 0, int toY = -1) {
    Ink ink;
    if (toY < 0) toY = image.height();
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // One colour channel is enough for black on white. A smoothed edge pixel counts as ink
            // once it is more than half dark, so faint edges do not widen the box.
            if (((image.pixel(x, y) >> 16) & 0xff) >= 128) continue;
            ++ink.count;
            ink.sumX += x;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

std::vector<std::uint32_t> pixelsOf(const Image& image) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
    return out;
}

// Compares position by position, so both pictures must have the same size, as those rendered by
// one fixture do.
int differingPixels(const Image& image, const std::vector<std::uint32_t>& expected) {
    const std::vector<std::uint32_t> actual = pixelsOf(image);
    int n = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) n += actual[i] != expected[i];
    return n;
}

class TextPaintTest : public ::testing::Test {
  protected:
    // Clears the stage first, so the picture holds this one field, and puts it at the same place
    // each time, so pictures from two calls can be compared pixel by pixel. The format goes in
    // before the text so that the text takes it up.
    std::shared_ptr<TextField> show(const std::string& text, const char* font, double size = 40,
                                    bool italic = false) {
        runtime.stage().removeChildren();
        auto field = std::make_shared<TextField>();
        TextFormat f;
        f.font = font;
        f.size = size;
        f.italic = italic;
        field->setDefaultTextFormat(f);
        field->setAutoSize(TextField::AutoSize::Left);
        field->setText(text);
        field->setX(20);
        field->setY(20);
        runtime.stage().addChild(field);
        return field;
    }
    // The returned image is the member that the next call draws over. Take an Ink or a pixel copy
    // from it before rendering again.
    const Image& render() {
        renderer.renderStage(runtime.stage(), image);
        return image;
    }

    Runtime runtime;
    Renderer renderer;
    Image image;
};

TEST_F(TextPaintTest, ACharacterTheDisplayFontLacksIsDrawnByAFontThatHasIt) {
    // The title font has no star; DejaVu Sans has one, and draws the same star in its place.
    show("\u2605", "DejaVu Sans");
    const Ink fromDejaVu = inkOf(render());
    show("\u2605", "Cherry Bomb");
    const Ink fromCherry = inkOf(render());
    ASSERT_GT(fromDejaVu.count, 200);
    // The tolerance is five per cent of the ink: 400 dark pixels allow a difference of 20.
    EXPECT_NEAR(fromCherry.count, fromDejaVu.count, fromDejaVu.count / 20) << "a star, not a blank or a box";
    EXPECT_NEAR(fromCherry.width(), fromDejaVu.width(), 1);
    EXPECT_NEAR(fromCherry.height(), fromDejaVu.height(), 1);
}

TEST_F(TextPaintTest, TheNamedFamilyDrawsTheTextAndAMissingOneFallsBack) {
    show("Level", "DejaVu Sans");
    const Ink plain = inkOf(render());
    const auto dejavu = pixelsOf(image);
    show("Level", "Cherry Bomb");
    const Ink title = inkOf(render());
    EXPECT_GT(title.count, plain.count * 3 / 2) << "the title font's heavy letters";

    show("Level", "No Such Family");
    EXPECT_EQ(differingPixels(render(), dejavu), 0) << "a missing family is drawn as DejaVu Sans";
}

TEST_F(TextPaintTest, ItalicTextLeansRight) {
    for (bool italic : {false, true}) {
        show("I", "DejaVu Sans", 60, italic);
        render();
        const Ink all = inkOf(image);
        // Slant is measured as the mean x of the ink in the top quarter of the rows less that in
        // the bottom quarter. A letter 44 rows high compares its first 11 rows with its last 11.
        // The "I" is a plain stem here, so upright it gives about zero. Since y1 is inclusive, the
        // bottom range ends at y1 + 1.
        const int quarter = all.height() / 4;
        const Ink top = inkOf(image, all.y0, all.y0 + quarter);
        const Ink bottom = inkOf(image, all.y1 + 1 - quarter, all.y1 + 1);
        const double lean = top.sumX / top.count - bottom.sumX / bottom.count;
        if (italic)
            EXPECT_GT(lean, 4);
        else
            EXPECT_NEAR(lean, 0, 0.5);
    }
}

TEST_F(TextPaintTest, AScrolledFieldDrawsItsLaterLinesFromTheTop) {
    auto alone = show("C", "DejaVu Sans", 20);
    const auto expected = pixelsOf(render());

    // This takes the first field off the stage, but alone still owns it, so its box can be read
    // below.
    auto field = show("A\nB\nC\nD", "DejaVu Sans", 20);
    // The box has to stay one line high; if it grew to fit all four lines, there would be nothing
    // to scroll.
    field->setAutoSize(TextField::AutoSize::None);
    field->setBoxSize(alone->boxWidth(), alone->boxHeight());
    field->setScrollV(3);
    ASSERT_EQ(field->scrollV(), 3);
    EXPECT_EQ(differingPixels(render(), expected), 0) << "line 3 in the place of line 1";
}

TEST_F(TextPaintTest, TextFromTheRasterCacheLooksAsDrawnDirectly) {
    for (double scale : {1.0, 2.5}) {
        auto field = show("Quick AV To", "Quicksand", 16);
        field->setScaleX(scale);
        field->setScaleY(scale);
        renderer.setCacheEnabled(false);
        const auto direct = pixelsOf(render());
        renderer.setCacheEnabled(true);
        // The first draw with the cache on has to make the raster; the second finds it, which
        // gives the single hit expected below.
        render();
        render();
        EXPECT_EQ(renderer.stats().rasterHits, 1) << scale;
        const auto cached = pixelsOf(image);
        int worst = 0;
        // Compares the green channel only, enough for black on white, and keeps the largest
        // difference. Two steps of 255 leave room for rounding on the way through the cache.
        for (std::size_t i = 0; i < cached.size(); ++i)
            worst = std::max(worst, std::abs(int((cached[i] >> 8) & 0xff) - int((direct[i] >> 8) & 0xff)));
        EXPECT_LE(worst, 2) << "scale " << scale;
        EXPECT_GT(inkOf(image).width(), 70 * scale) << "the text is there, at its scale";
    }
}

}  // namespace
}  // namespace rt
