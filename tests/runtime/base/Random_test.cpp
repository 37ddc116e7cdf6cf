/*
 * Compares whole sequences of draws instead of known values: a seed must fix a stream, draws on
 * one stream must not disturb the other, and the values must spread evenly over [0, 1). The
 * streams keep their state between calls, so the tests seed a stream before reading from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/base/Random.hpp"

namespace {

std::vector<double> draws(int n, rt::RandomStream stream) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(rt::random(stream));
    return out;
}

TEST(Random, ASeedRepeatsItsStreamAndCosmeticDrawsLeaveGameplayAlone) {
    using S = rt::RandomStream;
    rt::seedRandom(42, S::Gameplay);
    const std::vector<double> first = draws(50, S::Gameplay);

    rt::seedRandom(42, S::Gameplay);
    rt::seedRandom(7, S::Cosmetic);
    std::vector<double> again;
    for (int i = 0; i < 50; ++i) {
        again.push_back(rt::random(S::Gameplay));
        (void)rt::random(S::Cosmetic);  // sparkles drawn in between
    }
    EXPECT_EQ(again, first);

    rt::seedRandom(43, S::Gameplay);
    EXPECT_NE(draws(50, S::Gameplay), first);

    rt::seedRandom(7, S::Cosmetic);
    const std::vector<double> cosmetic = draws(50, S::Cosmetic);
    rt::seedRandom(7, S::Gameplay);
    EXPECT_EQ(draws(50, S::Gameplay), cosmetic) << "the streams differ only by their seeds";
}

TEST(Random, DrawsLieInTheHalfOpenUnitIntervalAndSpreadOverIt) {
    rt::seedRandom(1);
    int buckets[10] = {};
    for (int i = 0; i < 10000; ++i) {
        double v = rt::random();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        // A draw of exactly 1.0 would index buckets[10], one past the end, so the ASSERT checks
        // have to stop the test before this line.
        ++buckets[static_cast<int>(v * 10)];
    }
    // 10000 draws over 10 buckets average 1000 with a standard deviation of about 30, so the
    // limits sit five deviations out.
    for (int b : buckets) {
        EXPECT_GT(b, 850);
        EXPECT_LT(b, 1150);
    }
}

}  // namespace
