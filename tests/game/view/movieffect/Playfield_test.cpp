/*
 * Runs keepInside over a table of clip positions and extents and compares the result with the
 * nearest position that keeps the whole extent within the area.
 */
#include "game/view/movieffect/Playfield.hpp"

#include <gtest/gtest.h>

namespace game::playfield {
namespace {

TEST(Playfield, AClipIsMovedTheLeastToLieInsideTheArea) {
    const rt::Rectangle inside = area(2);  // x 2..698, y 38..508
    // The extent is relative to the clip's position, so x may run from 2 + 17 = 19 to 698 - 17 =
    // 681, and y from 38 + 20 = 58 to 508 - 17 = 491.
    const rt::Rectangle apple{-17, -20, 34, 37};
    // The last case cannot fit, and the left and top edges win: 2 + 400 = 402 and 38 + 50 = 88.
    const struct {
        const char* what;
        framework::mVector at, expected;
        rt::Rectangle extent;
    } cases[] = {
        {"inside", {300, 200}, {300, 200}, apple},
        {"on the banner", {62, 35}, {62, 58}, apple},
        {"past the right edge", {690, 300}, {681, 300}, apple},
        {"past the left edge and the bottom", {-5, 600}, {19, 491}, apple},
        {"just inside the corner", {19, 58}, {19, 58}, apple},
        {"off centre to the left", {10, 200}, {42, 200}, {-40, -5, 50, 10}},
        {"wider and taller than the area: left and top edges", {350, 255}, {402, 88}, {-400, -50, 800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = keepInside(c.at, c.extent, inside);
        EXPECT_DOUBLE_EQ(at.x, c.expected.x);
        EXPECT_DOUBLE_EQ(at.y, c.expected.y);
    }
}

}  // namespace
}  // namespace game::playfield
