/*
 * Checks the vector, angle and line helpers by value. Tables hold named cases, each a closure with
 * its expected result, and one loop per table runs them, so a failed check prints the case name.
 * Vector results and plain numbers have a table each, the second also taking NaN and infinity,
 * while in-place operations, text output, line crossings, sides of a line and polar form are
 * tested on their own. Angles are in degrees unless a name says radian, and y grows downward as on
 * a screen, which decides the sense of turns and sides. The tests share no state.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/toolutil/LineUtil2.hpp"
#include "framework/utils/math/TF_Class.hpp"
#include "framework/utils/math/mVector.hpp"

namespace framework {
namespace {

// Absolute tolerance for results that pass through roots and trigonometry: the cosine of 90
// degrees comes out near 6e-17, not 0, so an exact comparison would fail.
constexpr double kEps = 1e-9;

struct VectorCase {
    const char* name;
    // A closure rather than a ready value, so that operations which change a vector in place can
    // build their own one first, and so that the call runs inside the loop that reports it.
    std::function<mVector()> compute;
    double x, y;
};

TEST(mVector, VectorResults) {
    const std::vector<VectorCase> cases = {
        {"angle 90 on (3, 4)",
         [] {
             // Setting the angle keeps the length: (3, 4) has length 5, so at 90 degrees it
             // becomes (0, 5).
             mVector v(3, 4);
             v.angle(90);
             return v;
         },
         0, 5},
        {"angle on a zero vector stays zero",
         [] {
             mVector v;
             v.angle(45);
             return v;
         },
         0, 0},
        {"length 5 on (0, 0)",
         [] {
             // A zero vector has no direction of its own. It is taken to point along angle 0, so
             // the new length lands wholly on x.
             mVector v;
             v.length(5);
             return v;
         },
         5, 0},
        {"length 5 on (3, 4)",
         [] {
             mVector v(3, 4);
             v.length(5);
             return v;
         },
         3, 4},
        {"length 5 on (0, 2)",
         [] {
             // With x at 0 the slope y/x does not exist, yet the direction must survive: the
             // length goes to y alone.
             mVector v(0, 2);
             v.length(5);
             return v;
         },
         0, 5},
        {"negative length reverses",
         [] {
             // The unit vector here is (0.6, 0.8), and -10 times that is (-6, -8): the sign flips
             // the direction while the size becomes 10.
             mVector v(3, 4);
             v.length(-10);
             return v;
         },
         -6, -8},
        {"div by 0 multiplies by 10000", [] { return mVector(1, 2).div(0); }, 10000, 20000},
        {"divEquals by 0",
         [] {
             // A zero divisor must give a finite result instead of infinity: each component is
             // multiplied by 10000, so (1, 2) becomes (10000, 20000).
             mVector v(1, 2);
             v.divEquals(0);
             return v;
         },
         10000, 20000},
        {"normalize of zero is zero", [] { return mVector().normalize(); }, 0, 0},
        {"normalize", [] { return mVector(3, 4).normalize(); }, 0.6, 0.8},
        {"getNormal", [] { return mVector(3, 4).getNormal(); }, -4, 3},
        {"times", [] { return mVector(3, 4).times(mVector(2, -1)); }, 6, -4},
        {"negateEquals",
         [] {
             mVector v(3, -4);
             v.negateEquals();
             return v;
         },
         -3, 4},
        {"rotateAngle 90 turns clockwise on screen", [] { return mVector(1, 0).rotateAngle(90); }, 0, 1},
        {"rotateAngleForTarget about (1, 1)",
         [] { return mVector(2, 1).rotateAngleForTarget(180, mVector(1, 1)); }, 0, 1},
        {"rotateRadianEquals",
         [] {
             // A quarter turn maps (x, y) to (-y, x), hence (0, 2) to (-2, 0).
             mVector v(0, 2);
             v.rotateRadianEquals(M_PI / 2);
             return v;
         },
         -2, 0},
        {"getValue halfway",
         [] {
             return LineUtil2::getValue({0, 0}, {10, 4}, 0.5);
         },
         5, 2},
        {"getSymPoint in a horizontal line",
         [] {
             return LineUtil2::getSymPoint({0, 0}, {10, 0}, {3, 4});
         },
         3, -4},
        {"getSymPoint in a vertical line",
         [] {
             // The mirror line is x = 2 and has no slope, so a slope formula would divide by zero.
             // The point at x = 5 lies 3 to the right and must land 3 to the left, at -1, with y
             // unchanged.
             return LineUtil2::getSymPoint({2, 0}, {2, 5}, {5, 1});
         },
         -1, 1},
        {"getSymPoint in a diagonal",
         [] {
             // Mirroring in the line y = x swaps the coordinates.
             return LineUtil2::getSymPoint({0, 0}, {1, 1}, {2, 0});
         },
         0, 2},
    };
    for (const auto& c : cases) {
        mVector v = c.compute();
        EXPECT_NEAR(v.x, c.x, kEps) << c.name;
        EXPECT_NEAR(v.y, c.y, kEps) << c.name;
    }
}

struct ScalarCase {
    const char* name;
    std::function<double()> compute;
    double expected;
};

// Parallel vectors are the delicate case for the angle between two vectors: rounding can push the
// cosine just above 1, where acos gives NaN, so (0.1, 0.3) against (0.2, 0.6) must still yield 0.
// A zero vector has no angle to anything, and there NaN is the expected answer.
TEST(mVector, ScalarResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The folding cases fix the ranges. `fixAngle` gives 0 up to but not including 360: 725
    // becomes 5, and -1e-20 must become 0 because adding 360 to it rounds to exactly 360.
    // `FormatAngle` gives values above -180 up to and including 180, so 540 becomes 180.
    // `FormatAngle90` drops the sign and folds at 90: 120 and -120 both become 180 - 120 = 60.
    const std::vector<ScalarCase> cases = {
        {"angle of (0, 1)", [] { return mVector(0, 1).angle(); }, 90},
        {"angle of (-1, 0)", [] { return mVector(-1, 0).angle(); }, 180},
        {"angle of (0, -1)", [] { return mVector(0, -1).angle(); }, -90},
        {"length", [] { return mVector(3, 4).length(); }, 5},
        {"dot", [] { return mVector(1, 2).dot(mVector(3, 4)); }, 11},
        {"cross", [] { return mVector(1, 2).cross(mVector(3, 4)); }, -2},
        {"distance", [] { return mVector(1, 1).distance(mVector(4, 5)); }, 5},
        {"angleBetween perpendicular", [] { return mVector(2, 0).angleBetween(mVector(0, 3)); }, 90},
        {"angleBetween parallel stays a number",
         [] { return mVector(0.1, 0.3).angleBetween(mVector(0.2, 0.6)); }, 0},
        {"angleBetween opposite", [] { return mVector(1, 1).angleBetween(mVector(-3, -3)); }, 180},
        {"angleBetween a zero vector", [] { return mVector().angleBetween(mVector(1, 0)); }, nan},
        {"radianBetween", [] { return mVector(1, 0).radianBetween(mVector(0, -1)); }, M_PI / 2},
        {"sinD 30", [] { return TF_Class::sinD(30); }, 0.5},
        {"cosD 60", [] { return TF_Class::cosD(60); }, 0.5},
        {"tanD 45", [] { return TF_Class::tanD(45); }, 1},
        {"asinD", [] { return TF_Class::asinD(1); }, 90},
        {"acosD", [] { return TF_Class::acosD(-1); }, 180},
        {"atanD", [] { return TF_Class::atanD(1); }, 45},
        {"atan2D", [] { return TF_Class::atan2D(-1, -1); }, -135},
        {"angleOfLine", [] { return TF_Class::angleOfLine(1, 1, 1, 5); }, 90},
        {"distance of points", [] { return TF_Class::distance(0, 0, -3, 4); }, 5},
        {"degreesToRadians", [] { return TF_Class::degreesToRadians(180); }, M_PI},
        {"radiansToDegrees", [] { return TF_Class::radiansToDegrees(M_PI / 4); }, 45},
        {"fixAngle(-30)", [] { return TF_Class::fixAngle(-30); }, 330},
        {"fixAngle(725)", [] { return TF_Class::fixAngle(725); }, 5},
        {"fixAngle of a tiny negative stays below 360", [] { return TF_Class::fixAngle(-1e-20); }, 0},
        {"FormatAngle(190)", [] { return TF_Class::FormatAngle(190); }, -170},
        {"FormatAngle(-190)", [] { return TF_Class::FormatAngle(-190); }, 170},
        {"FormatAngle(540)", [] { return TF_Class::FormatAngle(540); }, 180},
        {"FormatAngle90(120)", [] { return TF_Class::FormatAngle90(120); }, 60},
        {"FormatAngle90(-120)", [] { return TF_Class::FormatAngle90(-120); }, 60},
        {"FormatAngle90(45)", [] { return TF_Class::FormatAngle90(45); }, 45},
        {"closest point inside",
         [] {
             // The rate is the share of the way from the first point to the second: (5, 7)
             // projects to x = 5 on a chord of 10, giving 0.5.
             return LineUtil2::getRateForClosestPoint({0, 0}, {10, 0}, {5, 7});
         },
         0.5},
        {"closest point before a",
         [] {
             // The projection falls at -0.3, before the chord starts, and is clamped to 0. The
             // next case clamps 1.4 to 1 in the same way.
             return LineUtil2::getRateForClosestPoint({0, 0}, {10, 0}, {-3, 1});
         },
         0},
        {"closest point past b",
         [] {
             return LineUtil2::getRateForClosestPoint({0, 0}, {10, 0}, {14, -2});
         },
         1},
        {"closest point on a chord shrunk to a point",
         [] {
             // Both ends coincide, so the projection would be 0 divided by 0. The expected answer
             // is the rate of the first point, not NaN.
             return LineUtil2::getRateForClosestPoint({4, 4}, {4, 4}, {9, 9});
         },
         0},
        {"getRateForX",
         [] {
             // The x asked for lies 2 before the first point on a span of 4, and the rate is 0.5
             // rather than -0.5, so here the result does not tell on which side that x lies.
             return LineUtil2::getRateForX({2, 0}, {6, 9}, 0);
         },
         0.5},
        {"getRateForY",
         [] {
             return LineUtil2::getRateForY({0, 2}, {9, 6}, 5);
         },
         0.75},
        {"getRateForX of a vertical pair",
         [] {
             // The span in x is 0 and the offset 3, so the division gives infinity; a caller has
             // to expect that for a vertical pair.
             return LineUtil2::getRateForX({2, 0}, {2, 9}, 5);
         },
         inf},
        {"getRateForLength",
         [] {
             // The points are 5 apart, so a length of 10 gives 2: this rate is not clamped to the
             // chord.
             return LineUtil2::getRateForLength({0, 0}, {3, 4}, 10);
         },
         2},
        {"getRateForLength of equal points",
         [] {
             // Here 0 divided by 0 does come through as NaN, unlike the closest-point case with
             // equal ends.
             return LineUtil2::getRateForLength({1, 1}, {1, 1}, 0);
         },
         nan},
    };
    for (const auto& c : cases) {
        double got = c.compute();
        // NaN must be sorted out first, since it is unequal to everything including itself and no
        // comparison below could accept it.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.name << " gave " << got;
        } else if (std::isinf(c.expected)) {
            // Infinity minus infinity is NaN, so a tolerance means nothing here; equality also
            // checks the sign.
            EXPECT_EQ(got, c.expected) << c.name;
        } else {
            EXPECT_NEAR(got, c.expected, kEps) << c.name;
        }
    }
}

TEST(mVector, InPlaceOperationsChangeTheVectorAndReturnIt) {
    mVector v(1, 2);
    // Traced: (1, 2) times 3 is (3, 6), plus (1, 1) is (4, 7), minus (0, 2) is (4, 5).
    mVector& same = v.multEquals(3).plusEquals({1, 1}).minusEquals({0, 2});
    // Comparing addresses shows that the chain worked on `v` itself; a returned copy could hold
    // the same numbers.
    EXPECT_EQ(&same, &v);
    EXPECT_TRUE(v.compare({4, 5}));

    mVector a(1, 2);
    // The counterpart without "Equals" must leave its operand as it was and give a new vector.
    mVector b = a.plus({1, 1});
    EXPECT_TRUE(a.compare({1, 2}));
    EXPECT_TRUE(b.compare({2, 3}));
    EXPECT_TRUE(mVector(1, 0).isNormalTo({0, 7}));
    // The dot product is 1e-12, far below `kEps`, and still counts as not normal: this test is
    // exact, without tolerance.
    EXPECT_FALSE(mVector(1, 0).isNormalTo({1e-12, 7}));
}

// Components print with at most three decimals and no trailing zeros, so 1.23456 reads 1.235.
// Halves round upward, which sends 0.0005 to 0.001 but -0.0005 to 0, and a negative zero loses its
// sign.
TEST(mVector, ToString) {
    const std::vector<std::pair<mVector, std::string>> cases = {
        {{1.23456, -2}, "[1.235, -2]"},
        {{0.0005, -0.0005}, "[0.001, 0]"},
        {{-0.0, 3}, "[0, 3]"},
        {{100, 0.1}, "[100, 0.1]"},
        {{std::numeric_limits<double>::infinity(), std::nan("")}, "[Infinity, NaN]"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(v.toString(), text);
}

// Both lines extend without end past the points that define them: y = x and y = 10 - x meet at (5,
// 5) although the given points stop well short. Parallel lines and coinciding lines both give no
// point.
TEST(LineUtil2, PointFromLines) {
    struct Case {
        const char* name;
        mVector a1, a2, b1, b2;
        std::optional<mVector> expected;
    };
    const std::vector<Case> cases = {
        {"diagonals cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, mVector(5, 5)},
        {"vertical and horizontal", {3, -1}, {3, 8}, {0, 2}, {9, 2}, mVector(3, 2)},
        {"horizontal and vertical", {0, 2}, {9, 2}, {3, -1}, {3, 8}, mVector(3, 2)},
        {"crossing beyond the given points", {0, 0}, {1, 1}, {10, 0}, {9, 1}, mVector(5, 5)},
        {"two verticals", {1, 0}, {1, 5}, {2, 0}, {2, 5}, std::nullopt},
        {"two parallels", {0, 0}, {2, 1}, {0, 3}, {4, 5}, std::nullopt},
        {"the same line", {0, 0}, {2, 2}, {1, 1}, {3, 3}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = LineUtil2::getPointFromLines(c.a1, c.a2, c.b1, c.b2);
        // Must stop the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.expected->x, kEps) << c.name;
        EXPECT_NEAR(got->y, c.expected->y, kEps) << c.name;
    }
}

// A smaller y is higher on the screen: at x = 5 the diagonal is at y = 5, so (5, 1) is "UP_LINE".
// A vertical line has no upper side, and there a smaller x counts as up and a larger one as down,
// whatever the y.
TEST(LineUtil2, LocationOfAPoint) {
    struct Case {
        mVector a, b, p;
        // A view is enough, since the expected texts are literals that live as long as the
        // program.
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {10, 10}, {5, 1}, "UP_LINE"},
        {{0, 0}, {10, 10}, {5, 5}, "ON_LINE"},
        {{0, 0}, {10, 10}, {5, 9}, "DOWN_LINE"},
        // Beyond a, away from b: the line there is at y = -5.
        {{0, 0}, {10, 10}, {-5, -7}, "UP_LINE"},
        {{0, 0}, {10, 10}, {-5, -3}, "DOWN_LINE"},
        {{2, 0}, {2, 9}, {1, 50}, "UP_LINE"},
        {{2, 0}, {2, 9}, {2, -4}, "ON_LINE"},
        {{2, 0}, {2, 9}, {3, 0}, "DOWN_LINE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineUtil2::getLocaOfLine(c.a, c.b, c.p), c.expected) << c.p.toString();
    }
}

TEST(TF_Class, CartesianToPolar) {
    // Straight up on the screen is -90 degrees, not 270, with the radius staying positive.
    auto polar = TF_Class::cartesianToPolar({0, -2});
    EXPECT_DOUBLE_EQ(polar.r, 2);
    EXPECT_DOUBLE_EQ(polar.t, -90);
}

}  // namespace
}  // namespace framework
