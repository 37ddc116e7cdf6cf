/*
 * Checks the quadratic curve sampler that turns a segment into rail entries about one step apart.
 * init() derives integer coefficients, the arc length and the sample count, and getAnchorPoint()
 * then finds the entry for an index. Ordinary segments are compared exactly with a plain reference
 * sampler. Segments on which the closed-form length breaks down are judged by geometry instead:
 * total length, spacing and end point.
 */
#include "game/view/railmap/Bezier2.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/main/Config.hpp"
#include "game/main/LevelFiles.hpp"
#include "game/model/NumberText.hpp"
#include "runtime/base/Errors.hpp"

namespace game {
namespace {

TEST(Bezier2Test, SampleCountRoundsToNearestWithAnExactHalfDown) {
    struct Case {
        double length, step;
        unsigned count;
    };
    // A tie is judged in steps, not in units: 7 over 2 is 3.5 steps and gives 3, although the
    // remainder is a whole unit, while 7.01 is 3.505 steps and gives 4.
    const Case cases[] = {{3.5, 1, 3}, {3.51, 1, 4}, {3.49, 1, 3}, {4, 1, 4},    {0, 1, 0},
                          {0.5, 1, 0}, {0.51, 1, 1}, {7, 2, 3},    {7.01, 2, 4}, {1200.5, 1, 1200}};
    for (const Case& c : cases) {
        EXPECT_EQ(Bezier2::sampleCount(c.length, c.step), c.count) << c.length << " / " << c.step;
    }
}

TEST(Bezier2Test, CoefficientsAreTruncatedTo32BitIntegers) {
    Bezier2 b;
    b.init({0.9, -0.9}, {10.7, 3.2}, {20.4, 1.1}, 1);
    // ax = 0.9 - 21.4 + 20.4 = -0.1 -> 0; ay = -0.9 - 6.4 + 1.1 = -6.2 -> -6;
    // bx = 21.4 - 1.8 = 19.6 -> 19; by = 6.4 + 1.8 = 8.2 -> 8.
    EXPECT_EQ(b.ax(), 0);
    EXPECT_EQ(b.ay(), -6);
    EXPECT_EQ(b.bx(), 19);
    EXPECT_EQ(b.by(), 8);
    // These are the terms of the squared speed A*t*t + B*t + C along the curve. Here they come to
    // 144, -192 and 361 + 64 = 425, built from the truncated coefficients.
    EXPECT_EQ(b.A(), 4.0 * 36);
    EXPECT_EQ(b.B(), 4.0 * (-6 * 8));
    EXPECT_EQ(b.C(), 19.0 * 19 + 8 * 8);
}

// The sampler as written out step by step, without any guard, to hold the shipped numerics to it.
struct Reference {
    rt::Point p0, p1, p2;
    double A, B, C, T;
    unsigned n;

    Reference(rt::Point a, rt::Point c, rt::Point e) : p0(a), p1(c), p2(e) {
        // The casts drop the fraction towards zero, as the sampler does. Keeping it would change
        // the length, and with it the count and every sample, on curves with fractional points.
        const auto ax = static_cast<std::int32_t>(p0.x - 2 * p1.x + p2.x);
        const auto ay = static_cast<std::int32_t>(p0.y - 2 * p1.y + p2.y);
        const auto bx = static_cast<std::int32_t>(2 * p1.x - 2 * p0.x);
        const auto by = static_cast<std::int32_t>(2 * p1.y - 2 * p0.y);
        A = 4 * (static_cast<double>(ax) * ax + static_cast<double>(ay) * ay);
        B = 4 * (static_cast<double>(ax) * bx + static_cast<double>(ay) * by);
        C = static_cast<double>(bx) * bx + static_cast<double>(by) * by;
        T = L(1);
        n = static_cast<unsigned>(std::floor(T / 1));
        if (std::fmod(T, 1) > 0.5) ++n;
    }
    // Arc length from 0 to t, the integral of s(). It needs A above 0, as it divides by A^1.5, and
    // a first logarithm with a positive argument. For 0,0 75,0 100,0 the terms are A = 10000, B =
    // -30000 and C = 22500, so that argument is -30000 + 2 * 100 * 150 = 0. Results are compared
    // exactly, so even an algebraically equal rewrite may fail through different rounding.
    [[nodiscard]] double L(double t) const {
        double S = std::sqrt(C + t * (B + A * t));
        return (2 * std::sqrt(A) * (2 * A * t * S + B * (S - std::sqrt(C))) +
                (B * B - 4 * A * C) * (std::log(B + 2 * std::sqrt(A) * std::sqrt(C)) -
                                       std::log(B + 2 * A * t + 2 * std::sqrt(A) * S))) /
               (8 * std::pow(A, 1.5));
    }
    [[nodiscard]] double s(double t) const { return std::sqrt(A * t * t + B * t + C); }
    // Finds the t at which the arc length equals k / n of the total, by Newton's method starting
    // from t = k / n. The speed s(t) is the derivative of L(t), hence the divisor.
    [[nodiscard]] PathEntry sample(unsigned k) const {
        double u = static_cast<double>(k) / n;
        double l = u * T;
        double t = u;
        for (int guard = 0; guard < 1000; ++guard) {
            double next = t - (L(t) - l) / s(t);
            bool done = std::abs(next - t) < 0.000001;
            // The new value is taken over before the loop ends, so the last small correction
            // counts. Leaving with the old t would break the exact match.
            t = next;
            if (done) break;
        }
        PathEntry e;
        e.x = (1 - t) * (1 - t) * p0.x + 2 * (1 - t) * t * p1.x + t * t * p2.x;
        e.y = (1 - t) * (1 - t) * p0.y + 2 * (1 - t) * t * p1.y + t * t * p2.y;
        // The tangent runs between the two points that divide the control polygon's legs at t, and
        // its direction is given in degrees.
        double q0x = (1 - t) * p0.x + t * p1.x, q0y = (1 - t) * p0.y + t * p1.y;
        double q1x = (1 - t) * p1.x + t * p2.x, q1y = (1 - t) * p1.y + t * p2.y;
        e.angle = std::atan2(q1y - q0y, q1x - q0x) * 180 / M_PI;
        return e;
    }
};

std::vector<rt::Point> pointsOf(const pugi::xml_node& list) {
    std::vector<rt::Point> out;
    for (pugi::xml_node p : list.children("point")) {
        std::string_view text = p.child_value();
        auto comma = text.find(',');
        out.push_back({*parseDecimal(text.substr(0, comma)), *parseDecimal(text.substr(comma + 1))});
    }
    return out;
}

// Every segment of the shipped rails, plus curves with fractional points and sharp bends.
std::vector<std::array<rt::Point, 3>> ordinarySegments() {
    std::vector<std::array<rt::Point, 3>> segs = {
        {{{0, 0}, {50, 80}, {100, 0}}},
        {{{10.5, 20.25}, {33.7, -8.9}, {61.2, 44.4}}},
        {{{300, 300}, {300, 100}, {310, 300}}},
        {{{-40, 452}, {20, 458}, {228, 470}}},
        {{{5, 5}, {6, 9}, {8, 8}}},
        {{{600, 100}, {700, 400}, {100, 450}}},
    };
    pugi::xml_document doc;
    parseLevelFile(doc, Game_Xmldata().bytes(), "rail file");
    for (pugi::xpath_node rail : doc.select_nodes("//rail")) {
        auto b = pointsOf(rail.node().child("begin-points"));
        auto c = pointsOf(rail.node().child("control-points"));
        auto e = pointsOf(rail.node().child("end-points"));
        // The three lists run in parallel: entry i of each belongs to segment i.
        for (std::size_t i = 0; i < b.size(); ++i) segs.push_back({b[i], c[i], e[i]});
    }
    return segs;
}

TEST(Bezier2Test, OrdinarySegmentsFollowTheClosedFormAndNewtonBitForBit) {
    Bezier2 b;
    std::size_t compared = 0;
    for (const auto& seg : ordinarySegments()) {
        const unsigned n = b.init(seg[0], seg[1], seg[2], 1);
        // Must come before the reference is built, because its closed form yields no usable
        // numbers for a degenerate segment.
        ASSERT_FALSE(b.degenerate()) << seg[0].x << "," << seg[0].y << " " << seg[1].x << "," << seg[1].y
                                     << " " << seg[2].x << "," << seg[2].y;
        Reference ref(seg[0], seg[1], seg[2]);
        ASSERT_EQ(n, ref.n);
        ASSERT_EQ(b.length(), ref.T);
        for (unsigned k = 1; k <= n; ++k) {
            const PathEntry got = *b.getAnchorPoint(static_cast<int>(k));
            const PathEntry want = ref.sample(k);
            ASSERT_EQ(got.x, want.x) << "segment " << seg[0].x << "," << seg[0].y << " sample " << k;
            ASSERT_EQ(got.y, want.y);
            ASSERT_EQ(got.angle, want.angle);
            ++compared;
        }
    }
    // Guards against a comparison that passes because it saw little. The six segments written out
    // by hand come to under 2000 units, so the bulk has to come from the rail file.
    EXPECT_GT(compared, 30000u);
}

TEST(Bezier2Test, SamplesStartOneStepInAndEndOnTheEndPoint) {
    Bezier2 b;
    const unsigned n = b.init({0, 0}, {50, 80}, {100, 0}, 1);
    ASSERT_GT(n, 100u);
    const PathEntry first = *b.getAnchorPoint(1);
    // Compares a chord with a stretch of arc. Over a single step the bend is slight enough for the
    // two to agree within 1e-3.
    EXPECT_NEAR(std::hypot(first.x, first.y), b.length() / n, 1e-3);
    const PathEntry last = *b.getAnchorPoint(static_cast<int>(n));
    // At the last index the target is the full length, so Newton starts at t = 1 with nothing to
    // correct. That is why the end point can be compared exactly.
    EXPECT_EQ(last.x, 100);
    EXPECT_EQ(last.y, 0);
    // The end tangent is (100 - 50, 0 - 80) = (50, -80), about -58 degrees.
    EXPECT_NEAR(last.angle, -atan2(80, 50) * 180 / M_PI, 1e-9);  // leaving towards the end, upwards
    EXPECT_FALSE(b.getAnchorPoint(-1));
    EXPECT_FALSE(b.getAnchorPoint(static_cast<int>(n) + 1));
    // Index 0 is valid as well, so the accepted range is 0 to n, although the samples of a segment
    // are counted from 1.
    EXPECT_TRUE(b.getAnchorPoint(0));
}

TEST(Bezier2Test, DegenerateSegmentsGiveFiniteEntriesAboutOneUnitApart) {
    struct Case {
        const char* what;
        rt::Point p0, p1, p2;
        double length;  // expected arc length
        bool reverses;  // the curve runs out past its end and comes back
    };
    // With the control at 150 the curve is x = 300t - 200t*t. It turns at t = 0.75 on x = 112.5
    // and comes back to 100, so its length is 112.5 + 12.5 = 125. With the control at -50 it first
    // runs to -12.5 and back, which adds 2 * 12.5.
    const Case cases[] = {
        {"control at the midpoint", {0, 0}, {50, 0}, {100, 0}, 100, false},
        {"control at the midpoint, slanted", {10, 20}, {40, 60}, {70, 100}, 100, false},
        {"control on the begin point", {0, 0}, {0, 0}, {80, 60}, 100, false},
        {"control on the end point", {0, 0}, {80, 60}, {80, 60}, 100, false},
        {"control past the middle", {0, 0}, {75, 0}, {100, 0}, 100, false},
        {"control beyond the end", {0, 0}, {150, 0}, {100, 0}, 125, true},
        {"control behind the begin point", {0, 0}, {-50, 0}, {100, 0}, 100 + 2 * 12.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bezier2 b;
        const unsigned n = b.init(c.p0, c.p1, c.p2, 1);
        EXPECT_TRUE(b.degenerate());
        EXPECT_NEAR(b.length(), c.length, 1e-6);
        EXPECT_EQ(n, Bezier2::sampleCount(c.length, 1));
        rt::Point prev = c.p0;
        for (unsigned k = 1; k <= n; ++k) {
            const PathEntry e = *b.getAnchorPoint(static_cast<int>(k));
            ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.angle));
            const double step = std::hypot(e.x - prev.x, e.y - prev.y);
            // Where the curve turns back, two neighbours straddle the turning point.
            if (!c.reverses) {
                EXPECT_NEAR(step, b.length() / n, 1e-6) << "sample " << k;
            }
            // This limit holds through a turn as well, since a chord is never longer than the arc
            // it spans.
            EXPECT_LE(step, b.length() / n + 1e-6) << "sample " << k;
            prev = {e.x, e.y};
        }
        EXPECT_NEAR(prev.x, c.p2.x, 1e-6);
        EXPECT_NEAR(prev.y, c.p2.y, 1e-6);
    }
}

// Nearly on one line with the control point past an end: the curve turns back where its speed is
// lowest. The closed form still serves, and the samples must stay in step through the turn.
TEST(Bezier2Test, NearlyStraightSegmentsThatTurnBackKeepTheirSamplesInStep) {
    struct Case {
        rt::Point p0, p1, p2;
    };
    // The control lies one unit off the line, which is enough to keep the closed form usable while
    // the curve still doubles back or nearly stops.
    const Case cases[] = {{{0, 0}, {150, 1}, {100, 0}},
                          {{0, 0}, {-50, 1}, {100, 0}},
                          {{0, 0}, {1000, 1}, {100, 0}},
                          {{0, 0}, {100, 1}, {100, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1.x << "," << c.p1.y);
        Bezier2 b;
        const unsigned n = b.init(c.p0, c.p1, c.p2, 1);
        ASSERT_FALSE(b.degenerate());
        // A sample off its place lies further than one step from a neighbour; only where the curve
        // turns back do two neighbours come closer than a step.
        rt::Point prev = c.p0;
        double chords = 0;
        for (unsigned k = 1; k <= n; ++k) {
            const PathEntry e = *b.getAnchorPoint(static_cast<int>(k));
            ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.angle)) << k;
            const double step = std::hypot(e.x - prev.x, e.y - prev.y);
            ASSERT_LE(step, b.length() / n + 1e-6) << "sample " << k;
            chords += step;
            prev = {e.x, e.y};
        }
        // The limit on each step alone would accept samples that bunch up. The sum must therefore
        // come close to the arc length, with 2 units allowed for the pair that straddles the turn.
        EXPECT_GT(chords, b.length() - 2);
        EXPECT_NEAR(prev.x, c.p2.x, 1e-6);
        EXPECT_NEAR(prev.y, c.p2.y, 1e-6);
    }
}

TEST(Bezier2Test, ASegmentOfOnePointHasNoSamples) {
    Bezier2 b;
    EXPECT_EQ(b.init({5, 5}, {5, 5}, {5, 5}, 1), 0u);
    EXPECT_EQ(b.length(), 0);
    // With a count of 0, index 1 is already past the end, so the result is empty.
    EXPECT_FALSE(b.getAnchorPoint(1));
}

// Lying on one line does not by itself make a segment degenerate. Here ax = 40 and bx = 60, so the
// speed rises from 60 to 140 without a turn, and B = 9600 keeps the logarithm's argument well
// above zero.
TEST(Bezier2Test, AStraightSegmentWithTheControlBeforeTheMiddleKeepsTheClosedForm) {
    Bezier2 b;
    const unsigned n = b.init({0, 0}, {30, 0}, {100, 0}, 1);
    EXPECT_FALSE(b.degenerate());
    EXPECT_NEAR(b.length(), 100, 1e-9);
    EXPECT_EQ(n, 100u);
    for (unsigned k = 1; k <= n; ++k) EXPECT_NEAR(b.getAnchorPoint(static_cast<int>(k))->x, k, 1e-6);
}

TEST(Bezier2Test, RejectsAStepThatIsNotAboveZero) {
    Bezier2 b;
    // The sample count divides the length by the step, so a step of 0 has no count to give. The
    // exception also keeps it apart from a one-point segment, which validly returns 0.
    EXPECT_THROW(b.init({0, 0}, {1, 1}, {2, 0}, 0), rt::ArgumentError);
}

}  // namespace
}  // namespace game
