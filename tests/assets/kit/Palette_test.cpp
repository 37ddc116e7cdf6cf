/*
 * Pins down the colour arithmetic and the colour tables that the drawings rely on. Mixing is
 * checked against exact results, gate themes by name, and the ball colours by rules on brightness
 * and channel distance, so a shade may be adjusted while the balls stay easy to tell apart.
 */
#include "assets/kit/Palette.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace assets::kit
