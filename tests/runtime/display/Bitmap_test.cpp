/*
 * Checks pixel storage in BitmapData and how a Bitmap reports it as display content. Colours go in
 * and come out unpremultiplied while the buffer holds them premultiplied, and changes to the data
 * or a swap of it have to show up in the version numbers.
 */
#include "runtime/display/Bitmap.hpp"

#include <gtest/gtest.h>

#include "runtime/base/Errors.hpp"

namespace rt {
namespace {

TEST(BitmapDataTest, PixelsReadBackUnpremultiplied) {
    BitmapData d(4, 3, true, 0x00000000);
    EXPECT_EQ(d.width(), 4);
    EXPECT_EQ(d.height(), 3);
    d.setPixel32(1, 1, 0x80ff0000);
    EXPECT_EQ(d.getPixel32(1, 1), 0x80ff0000u);
    // Rows follow each other without padding, so (1, 1) is at 1 * 4 + 1. Red 0xff scaled by alpha
    // 0x80 is stored as 0x80, and reading it back divides the alpha out again.
    EXPECT_EQ(d.pixels()[1 * 4 + 1], 0x80800000u) << "kept premultiplied, as Cairo draws them";
    d.setPixel32(2, 1, 0xffffffff);
    EXPECT_EQ(d.getPixel32(2, 1), 0xffffffffu);
    EXPECT_EQ(d.getPixel32(-1, 0), 0u);
    EXPECT_EQ(d.getPixel32(4, 0), 0u);
    d.setPixel32(9, 9, 0xffffffff);  // outside: ignored
}

TEST(BitmapDataTest, OpaqueDataIgnoresAlpha) {
    BitmapData d(2, 2, false, 0x00123456);
    EXPECT_EQ(d.getPixel32(0, 0), 0xff123456u);
    d.setPixel32(1, 1, 0x10abcdef);
    EXPECT_EQ(d.getPixel32(1, 1), 0xffabcdefu);
}

TEST(BitmapDataTest, FillRectIsClippedToThePixels) {
    BitmapData d(10, 10, true, 0);
    auto v = d.version();
    // The rectangle covers x -5 to 2 and y 8 to 17; clipping leaves x 0 to 2 and y 8 to 9, so (3,
    // 8) and (2, 7) just miss it.
    d.fillRect({-5, 8, 8, 10}, 0xff00ff00);
    EXPECT_GT(d.version(), v);
    EXPECT_EQ(d.getPixel32(0, 9), 0xff00ff00u);
    EXPECT_EQ(d.getPixel32(2, 8), 0xff00ff00u);
    EXPECT_EQ(d.getPixel32(3, 8), 0u);
    EXPECT_EQ(d.getPixel32(2, 7), 0u);
}

TEST(BitmapDataTest, DisposeFreesThePixels) {
    auto d = std::make_shared<BitmapData>(8, 8);
    Bitmap b(d);
    EXPECT_EQ(b.contentBounds(), (Rectangle{0, 0, 8, 8}));
    auto v = b.contentVersion();
    d->dispose();
    EXPECT_EQ(d->width(), 0);
    EXPECT_EQ(d->height(), 0);
    EXPECT_EQ(d->getPixel32(0, 0), 0u);
    // The Bitmap still holds the disposed data, so its bounds must follow the data and not a size
    // taken at construction.
    EXPECT_TRUE(b.contentBounds().isEmpty());
    EXPECT_NE(b.contentVersion(), v);
}

TEST(BitmapDataTest, InvalidSizesRaise) {
    // The last two sizes are positive but too large: one for the length of a side, the other for
    // 25 million pixels in total.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {8192, 1}, {5000, 5000}}) {
        EXPECT_THROW(BitmapData(w, h), ArgumentError) << w << "x" << h;
    }
}

TEST(BitmapTest, SwappingTheDataChangesTheContent) {
    auto a = std::make_shared<BitmapData>(4, 4);
    Bitmap b(a);
    EXPECT_EQ(b.className(), "Bitmap");
    auto v = b.contentVersion();
    b.setBitmapData(std::make_shared<BitmapData>(6, 2));
    EXPECT_NE(b.contentVersion(), v);
    EXPECT_EQ(b.contentBounds(), (Rectangle{0, 0, 6, 2}));
}

}  // namespace
}  // namespace rt
