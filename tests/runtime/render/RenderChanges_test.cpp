// Redrawing only what changed, and kept glow layers, against whole pictures drawn afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

// Where two pictures first differ, or nothing when they are the same pixel for pixel.
::testing::AssertionResult samePicture(const Image& a, const Image& b) {
    // Sizes are compared first because the loops below take their bounds from a alone and would
    // read past b if it were smaller.
    if (a.width() != b.width() || a.height() != b.height()) return ::testing::AssertionFailure() << "sizes";
    // The rows are read straight from memory, so cairo must first finish any drawing it still
    // holds back for either surface.
    cairo_surface_flush(a.surface());
    cairo_surface_flush(b.surface());
    for (int y = 0; y < a.height(); ++y) {
        const std::uint32_t* ra = a.row(y);
        const std::uint32_t* rb = b.row(y);
        // Comparing whole rows keeps equal pictures cheap. The pixel loop below runs just for a
        // row known to differ, so it finds a differing pixel and returns.
        if (std::memcmp(ra, rb, sizeof(std::uint32_t) * a.width()) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x]) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "differ at %d,%d: 0x%08x against 0x%08x", x, y, ra[x], rb[x]);
                return ::testing::AssertionFailure() << buf;
            }
    }
    return ::testing::AssertionSuccess();
}

// The circle is drawn around the shape's own origin, so x and y place its centre. The gradient box
// is shifted by -r to share that centre. The gradient ends at alpha 0.8, so the rim lets what lies
// beneath show through, and a wrong drawing order or a stale background changes pixels.
std::shared_ptr<Shape> disc(double x, double y, double r, std::uint32_t color) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginGradientFill(Graphics::GradientType::Radial, {0xffffff, color}, {1, 0.8}, {0, 255},
                                    Graphics::gradientBox(2 * r, 2 * r, 0, -r, -r));
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Unlike disc, the shape's origin is the corner of the rectangle, so x and y place its top left
// and a rotation turns it about that corner.
std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(3, 0x202020);
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRoundRect(0, 0, w, h, 12);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

std::shared_ptr<TextField> label(const std::string& text, double x, double y) {
    auto field = std::make_shared<TextField>();
    TextFormat f;
    f.size = 22;
    f.bold = true;
    f.color = 0xffee88;
    field->setDefaultTextFormat(f);
    field->setAutoSize(TextField::AutoSize::Left);
    field->setText(text);
    field->setX(x);
    field->setY(y);
    return field;
}

// A stage with most of what the tree walk handles: a bitmap, shapes, nested sprites, a glowing text, a
// mask, a clip rectangle, and ways to change each.
struct Scene {
    // Members are built in the order they are declared and destroyed in reverse, so the runtime
    // outlives the handles below it. The backdrop is made from pixels and must stay declared after
    // it.
    Runtime runtime;
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(200, 120, false);
    std::shared_ptr<Bitmap> backdrop = std::make_shared<Bitmap>(pixels);
    // The two discs overlap: their centres are about 31 px apart, while their radii add up to 40.
    // The step that swaps their drawing order relies on this to change the picture. The fractional
    // position also puts the edge between pixels from the first frame.
    std::shared_ptr<Shape> ball = disc(120.3, 300.6, 18, 0xd03030);
    std::shared_ptr<Shape> other = disc(150, 310, 22, 0x3050e0);
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<TextField> score = label("Score 120", 420, 20);
    std::shared_ptr<Sprite> masked = std::make_shared<Sprite>();
    std::shared_ptr<Shape> maskShape = box(0, 0, 80, 60, 0x000000);
    std::shared_ptr<Sprite> clipped = std::make_shared<Sprite>();
    std::shared_ptr<Shape> spinner = box(-20, -10, 40, 20, 0x40c060);

    Scene() {
        Stage& stage = runtime.stage();
        // Red holds the column and green the row, so no two pixels are equal and a backdrop
        // shifted by even one pixel would be noticed. For example, x = 20, y = 50 gives
        // 0xff143260.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) pixels->setPixel32(x, y, 0xff000000u | (x << 16) | (y << 8) | 0x60);
        backdrop->setX(30);
        backdrop->setY(40);
        stage.addChild(backdrop);
        stage.addChild(ball);
        // Added after the ball, so it is drawn over it until a later step swaps them.
        stage.addChild(other);
        group->addChild(box(0, 0, 90, 50, 0xe0c020, 0.7));
        group->addChild(disc(45, 25, 12, 0x30c040));
        group->setX(300);
        group->setY(200);
        stage.addChild(group);
        score->setFilters({GlowFilter{0xff6600, 1, 8, 8, 2, 2, false, false}});
        stage.addChild(score);
        masked->addChild(box(0, 0, 160, 100, 0x8040c0));
        masked->addChild(disc(80, 50, 30, 0xffffff));
        masked->setX(480);
        masked->setY(320);
        stage.addChild(masked);
        // The mask is a child of the stage, so it is placed in stage coordinates. It spans 500 to
        // 580 across and 330 to 390 down, inside the masked sprite's 480 to 640 and 320 to 420, so
        // the sprite is cut on all four sides.
        maskShape->setX(500);
        maskShape->setY(330);
        stage.addChild(maskShape);
        masked->setMask(maskShape);
        clipped->addChild(box(0, 0, 120, 120, 0x2090a0));
        clipped->addChild(disc(60, 60, 40, 0xe08020));
        // The rectangle shows 10 to 100 across and 10 to 80 down of the sprite's own space. The
        // disc reaches down to 100, so both children are cut at the bottom.
        clipped->setScrollRect(Rectangle{10, 10, 90, 70});
        clipped->setX(60);
        clipped->setY(380);
        stage.addChild(clipped);
        spinner->setX(640);
        spinner->setY(120);
        stage.addChild(spinner);
    }
};

// One change to the scene, applied through a function so that the list of steps can be walked by a
// single loop. The name is printed when a frame differs.
struct Step {
    const char* what;
    std::function<void(Scene&)> change;
    int frames = 1;  // frames it goes on for (the change is made before each)
};

// The steps build on each other: each starts from the scene the earlier ones left, and so from the
// caches they filled. Moving or removing one changes what the later ones test. For example,
// removing child 0 of the group takes its box because the step before it added a third child at
// the end.
std::vector<Step> steps() {
    return {
        {"nothing", [](Scene&) {}, 3},
        {"a ball rolls by fractions of a pixel", [](Scene& s) { s.ball->setX(s.ball->x() + 0.37); }, 6},
        {"a ball jumps by whole pixels", [](Scene& s) { s.ball->setY(s.ball->y() - 4); }, 3},
        {"the balls settle", [](Scene&) {}, 2},
        {"the balls change places in the drawing order",
         [](Scene& s) {
             // The ball takes the index of the other disc, which moves down one place, so the ball
             // is now drawn on top. Nothing moves, so the new order is the sole reason to redraw.
             s.runtime.stage().setChildIndex(s.ball.get(), s.runtime.stage().getChildIndex(s.other.get()));
         }},
        {"a group fades", [](Scene& s) { s.group->setAlpha(s.group->alpha() - 0.15); }, 3},
        {"a group is tinted",
         [](Scene& s) {
             // One multiplier and one offset are set, so both parts of a colour transform are put
             // to use on a group that the step before has already faded.
             ColorTransform ct;
             ct.redMultiplier = 0.5;
             ct.blueOffset = 60;
             s.group->setColorTransform(ct);
         }},
        {"the glowing score changes", [](Scene& s) { s.score->setText("Score 4520"); }},
        {"the glow widens",
         [](Scene& s) {
             // Just the two blur sizes differ from the filter set in the constructor. The glow
             // covers a larger area than before, so the redrawn part has to grow although the text
             // stays the same.
             s.score->setFilters({GlowFilter{0xff6600, 1, 14, 14, 2, 2, false, false}});
         }},
        {"the glowing score moves", [](Scene& s) { s.score->setX(s.score->x() - 3.5); }, 2},
        {"a child is added to the group", [](Scene& s) { s.group->addChild(disc(80, 10, 9, 0x101010)); }},
        {"a child leaves the group", [](Scene& s) { s.group->removeChildAt(0); }},
        {"the group hides", [](Scene& s) { s.group->setVisible(false); }},
        {"the group shows again", [](Scene& s) { s.group->setVisible(true); }},
        {"the mask slides", [](Scene& s) { s.maskShape->setX(s.maskShape->x() + 7.25); }, 3},
        {"the masked sprite moves under its mask", [](Scene& s) { s.masked->setY(s.masked->y() - 5); }},
        {"the clip rectangle scrolls",
         [](Scene& s) {
             // This is a copy of the rectangle, so changing it does nothing until it is handed
             // back through setScrollRect. Over two frames its left edge goes from 10 to 16 to 22.
             auto r = *s.clipped->scrollRect();
             r.x += 6;
             s.clipped->setScrollRect(r);
         },
         2},
        {"a clipped child moves", [](Scene& s) { s.clipped->getChildAt(1)->setX(70.5); }},
        {"bitmap pixels are written",
         [](Scene& s) {
             // The pixels are written into the shared BitmapData and no setter of the Bitmap is
             // called, so the change has to be found through the data it shows. The 40 pixels
             // appear on the stage from x = 50 to 89 at y = 90.
             for (int x = 20; x < 60; ++x) s.pixels->setPixel32(x, 50, 0xffffffff);
         }},
        {"a shape spins", [](Scene& s) { s.spinner->setRotation(s.spinner->rotation() + 17); }, 5},
        {"the spinning shape stops", [](Scene&) {}, 3},
        {"a shape is drawn anew",
         [](Scene& s) {
             // The new ellipse is wider but lower than the old disc, 60 by 24 against 44 by 44.
             // Both areas matter: the new one must be painted and what the old one leaves bare
             // must be restored.
             auto& g = s.other->graphics();
             g.clear();
             g.beginFill(0x00a0a0);
             g.drawEllipse(-30, -12, 60, 24);
             g.endFill();
         }},
        {"a shape leaves the stage", [](Scene& s) { s.runtime.stage().removeChild(s.other.get()); }},
        {"long stillness, past the caches' ages", [](Scene&) {}, 130},
        {"the ball rolls over what stood still",
         [](Scene& s) {
             // Both steps are fractional, so the edge falls differently on the pixels from frame
             // to frame. Over 25 frames the ball travels 227.5 px right and 157.5 px up.
             s.ball->setX(s.ball->x() + 9.1);
             s.ball->setY(s.ball->y() - 6.3);
         },
         25},
    };
}

// The parameter is the factor by which the pictures are larger than the stage.
class RenderChanges : public ::testing::TestWithParam<int> {};

// The same frames drawn whole by one renderer and as changes by another are the same pixel for pixel,
// at the stage's size and at twice it.
TEST_P(RenderChanges, RedrawingWhatChangedGivesTheWholePicture) {
    const int scale = GetParam();
    Scene scene;
    // Each renderer holds its own caches, so what one has kept cannot hide a mistake in the other.
    Renderer whole, changes;
    // Both pictures live through all the steps. The partial one is never cleared here, so anything
    // a redraw misses stays in it and shows up in the comparison.
    Image full(Stage::kWidth * scale, Stage::kHeight * scale),
        partial(Stage::kWidth * scale, Stage::kHeight * scale);
    // Counts on across the steps, so a failure tells how long the caches had been in use as well
    // as which step it was.
    int frame = 0;
    for (const Step& step : steps()) {
        for (int i = 0; i < step.frames; ++i, ++frame) {
            // The change is made once, ahead of both renderers, so they draw the same state of the
            // scene.
            step.change(scene);
            whole.renderStage(scene.runtime.stage(), full);
            changes.renderChanges(scene.runtime.stage(), partial);
            // Stops at the first frame that differs, because the wrong pixels would stay in the
            // partial picture and make later steps fail too.
            ASSERT_TRUE(samePicture(partial, full)) << step.what << ", frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderChanges, ::testing::Values(1, 2));

TEST(RenderChangesIdle, NothingIsDrawnWhenNothingChangedAndLittleWhenLittleDid) {
    Scene scene;
    Renderer renderer;
    Image picture;
    // The result is held by reference, so its boxes are checked before renderChanges is called
    // again.
    const auto& first = renderer.renderChanges(scene.runtime.stage(), picture);
    ASSERT_EQ(first.size(), 1u) << "the first picture is drawn whole";
    EXPECT_EQ(first[0].width * first[0].height, Stage::kWidth * Stage::kHeight);
    renderer.renderChanges(scene.runtime.stage(), picture);  // rasters settle
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(renderer.renderChanges(scene.runtime.stage(), picture).empty()) << "still frame " << i;
        // The counters must cover the latest picture alone: their sum has to be zero here although
        // the first picture was drawn in full by the same renderer.
        const Renderer::Stats& stats = renderer.stats();
        EXPECT_EQ(stats.rasterHits + stats.rasterBuilds + stats.vectorDraws + stats.bitmapDraws +
                      stats.layerHits + stats.layerBuilds,
                  0);
    }
    scene.ball->setX(scene.ball->x() + 1);
    int area = 0;
    // Adds up the areas of the boxes, so a spot covered by two boxes would count twice.
    for (const Renderer::Box& b : renderer.renderChanges(scene.runtime.stage(), picture))
        area += b.width * b.height;
    EXPECT_GT(area, 0);
    // The bound is 56 full rows, about 20 more than the ball is tall. Boxes as wide as the stage
    // still pass, but a redraw of the whole stage does not.
    EXPECT_LT(area, Stage::kWidth * 56) << "a ball of 36 px moved one pixel: the rows it covers";
    // A change the survey must see although no object changed: the stage's own colour transform.
    renderer.renderChanges(scene.runtime.stage(), picture);
    ColorTransform dim;
    dim.alphaMultiplier = 0.5;
    scene.runtime.stage().setColorTransform(dim);
    EXPECT_FALSE(renderer.renderChanges(scene.runtime.stage(), picture).empty());
}

// A glowing text that stays the same is blitted from its kept layer, and every picture equals one drawn
// by a renderer that has kept nothing.
TEST(GlowLayers, AStillGlowIsKeptAndLooksAsDrawnAfresh) {
    // One renderer lives through all the frames and can build up layers, while each comparison
    // picture comes from a new one.
    Scene scene;
    Renderer kept;
    Image picture, fresh;
    struct Frame {
        const char* what;
        std::function<void(Scene&)> change;
        bool expectHit;
    };
    // The expected hits follow one pattern: a new look misses in the frame it appears and in the
    // next one, and hits from the third on. Moving the text by a whole pixel counts as a new look,
    // but moving another object does not.
    const std::vector<Frame> frames = {
        {"first sight", [](Scene&) {}, false},
        {"second frame: settled, kept now", [](Scene&) {}, false},
        {"still", [](Scene&) {}, true},
        {"something else moves", [](Scene& s) { s.ball->setY(s.ball->y() + 2); }, true},
        {"the text changes", [](Scene& s) { s.score->setText("Score 99"); }, false},
        {"the changed text settles", [](Scene&) {}, false},
        {"the changed text is kept", [](Scene&) {}, true},
        {"the glow colour changes",
         [](Scene& s) {
             s.score->setFilters({GlowFilter{0x00ff00, 1, 8, 8, 2, 2, false, false}});
         },
         false},
        {"settles", [](Scene&) {}, false},
        {"kept", [](Scene&) {}, true},
        {"moves a whole pixel", [](Scene& s) { s.score->setY(s.score->y() + 1); }, false},
        {"settles", [](Scene&) {}, false},
        {"kept", [](Scene&) {}, true},
    };
    for (const Frame& f : frames) {
        f.change(scene);
        kept.renderStage(scene.runtime.stage(), picture);
        // The score is the one object in the scene with a filter, so a picture can have at most
        // one hit from a glow. Without this check, a renderer that kept nothing would pass on the
        // pictures alone.
        EXPECT_EQ(kept.stats().layerHits, f.expectHit ? 1 : 0) << f.what;
        // Made anew inside the loop so that it starts each frame with empty caches.
        Renderer afresh;
        afresh.renderStage(scene.runtime.stage(), fresh);
        ASSERT_TRUE(samePicture(picture, fresh)) << f.what;
    }
}

// At twice the stage's size the stage is drawn at that size, not enlarged: an edge stays one pixel sharp
// and a glow reaches twice as far.
TEST(RenderScale, TwiceTheStageIsDrawnAtTwiceTheSize) {
    Runtime runtime;
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0x000000);
    square->graphics().drawRect(0, 0, 50, 50);
    square->graphics().endFill();
    square->setX(100);
    square->setY(100);
    // The glow is red on a white page, so its strength can be read from the green channel, which
    // falls from 255 as the glow gets stronger.
    square->setFilters({GlowFilter{0xff0000, 1, 10, 10, 2, 1, false, false}});
    runtime.stage().addChild(square);
    Renderer renderer;
    Image small, big(2 * Stage::kWidth, 2 * Stage::kHeight);
    renderer.renderStage(runtime.stage(), small);
    renderer.renderStage(runtime.stage(), big);
    // The square spans 100 to 150 on the stage and so 200 to 300 here, which makes 200 its first
    // column and 299 its last. Enlarging a smaller picture with smoothing would blend these with
    // the glow.
    EXPECT_EQ(big.pixel(200, 250), 0xff000000u) << "the left edge's first pixel is whole";
    EXPECT_EQ(big.pixel(299, 250), 0xff000000u) << "the right edge's last pixel is whole";
    EXPECT_EQ(big.pixel(250, 250), 0xff000000u);
    // The glow's falloff at twice the distance matches the small picture's.
    for (int d : {2, 5, 8}) {
        // Both samples are taken level with the square's middle. For d = 5 they are column 155 of
        // the small picture, 5 px out, and column 310 of the big one, 10 px out. The tolerance
        // allows for blurs of different sizes not matching exactly.
        std::uint32_t s = small.pixel(150 + d, 125), b = big.pixel(300 + 2 * d, 250);
        EXPECT_NEAR(int((s >> 8) & 0xff), int((b >> 8) & 0xff), 20) << "glow " << d << " px out";
    }
    EXPECT_LT(int((big.pixel(300 + 2 * 3, 250) >> 8) & 0xff), 250)
        << "the glow reaches 6 px at twice the size";
}

// A smoothed bitmap shown larger is scaled once and kept while its pixels and scale stay; a change of
// either shows.
TEST(RenderScale, ASmoothedBitmapShownLargerFollowsItsPixelsAndScale) {
    Runtime runtime;
    auto pixels = std::make_shared<BitmapData>(20, 10, false, 0xff000000);
    auto bitmap = std::make_shared<Bitmap>(pixels, true);
    bitmap->setX(100);
    bitmap->setY(50);
    runtime.stage().addChild(bitmap);
    Renderer renderer;
    // The wide picture is stretched by 1.5 across and 2 down, so the two directions need different
    // scales. Multiplying before dividing matters, since 3 / 2 in integers would be 1.
    Image big(2 * Stage::kWidth, 2 * Stage::kHeight), wide(3 * Stage::kWidth / 2, 2 * Stage::kHeight);
    renderer.renderStage(runtime.stage(), big);
    EXPECT_EQ(big.pixel(215, 110), 0xff000000u);
    // Turns the left half white while the Bitmap object itself is left alone, so a scaled copy
    // kept from the first picture is now out of date.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) pixels->setPixel32(x, y, 0xffffffff);
    renderer.renderStage(runtime.stage(), big);
    // The bitmap covers columns 200 to 240 here and its halves meet at 220. The samples at 205 and
    // 235 lie well away from that seam, where smoothing mixes black and white.
    EXPECT_EQ(big.pixel(205, 110), 0xffffffffu) << "the new pixels show";
    EXPECT_EQ(big.pixel(235, 110), 0xff000000u);
    // The same renderer now draws at another scale. The bitmap covers columns 150 to 180 and the
    // seam moves to 165, so a copy kept at the old scale would put the wrong colour at 168 or 190.
    renderer.renderStage(runtime.stage(), wide);
    EXPECT_EQ(wide.pixel(155, 110), 0xffffffffu) << "at one and a half times across";
    EXPECT_EQ(wide.pixel(168, 110), 0xff000000u);
    EXPECT_EQ(wide.pixel(190, 110), 0xffffffffu) << "the white page beyond the bitmap's 30 px";
}

}  // namespace
}  // namespace rt
