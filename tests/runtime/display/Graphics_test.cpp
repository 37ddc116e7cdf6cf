/*
 * Checks the recorded vector drawing: its bounds, its hit tests, its version counter and the fills
 * it keeps for the renderer. Drawing calls add to one Graphics, and the queries must reflect the
 * calls made so far, including after clear. The last test looks at the same behaviour through a
 * Sprite, which combines fixed art with a drawing of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "runtime/display/Graphics.hpp"
#include "runtime/display/Sprite.hpp"

namespace {

using rt::Graphics;
using rt::Rectangle;

// Compares part by part with a small tolerance, because curved outlines need not give exact
// numbers; the text names the failing case.
void expectNear(const Rectangle& a, const Rectangle& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    EXPECT_NEAR(a.width, b.width, 1e-6) << what;
    EXPECT_NEAR(a.height, b.height, 1e-6) << what;
}

TEST(Graphics, BoundsCoverFillsAndHalfOfEachStroke) {
    struct Case {
        std::string what;
        std::function<void(Graphics&)> draw;
        Rectangle expected;
    };
    const Case cases[] = {
        {"nothing", [](Graphics&) {}, {}},
        {"a lone move", [](Graphics& g) { g.moveTo(50, 50); }, {}},
        {"filled rect",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(10, 20, 30, 40);
         },
         {10, 20, 30, 40}},
        {"stroked rect",
         [](Graphics& g) {
             // Half of the stroke lies outside the outline: 4 wide adds 2 on each side, so x is 10
             // - 2 = 8 and the width 30 + 4 = 34.
             g.lineStyle(4);
             g.drawRect(10, 20, 30, 40);
         },
         {8, 18, 34, 44}},
        {"circle",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawCircle(5, 5, 10);
         },
         {-5, -5, 20, 20}},
        {"ellipse",
         [](Graphics& g) {
             // An ellipse is given by the corner and size of its box, while the circle above takes
             // a centre and a radius.
             g.beginFill(0);
             g.drawEllipse(0, 0, 40, 10);
         },
         {0, 0, 40, 10}},
        {"stroked path from the pen",
         [](Graphics& g) {
             // The stroke also reaches 1 past both ends of the line, which makes it 22 long and
             // not 20.
             g.lineStyle(2);
             g.moveTo(10, 10);
             g.lineTo(30, 10);
         },
         {9, 9, 22, 2}},
        {"curve bulges toward its control point",
         [](Graphics& g) {
             // The curve only goes halfway to its control point: at its middle, y = 2 * 0.5 * 0.5
             // * 100 = 50, so taking the control point into the bounds would give 100.
             g.beginFill(0);
             g.moveTo(0, 0);
             g.curveTo(50, 100, 100, 0);
         },
         {0, 0, 100, 50}},
        {"a path without stroke or fill draws nothing",
         [](Graphics& g) {
             g.moveTo(0, 0);
             g.lineTo(100, 100);
         },
         {}},
        {"clear forgets everything",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 10, 10);
             g.clear();
         },
         {}},
    };
    for (const auto& c : cases) {
        Graphics g;
        c.draw(g);
        expectNear(g.bounds(), c.expected, c.what);
    }
}

TEST(Graphics, HitTestFollowsTheDrawnShape) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 100, 100);
    g.drawCircle(50, 50, 20);  // same fill: even-odd makes a hole
    g.endFill();
    g.lineStyle(6);
    g.moveTo(200, 0);
    g.lineTo(300, 0);
    struct Case {
        double x, y;
        bool hit;
    };
    // (50, 75) is 25 from the circle's centre, outside the hole of radius 20 but inside the
    // square. The stroke of 6 reaches 3 to either side, so y = 2 hits and y = 4 misses.
    for (const Case c : {Case{5, 5, true}, Case{50, 50, false}, Case{50, 75, true}, Case{250, 2, true},
                         Case{250, 4, false}, Case{150, 50, false}, Case{-1, 50, false}}) {
        EXPECT_EQ(g.hitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

// Hit tests keep the traced outline while the drawing stays; a change of the drawing is traced anew.
TEST(Graphics, HitTestFollowsADrawingThatChanges) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 50, 50);
    // Asking here makes the outline be traced once, so the rectangle added next has to make it
    // outdated.
    EXPECT_TRUE(g.hitTest(25, 25));
    EXPECT_FALSE(g.hitTest(75, 25));
    g.drawRect(60, 0, 30, 50);  // same fill, added to
    EXPECT_TRUE(g.hitTest(75, 25));
    g.clear();
    EXPECT_FALSE(g.hitTest(25, 25));
    g.lineStyle(4);
    g.moveTo(0, 10);
    g.lineTo(100, 10);
    EXPECT_TRUE(g.hitTest(50, 11));
    EXPECT_FALSE(g.hitTest(50, 25));
    Graphics copy = g;
    // The copy takes over the pen and the line style, so this draws from (100, 10) down to (100,
    // 60) without a new moveTo.
    copy.lineTo(100, 60);
    EXPECT_TRUE(copy.hitTest(100, 40));
    EXPECT_FALSE(g.hitTest(100, 40)) << "the copy's changes are its own";
}

TEST(Graphics, EveryChangeBumpsTheVersion) {
    Graphics g;
    // All changes are applied to the same object in this order; clear comes last so that the
    // drawing is empty at the end.
    const std::function<void(Graphics&)> changes[] = {
        [](Graphics& x) { x.lineStyle(1, 0xff0000); },
        [](Graphics& x) { x.beginFill(0x00ff00, 0.5); },
        [](Graphics& x) {
            x.beginGradientFill(Graphics::GradientType::Radial, {0, 0xffffff}, {1, 1}, {0, 255});
        },
        [](Graphics& x) { x.moveTo(1, 1); },
        [](Graphics& x) { x.lineTo(2, 2); },
        [](Graphics& x) { x.curveTo(3, 3, 4, 4); },
        [](Graphics& x) { x.drawRect(0, 0, 1, 1); },
        [](Graphics& x) { x.drawRoundRect(0, 0, 10, 10, 4, 4); },
        [](Graphics& x) { x.drawCircle(0, 0, 1); },
        [](Graphics& x) { x.drawEllipse(0, 0, 2, 1); },
        [](Graphics& x) { x.endFill(); },
        [](Graphics& x) { x.clear(); },
    };
    auto last = g.version();
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i](g);
        // The number has to rise on clear too. If it started again from zero, a cached drawing
        // could be taken for the current one.
        EXPECT_GT(g.version(), last) << "change " << i;
        last = g.version();
    }
    EXPECT_TRUE(g.empty());
}

TEST(Graphics, FillsAreRecordedForTheRenderer) {
    Graphics g;
    g.beginFill(0x123456, 0.5);
    g.beginGradientFill(Graphics::GradientType::Linear, {0xff0000, 0x0000ff}, {1, 0}, {0, 255},
                        Graphics::gradientBox(100, 50));
    ASSERT_EQ(g.fills().size(), 2u);
    EXPECT_TRUE(g.fills()[0].solid);
    EXPECT_EQ(g.fills()[0].color, 0x123456u);
    EXPECT_FALSE(g.fills()[1].solid);
    // A command refers to its fill by index, so the second beginning of a fill points to entry 1.
    EXPECT_EQ(g.commands()[1].fill, 1);
    EXPECT_EQ(g.fills()[1].colors.size(), 2u);
}

TEST(Graphics, GradientBoxMapsTheUnitGradientOntoTheBox) {
    struct Case {
        double w, h, rotation, tx, ty;
        rt::Point unit, expected;  // a point of the -819.2..819.2 gradient square and where it lands
    };
    const Case cases[] = {
        {100, 50, 0, 0, 0, {-819.2, -819.2}, {0, 0}},
        {100, 50, 0, 0, 0, {819.2, 819.2}, {100, 50}},
        {100, 50, 0, 10, 20, {0, 0}, {60, 45}},
        {100, 100, M_PI / 2, 0, 0, {819.2, 0}, {50, 100}},  // a quarter turn sends +x to +y
    };
    for (const auto& c : cases) {
        // The square is scaled to the box and its origin moved to the box's centre: with a shift
        // of (10, 20), (0, 0) lands on (10 + 50, 20 + 25) = (60, 45). Rotation turns about that
        // centre.
        rt::Point p = Graphics::gradientBox(c.w, c.h, c.rotation, c.tx, c.ty).apply(c.unit);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9);
        EXPECT_NEAR(p.y, c.expected.y, 1e-9);
    }
}

TEST(Graphics, ClearingASpritesGraphicsKeepsItsArt) {
    // Declared before the sprite and so destroyed after it, which keeps the pointer handed to
    // setArt valid throughout.
    Graphics art;
    art.beginFill(0);
    art.drawRect(0, 0, 10, 10);
    rt::Sprite s;
    s.setArt(&art);
    s.graphics().beginFill(0);
    s.graphics().drawRect(20, 0, 10, 10);
    // The bounds span art and drawing together, from 0 to 30, with the gap between 10 and 20
    // included.
    EXPECT_EQ(s.contentBounds().width, 30);
    const auto before = s.contentVersion();
    s.graphics().clear();
    EXPECT_EQ(s.contentBounds().width, 10);
    EXPECT_TRUE(s.hitTestContent(5, 5));
    EXPECT_FALSE(s.hitTestContent(25, 5));
    // The content version has to change even though the art itself stayed the same.
    EXPECT_NE(s.contentVersion(), before);
}

}  // namespace
