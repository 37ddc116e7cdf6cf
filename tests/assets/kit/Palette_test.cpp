#include "assets/kit/Palette.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace assets::kit {
namespace {

TEST(PaletteTest, MixMovesEachChannelAndStaysWithinItsEnds) {
    struct Case {
        Rgb a, b;
        double t;
        Rgb expected;
    };
    // Channels are rounded to the nearest whole number: a quarter of the way from 0xFF0000 to
    // 0x0000FF, red is 191.25, so 0xBF, and blue 63.75, so 0x40. A t outside 0..1 gives the nearer
    // end.
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 0.5, 0x808080}, {0xFF0000, 0x0000FF, 0.25, 0xBF0040},
        {0x123456, 0xABCDEF, 0, 0x123456},   {0x123456, 0xABCDEF, 1, 0xABCDEF},
        {0x102030, 0xF0F0F0, -1, 0x102030},  {0x102030, 0xF0F0F0, 2, 0xF0F0F0},
    };
    for (const auto& c : cases) EXPECT_EQ(mix(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b;
}

TEST(PaletteTest, GatesFiveToEightWearTheThemesOfOneToFour) {
    const char* expected[] = {"meadow", "lagoon", "autumn ruin", "night garden"};
    for (int gate = 1; gate <= 8; ++gate)
        EXPECT_EQ(themeOfGate(gate).name, expected[(gate - 1) % 4]) << "gate " << gate;
}

// Brightness as the eye weighs it, 0..255.
double luma(Rgb c) {
    return 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
}

TEST(PaletteTest, BallColoursAreInColourIndexOrderAndKeepApart) {
    const char* names[] = {"Red", "Yellow", "Blue", "Green", "Purple", "White", "Orange"};
    const auto& balls = ballColours();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(balls[i].name, names[i]);
        EXPECT_GT(luma(balls[i].light), luma(balls[i].base)) << names[i] << ": the lit side is lighter";
        EXPECT_LT(luma(balls[i].shade), luma(balls[i].base)) << names[i] << ": the rim is darker";
    }
    // Two colours close in brightness must differ clearly in their channels, or players mix them up.
    for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j) {
            double channels = 0;
            for (int s : {16, 8, 0})
                channels +=
                    std::abs(double((balls[i].base >> s) & 0xFF) - double((balls[j].base >> s) & 0xFF));
            // Brightness counts double: a pair whose channels differ by 120 in total passes only
            // if their luma differs by more than 15.
            EXPECT_GT(channels + 2 * std::abs(luma(balls[i].base) - luma(balls[j].base)), 150)
                << names[i] << " and " << names[j];
        }
}

// CIELAB (D65) of a colour, after a colour-vision simulation in linear light when `simulate` is given.
struct Lab {
    double L, a, b;
};
using Matrix = std::array<std::array<double, 3>, 3>;
Lab labOf(Rgb c, const Matrix* simulate = nullptr) {
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    std::array<double, 3> rgb = {linear((c >> 16) & 0xFF), linear((c >> 8) & 0xFF), linear(c & 0xFF)};
    if (simulate) {
        std::array<double, 3> out{};
        for (int i = 0; i < 3; ++i)
            out[i] = std::clamp(
                (*simulate)[i][0] * rgb[0] + (*simulate)[i][1] * rgb[1] + (*simulate)[i][2] * rgb[2], 0.0,
                1.0);
        rgb = out;
    }
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double distance(const Lab& p, const Lab& q) {
    return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b);
}

// Every pair of ball colours differs in lightness, and stays apart (CIE76 difference in CIELAB) for
// players with protanopia or deuteranopia, simulated at full severity with the matrices of Machado,
// Oliveira and Fernandes (2009). Least figures of the shipped palette: lightness 9.5 (blue and green),
// protanopia 21.3 (green and orange), deuteranopia 16.2 (yellow and orange).
TEST(PaletteTest, BallColoursDifferInLightnessAndForRedGreenColourBlindPlayers) {
    static const Matrix protanopia = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia = {
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    struct Sight {
        const char* name;
        const Matrix* simulate;
        double least;  // the least difference a pair must keep
    };
    const Sight sights[] = {{"protanopia", &protanopia, 20}, {"deuteranopia", &deuteranopia, 15}};
    const auto& balls = ballColours();
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            const std::string pair = std::string(balls[i].name) + " and " + std::string(balls[j].name);
            EXPECT_GE(std::abs(labOf(balls[i].base).L - labOf(balls[j].base).L), 9) << pair << ": lightness";
            for (const auto& sight : sights)
                EXPECT_GE(
                    distance(labOf(balls[i].base, sight.simulate), labOf(balls[j].base, sight.simulate)),
                    sight.least)
                    << pair << " under " << sight.name;
        }
}

}  // namespace
}  // namespace assets::kit
