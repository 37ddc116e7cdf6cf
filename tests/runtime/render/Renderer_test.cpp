/*
 * Renders small scenes into an image and compares single pixels with the colours they should have.
 * RenderTest holds the runtime, the renderer and the image: a test puts objects on the stage,
 * calls render and then reads pixels with at, which shows the latest render. Many scenes are drawn
 * both with and without kept rasters, since the two ways must give the same picture. Other tests
 * read the renderer's counters to check when a raster is built, reused or avoided. The last test
 * draws a subtree straight into a BitmapData.
 */
#include "runtime/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

constexpr std::uint32_t kWhite = 0xffffffff;

// Colours are packed as 0xAARRGGBB, so shift 24 is alpha, 16 red, 8 green and 0 blue:
// channel(0xffff8080, 8) is 0x80, or 128.
int channel(std::uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xff);
}

// Largest difference between two colours over the four channels.
int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    // Takes the worst channel and not a sum: 0xffff8080 against 0xffff0000 differs by 128 in green
    // and in blue, and the result is 128.
    for (int s : {0, 8, 16, 24}) d = std::max(d, std::abs(channel(a, s) - channel(b, s)));
    return d;
}

::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    // The tolerance absorbs rounding in blending, where half of 255 may end as 127 or 128. The
    // failure text prints both colours in hex.
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    char buf[64];
    std::snprintf(buf, sizeof buf, "0x%08x, expected 0x%08x", actual, expected);
    return ::testing::AssertionFailure() << buf;
}

// The circle is drawn around the shape's own origin and then moved, so x and y give its centre on
// the stage and a later move leaves the drawing untouched.
std::shared_ptr<Shape> circle(double x, double y, double r, std::uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Here the origin is the top left corner, so the rectangle covers x to x + w and y to y + h, and
// scaling or rotation works from that corner.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

class RenderTest : public ::testing::Test {
  protected:
    // Draws into the same image on each call, so a pixel that must outlive the next render has to
    // be copied first.
    const Image& render() {
        renderer.renderStage(runtime.stage(), image);
        return image;
    }
    std::uint32_t at(int x, int y) { return image.pixel(x, y); }

    Runtime runtime;
    Renderer renderer;
    Image image;
};

struct CircleCase {
    const char* name;
    bool cache;
    double x, y;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& o, const CircleCase& c) {
    return o << c.name;
}

class CircleTest : public RenderTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleTest, FilledCircleHasItsColourInsideAndNotOutside) {
    const auto& p = GetParam();
    renderer.setCacheEnabled(p.cache);
    runtime.stage().addChild(circle(p.x, p.y, 20, 0xff0000));
    // Twice: the second render blits the kept raster when the cache is on.
    for (int pass = 0; pass < 2; ++pass) {
        render();
        // Cutting off the fraction moves the probe centre by less than a pixel, so the probes keep
        // at least two pixels from the rim even in the fractional case.
        int cx = int(p.x), cy = int(p.y);
        EXPECT_TRUE(near(at(cx, cy), 0xffff0000)) << "centre, pass " << pass;
        EXPECT_TRUE(near(at(cx + 17, cy), 0xffff0000)) << "inside the rim, pass " << pass;
        EXPECT_TRUE(near(at(cx + 23, cy), kWhite)) << "right of the rim, pass " << pass;
        // This point is 15 * 1.414 = 21.2 from the centre, beyond the radius of 20 but inside the
        // bounding square, so a raster blitted without its transparency would show here.
        EXPECT_TRUE(near(at(cx + 15, cy + 15), kWhite)) << "corner of the bounding box, pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleTest,
                         ::testing::Values(CircleCase{"direct", false, 100, 100},
                                           CircleCase{"cached", true, 100, 100},
                                           CircleCase{"cachedFractional", true, 200.37, 150.61}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ClipRectangleCutsDrawingInTheObjectsOwnSpace) {
    auto holder = std::make_shared<Sprite>();
    holder->setX(100);
    holder->setY(50);
    holder->setScaleX(2);
    holder->addChild(rect(0, 0, 100, 100, 0x0000ff));
    // The rectangle is in the holder's own units. With x scaled by 2 it covers 100 to 180 across
    // and 50 to 80 down on the stage, while the blue child reaches to 300 and 150, so white at 185
    // or at y = 85 is due to the clip.
    holder->setScrollRect(Rectangle{0, 0, 40, 30});
    runtime.stage().addChild(holder);
    render();
    EXPECT_TRUE(near(at(110, 60), 0xff0000ff));
    EXPECT_TRUE(near(at(175, 75), 0xff0000ff))
        << "the clip is scaled with its object: 40 wide is 80 on stage";
    EXPECT_TRUE(near(at(185, 60), kWhite)) << "right of the clip";
    EXPECT_TRUE(near(at(110, 85), kWhite)) << "below the clip";
}

struct TintCase {
    const char* name;
    double alpha;
    double parentAlpha;
    ColorTransform transform;
    std::uint32_t expected;  // red drawn over white
};

ColorTransform colorOf(std::uint32_t rgb) {
    ColorTransform ct;
    ct.setColor(rgb);
    return ct;
}

// Offsets come first and multipliers last, so that a pure offset can leave the multipliers at 1.
// offsets(0, 0, 255, 0.5, 1, 1) turns red 255 into 127.5 and blue 0 into 255, which gives
// 0xff8000ff.
ColorTransform offsets(double r, double g, double b, double rm = 1, double gm = 1, double bm = 1) {
    ColorTransform ct;
    ct.redMultiplier = rm;
    ct.greenMultiplier = gm;
    ct.blueMultiplier = bm;
    ct.redOffset = r;
    ct.greenOffset = g;
    ct.blueOffset = b;
    return ct;
}

std::ostream& operator<<(std::ostream& o, const TintCase& c) {
    return o << c.name;
}

class TintTest : public RenderTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, AlphaAndColourTransformChangeThePixel) {
    const auto& p = GetParam();
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(p.parentAlpha);
    auto shape = rect(50, 50, 60, 60, 0xff0000);
    shape->setAlpha(p.alpha);
    shape->setColorTransform(p.transform);
    parent->addChild(shape);
    runtime.stage().addChild(parent);
    // The scene stays the same and only the cache setting changes, so both ways of drawing are
    // held to one expected colour.
    for (bool cache : {true, false}) {
        renderer.setCacheEnabled(cache);
        render();
        EXPECT_TRUE(near(at(80, 80), p.expected)) << (cache ? "cached" : "direct");
        EXPECT_TRUE(near(at(150, 80), kWhite));
    }
}

// Expected values are red blended over white. At alpha 0.5 green and blue keep 255 * 0.5, about
// 0x80; with 0.5 on parent and child the alpha is 0.25, and they keep 255 * 0.75, about 0xbf. A
// colour transform is applied before the blend, so blue at alpha 0.5 gives 0xff8080ff.
INSTANTIATE_TEST_SUITE_P(
    Tints, TintTest,
    ::testing::Values(TintCase{"opaque", 1, 1, {}, 0xffff0000}, TintCase{"halfAlpha", 0.5, 1, {}, 0xffff8080},
                      TintCase{"alphaOfParentAndChildMultiply", 0.5, 0.5, {}, 0xffffbfbf},
                      TintCase{"zeroAlpha", 0, 1, {}, kWhite},
                      TintCase{"plainColour", 1, 1, colorOf(0x00ff00), 0xff00ff00},
                      TintCase{"multipliersAndOffsets", 1, 1, offsets(0, 0, 255, 0.5, 1, 1), 0xff8000ff},
                      TintCase{"colourWithAlpha", 0.5, 1, colorOf(0x0000ff), 0xff8080ff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, InvisibleObjectsAndTheirChildrenAreNotDrawn) {
    auto parent = std::make_shared<Sprite>();
    parent->addChild(rect(10, 10, 50, 50, 0x000000));
    runtime.stage().addChild(parent);
    // Only the parent is hidden; the child's own flag stays as it was, so it must come back as
    // soon as the parent is shown.
    parent->setVisible(false);
    render();
    EXPECT_TRUE(near(at(30, 30), kWhite));
    parent->setVisible(true);
    render();
    EXPECT_TRUE(near(at(30, 30), 0xff000000));
}

TEST_F(RenderTest, TextIsDrawnInsideItsBox) {
    auto text = std::make_shared<TextField>();
    TextFormat f;
    f.size = 40;
    f.color = 0x000000;
    text->setDefaultTextFormat(f);
    text->setBoxSize(300, 60);
    text->setX(100);
    text->setY(100);
    text->setText("HHHHHHHHHHHHHHHHHHHH");  // wider than the box
    runtime.stage().addChild(text);
    render();
    // The box covers 100 to 400 across and 100 to 160 down. The scan goes beyond it on all four
    // sides, so ink that spills over any edge is counted in outside.
    int dark = 0, outside = 0;
    for (int y = 80; y < 180; ++y)
        for (int x = 50; x < 500; ++x) {
            // The text is black on white, so one channel is enough to find ink; the limit of 100
            // skips the pale pixels of smoothed edges.
            bool ink = channel(at(x, y), 16) < 100;
            bool inBox = x >= 100 && x < 400 && y >= 100 && y < 160;
            (inBox ? dark : outside) += ink;
        }
    EXPECT_GT(dark, 500) << "the letters leave ink in the box";
    EXPECT_EQ(outside, 0) << "the box clips the text";
}

TEST_F(RenderTest, MalformedTextOrSizeStopsNoDrawing) {
    auto bad = std::make_shared<TextField>();
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8, so decoding this text must cope with
    // them.
    bad->setText("bad \xff\xfe bytes");
    auto huge = std::make_shared<TextField>();
    TextFormat f;
    f.size = std::numeric_limits<double>::infinity();
    huge->setDefaultTextFormat(f);
    huge->setText("huge");
    runtime.stage().addChild(bad);
    runtime.stage().addChild(huge);
    // Added after the two malformed fields, so it is drawn only if the renderer gets past both of
    // them.
    runtime.stage().addChild(rect(200, 200, 20, 20, 0x00ff00));
    for (bool cache : {false, true}) {
        renderer.setCacheEnabled(cache);
        render();
        EXPECT_TRUE(near(at(210, 210), 0xff00ff00)) << (cache ? "cached" : "direct");
    }
}

TEST_F(RenderTest, TextAlignmentMovesTheInk) {
    auto make = [&](TextFormat::Align align) {
        auto text = std::make_shared<TextField>();
        TextFormat f;
        f.size = 20;
        f.align = align;
        text->setDefaultTextFormat(f);
        text->setBoxSize(400, 30);
        text->setText("II");
        return text;
    };
    // Returns the mean x of the dark pixels, or -1 when there are none, which avoids a division by
    // zero. The field stands at the stage origin, so stage positions equal positions in its 400 by
    // 30 box.
    auto inkCentre = [&]() {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 400; ++x)
                if (channel(at(x, y), 16) < 128) {
                    sum += x;
                    ++n;
                }
        return n ? sum / n : -1.0;
    };
    double centres[3];
    int i = 0;
    for (auto align : {TextFormat::Align::Left, TextFormat::Align::Center, TextFormat::Align::Right}) {
        // Clears the previous field first; otherwise its ink would be averaged in with the new
        // one.
        runtime.stage().removeChildren();
        runtime.stage().addChild(make(align));
        render();
        centres[i++] = inkCentre();
    }
    // Two narrow letters take up little of the 400 wide box, so their centre lies near 0, 200 or
    // 400 according to the alignment.
    EXPECT_LT(centres[0], 30);
    EXPECT_NEAR(centres[1], 200, 15);
    EXPECT_GT(centres[2], 370);
}

TEST_F(RenderTest, MaskShowsTheMaskedObjectOnlyWhereTheMaskIs) {
    auto masked = rect(0, 0, 300, 300, 0x00ff00);
    // The mask's red differs from the green of the masked object, so a mask drawn as an ordinary
    // object would be noticed.
    auto mask = circle(150, 150, 40, 0xff0000);
    runtime.stage().addChild(masked);
    runtime.stage().addChild(mask);
    masked->setMask(mask);
    render();
    EXPECT_TRUE(near(at(150, 150), 0xff00ff00)) << "inside the mask: the masked colour, not the mask's";
    EXPECT_TRUE(near(at(20, 20), kWhite)) << "outside the mask";
    // This point is 50 below the mask's centre: outside its radius of 40, yet well inside the
    // masked rectangle.
    EXPECT_TRUE(near(at(150, 200), kWhite));
    masked->setMask(nullptr);
    render();
    EXPECT_TRUE(near(at(20, 20), 0xff00ff00)) << "without the mask everything shows";
    // The mask was added after the rectangle, so as an ordinary object it lies on top again.
    EXPECT_TRUE(near(at(150, 150), 0xffff0000)) << "and the former mask is drawn again";
}

TEST_F(RenderTest, StrokeWithoutFillDrawsOnlyTheOutline) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(4, 0x0000ff);
    s->graphics().drawRect(100, 100, 100, 100);
    runtime.stage().addChild(s);
    render();
    // The stroke is 4 wide and centred on the path, so the left edge covers about x = 98 to 102.
    EXPECT_TRUE(near(at(100, 150), 0xff0000ff));
    EXPECT_TRUE(near(at(150, 150), kWhite));
}

TEST_F(RenderTest, LinesAndCurvesFollowTheirPath) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(6, 0x000000);
    s->graphics().moveTo(100, 300);
    // At the half-way point a quadratic curve weighs its points 1/4, 1/2, 1/4: y = 75 + 50 + 75 =
    // 200 and x = 50 + 100 + 75 - 25 = 200, the first point probed below.
    s->graphics().curveTo(200, 100, 300, 300);  // peaks at y = 200 half way
    s->graphics().lineTo(400, 300);
    runtime.stage().addChild(s);
    render();
    EXPECT_TRUE(near(at(200, 200), 0xff000000));
    EXPECT_TRUE(near(at(350, 300), 0xff000000));
    // Lies between the curve and the straight line joining its ends, so it would be dark if the
    // outline were filled.
    EXPECT_TRUE(near(at(200, 250), kWhite));
}

TEST_F(RenderTest, RadialGradientGoesFromCentreColourToEdgeColour) {
    auto s = std::make_shared<Shape>();
    // The gradient box is 100 wide and starts at -50, so its radius of 50 matches the circle:
    // ratio 0 is the centre and ratio 255 the rim.
    s->graphics().beginGradientFill(Graphics::GradientType::Radial, {0xffffff, 0x000000}, {1, 1}, {0, 255},
                                    Graphics::gradientBox(100, 100, 0, -50, -50));
    s->graphics().drawCircle(0, 0, 50);
    s->graphics().endFill();
    s->setX(200);
    s->setY(200);
    runtime.stage().addChild(s);
    render();
    EXPECT_GT(channel(at(200, 200), 16), 240);
    // At 46 of 50 the colour is 92 percent of the way to black, about 20. The next probe, at 25 of
    // 50, should be near 128, and its limits leave room for differences in interpolation.
    EXPECT_LT(channel(at(246, 200), 16), 30);
    int mid = channel(at(225, 200), 16);
    EXPECT_GT(mid, 90);
    EXPECT_LT(mid, 165);
}

TEST_F(RenderTest, OuterGlowTintsAroundTheShapeAndInnerGlowInside) {
    auto outer = rect(100, 100, 60, 60, 0x000000);
    // The two filters differ in colour and in the first flag, which selects an inner glow. Both
    // shapes are black, so any red or green in the picture comes from a filter.
    outer->setFilters({GlowFilter{0xff0000, 1, 10, 10, 2, 1, false, false}});
    auto inner = rect(300, 100, 60, 60, 0x000000);
    inner->setFilters({GlowFilter{0x00ff00, 1, 10, 10, 2, 1, true, false}});
    runtime.stage().addChild(outer);
    runtime.stage().addChild(inner);
    render();
    // Two pixels right of the edge at x = 160. Red over white leaves the red channel full and
    // lowers green, so green is the channel that shows the glow.
    std::uint32_t nearOuter = at(162, 130);
    EXPECT_GT(channel(nearOuter, 16), 250);
    EXPECT_LT(channel(nearOuter, 8), 200) << "red glow over white just outside";
    EXPECT_TRUE(near(at(130, 130), 0xff000000)) << "the shape stays on top";
    EXPECT_TRUE(near(at(190, 130), kWhite)) << "far from the shape";
    EXPECT_GT(channel(at(301, 130), 8), 60) << "green glow just inside the edge";
    EXPECT_TRUE(near(at(330, 130), 0xff000000)) << "the middle keeps its colour";
    EXPECT_TRUE(near(at(365, 130), kWhite)) << "an inner glow does not leak out";
}

TEST_F(RenderTest, GlowBlurIsKeptWithinTheRangeThePlatformTakes) {
    auto shape = rect(100, 100, 60, 60, 0x000000);
    runtime.stage().addChild(shape);
    // Samples one row through the middle of the shape, over the full stage width, so the reach of
    // the glow on both sides is part of the comparison.
    auto picture = [&](double blur) {
        shape->setFilters({GlowFilter{0xff0000, 1, blur, blur, 8, 2, false, false}});
        render();
        std::vector<std::uint32_t> row;
        for (int x = 0; x < Stage::kWidth; x += 7) row.push_back(at(x, 130));
        return row;
    };
    struct Case {
        double blur, sameAs;
    };
    // Values above the range must look exactly like 255, and negative or undefined ones like 0.
    // The rows are compared without tolerance, because the clamped blur is the same number.
    for (const Case c : {Case{1e12, 255}, Case{std::numeric_limits<double>::infinity(), 255},
                         Case{std::nan(""), 0}, Case{-5, 0}})
        EXPECT_EQ(picture(c.blur), picture(c.sameAs)) << c.blur;
    // Without this the comparisons above would also pass if the blur had no effect at all.
    EXPECT_NE(picture(255), picture(0));
}

TEST_F(RenderTest, BitmapShowsItsPixelsAndFollowsItsData) {
    auto data = std::make_shared<BitmapData>(40, 40, false, 0xff0000ff);
    auto bitmap = std::make_shared<Bitmap>(data);
    bitmap->setX(50);
    bitmap->setY(60);
    runtime.stage().addChild(bitmap);
    render();
    EXPECT_TRUE(near(at(70, 80), 0xff0000ff));
    EXPECT_TRUE(near(at(95, 80), kWhite));
    // Changes the pixels of data that is already on the stage: columns 0 to 19 become yellow,
    // which is x = 50 to 69 on the stage, and the rest stays blue.
    data->fillRect({0, 0, 20, 40}, 0xffffff00);
    // Data and tint change before the same render, so the picture must follow both; resetting the
    // tint then has to bring back the new yellow and not the old blue.
    bitmap->setColorTransform(colorOf(0x00ff00));
    render();
    EXPECT_TRUE(near(at(55, 80), 0xff00ff00));
    bitmap->setColorTransform({});
    render();
    EXPECT_TRUE(near(at(55, 80), 0xffffff00));
    EXPECT_TRUE(near(at(80, 80), 0xff0000ff));
}

TEST_F(RenderTest, KeptRastersAreReusedAndRebuiltWhenTheirKeyChanges) {
    auto ball = circle(100, 100, 20, 0xff0000);
    runtime.stage().addChild(ball);
    render();
    // The counters describe the latest render alone: the second render below reports one hit and
    // no build.
    EXPECT_EQ(renderer.stats().rasterBuilds, 1);
    render();
    EXPECT_EQ(renderer.stats().rasterHits, 1);
    EXPECT_EQ(renderer.stats().rasterBuilds, 0);

    ball->setX(300);  // moving only blits at the new place
    render();
    EXPECT_EQ(renderer.stats().rasterHits, 1);
    EXPECT_TRUE(near(at(300, 100), 0xffff0000));
    EXPECT_TRUE(near(at(100, 100), kWhite));

    ball->graphics().clear();  // new content: drawn at once, kept again once it stays
    ball->graphics().beginFill(0x0000ff);
    ball->graphics().drawCircle(0, 0, 20);
    ball->graphics().endFill();
    // A changed drawing may not reuse the old raster, so this render has no hits; the next one
    // finds the content unchanged and builds a raster for it.
    render();
    EXPECT_EQ(renderer.stats().rasterHits, 0);
    EXPECT_TRUE(near(at(300, 100), 0xff0000ff));
    render();
    EXPECT_EQ(renderer.stats().rasterBuilds, 1);
    EXPECT_TRUE(near(at(300, 100), 0xff0000ff));

    ball->setScaleX(2);  // a new scale is drawn sharp, not stretched
    render();
    // At scale 2 the radius is 40 and the rim lies at x = 340, so 338 is inside and 343 outside.
    EXPECT_TRUE(near(at(338, 100), 0xff0000ff));
    EXPECT_TRUE(near(at(343, 100), kWhite));
}

TEST_F(RenderTest, ObjectsThatKeepChangingAreDrawnAsVectorsUntilTheySettle) {
    auto ball = rect(100, 100, 40, 20, 0xff0000);
    runtime.stage().addChild(ball);
    render();
    // The first render kept a raster, but each new rotation makes it useless. Building one per
    // frame would be wasted work, so these renders must draw vectors and build nothing.
    for (int i = 1; i <= 3; ++i) {
        ball->setRotation(i * 10);
        render();
        EXPECT_EQ(renderer.stats().rasterBuilds, 0);
        EXPECT_EQ(renderer.stats().vectorDraws, 1);
    }
    render();  // the same rotation as last frame: worth keeping again
    EXPECT_EQ(renderer.stats().rasterBuilds, 1);
    render();
    EXPECT_EQ(renderer.stats().rasterHits, 1);
}

TEST_F(RenderTest, ClipsShareTheRastersOfTheirLibraryArt) {
    auto def = std::make_shared<ClipDefinition>();
    // Makes two frames holding the same circle, red on the first and blue on the second, so a
    // pixel tells which frame's raster was used.
    for (std::uint32_t color : {0xff0000u, 0x0000ffu}) {
        FrameDefinition frame;
        frame.art.beginFill(color);
        frame.art.drawCircle(0, 0, 10);
        frame.art.endFill();
        def->frames.push_back(std::move(frame));
    }
    std::vector<std::shared_ptr<MovieClip>> clips;
    for (int i = 0; i < 5; ++i) {
        // The five clips get the same definition, which is what allows one raster to serve them;
        // stopping them leaves the frame changes to the test.
        auto clip = std::make_shared<MovieClip>(def);
        clip->stop();
        clip->setX(30 + i * 30);
        clip->setY(50);
        runtime.stage().addChild(clip);
        clips.push_back(clip);
    }
    render();
    EXPECT_EQ(renderer.stats().rasterBuilds, 1) << "one raster serves all five";
    EXPECT_EQ(renderer.stats().rasterHits, 4);
    // The first pass meets the blue frame for the first time and builds it once. Going back to
    // red, and the whole second pass, must find both rasters still kept.
    for (int loop = 0; loop < 2; ++loop) {
        for (auto& c : clips) c->nextFrame();
        render();
        EXPECT_EQ(renderer.stats().rasterBuilds, loop == 0 ? 1 : 0) << "each frame's art is drawn once";
        EXPECT_TRUE(near(at(30, 50), 0xff0000ff));
        EXPECT_TRUE(near(at(150, 50), 0xff0000ff));
        for (auto& c : clips) c->prevFrame();
        render();
        EXPECT_EQ(renderer.stats().rasterBuilds, 0);
        EXPECT_EQ(renderer.stats().vectorDraws, 0);
        // The clips stand 30 apart starting at x = 30, so x = 90 is the third one, back on the red
        // frame.
        EXPECT_TRUE(near(at(90, 50), 0xffff0000));
    }
    clips[0]->graphics().beginFill(0x00ff00);  // drawing of its own: this clip no longer shares
    clips[0]->graphics().drawRect(-3, -3, 6, 6);
    render();
    render();
    EXPECT_TRUE(near(at(30, 50), 0xff00ff00));
    // Seven pixels below the centre is outside the 6 by 6 green square but within the radius of
    // 10, so the frame's red art must still show under the clip's own drawing.
    EXPECT_TRUE(near(at(30, 57), 0xffff0000));
}

TEST_F(RenderTest, CachedFrameMatchesDirectDrawing) {
    for (int i = 0; i < 40; ++i) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginGradientFill(Graphics::GradientType::Radial, {0xffffff, 0x2040c0}, {1, 1},
                                        {0, 255}, Graphics::gradientBox(28, 28, 0, -14, -14));
        s->graphics().drawCircle(0, 0, 14);
        s->graphics().endFill();
        // Fractional positions and a different rotation for each ball test how a kept raster is
        // placed. Neighbours are about 19 apart with a radius of 14, so they overlap and their
        // edges are blended over one another.
        s->setX(20 + i * 16.3);
        s->setY(200 + (i % 7) * 9.7);
        s->setRotation(i * 9);
        runtime.stage().addChild(s);
    }
    Image direct;
    // A second renderer without the cache supplies the reference picture from the same stage, so
    // the fixture's renderer starts with no rasters and its count covers one render.
    Renderer plain;
    plain.setCacheEnabled(false);
    plain.renderStage(runtime.stage(), direct);
    render();
    // Keeps the largest difference over the whole image, so one badly placed ball cannot be hidden
    // by many matching pixels.
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            worst = std::max(worst, distance(image.pixel(x, y), direct.pixel(x, y)));
    EXPECT_LE(worst, 3);
    // Each ball has its own drawing and its own rotation, so nothing is shared and 40 balls need
    // 40 rasters.
    EXPECT_EQ(renderer.stats().rasterBuilds, 40);
}

TEST_F(RenderTest, ZeroScaleAndNonFiniteTransformsDrawNothingAndBreakNothing) {
    auto flat = rect(10, 10, 50, 50, 0x000000);
    // A scale of 0 gives a transform that cannot be inverted, and the NaN position below gives one
    // with no usable place on the stage; both must be skipped without stopping the loop over the
    // remaining objects.
    flat->setScaleX(0);
    auto lost = rect(10, 10, 50, 50, 0x000000);
    lost->setX(std::nan(""));
    runtime.stage().addChild(flat);
    runtime.stage().addChild(lost);
    runtime.stage().addChild(rect(100, 100, 20, 20, 0x00ff00));
    render();
    EXPECT_TRUE(near(at(30, 30), kWhite));
    EXPECT_TRUE(near(at(110, 110), 0xff00ff00)) << "later objects are still drawn";
}

TEST(BitmapDataTest, DrawRendersASubtreeIntoPixels) {
    Runtime runtime;
    auto holder = std::make_shared<Sprite>();
    holder->setX(500);  // the source's own transform is not applied
    holder->addChild(rect(5, 5, 10, 10, 0xff0000));
    BitmapData data(40, 40, true, 0x00000000);
    // The child's rectangle covers 5 to 15 in the holder's space. Had the holder's x of 500 been
    // applied, it would fall outside the 40 wide data and (10, 10) would stay empty.
    data.draw(*holder);
    EXPECT_EQ(data.getPixel32(10, 10), 0xffff0000u);
    EXPECT_EQ(data.getPixel32(30, 30), 0x00000000u);
    // Scaling by 2 moves the rectangle to 10 to 30, so (25, 25), which the first draw left empty,
    // is now covered.
    data.draw(*holder, Matrix{2, 0, 0, 2, 0, 0});
    EXPECT_EQ(data.getPixel32(25, 25), 0xffff0000u);
}

}  // namespace
}  // namespace rt
