/*
 * Blends packed colours and serves the fixed ball and theme tables, each built on first call and
 * then shared by reference.
 */
#include "assets/kit/Palette.hpp"

#include <algorithm>
#include <cmath>

namespace assets::kit {

Rgb mix(Rgb a, Rgb b, double t) {
    // Outside 0 to 1 a channel could leave 0-255 and spill into its neighbour's bits.
    t = std::clamp(t, 0.0, 1.0);
    Rgb out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Rounds to nearest: 0x00 towards 0xFF at 0.5 is 127.5, which becomes 0x80.
        out |= static_cast<Rgb>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

const std::array<BallColour, 7>& ballColours() {
    static const std::array<BallColour, 7> colours = {{
        {"Red", 0xB71C1C, 0xF07070, 0x640A0A},
        {"Yellow", 0xFDD835, 0xFFF59D, 0xC17900},
        {"Blue", 0x1976D2, 0x7DBDF8, 0x0A327A},
        {"Green", 0x43A047, 0xA5E89A, 0x15561B},
        {"Purple", 0x6A1B9A, 0xC07FE0, 0x36094F},
        {"White", 0xF5F7F8, 0xFFFFFF, 0x8797A3},
        {"Orange", 0xFB8C00, 0xFFC870, 0xA84300},
    }};
    return colours;
}

const Theme& theme(ThemeId id) {
    static const Theme themes[] = {
        {"meadow", 0x9CCC65, 0x558B2F, 0x33691E, 0xC8B48A, 0x7A6442, 0xF3E6C4, false, 0xFFB74D, 0xB0A290},
        {"lagoon", 0xF3DFA6, 0xD9BC7A, 0x26C6DA, 0xE8D3A0, 0x9C8152, 0xFFF6DC, false, 0x00ACC1, 0xBCAAA4},
        {"autumn ruin", 0xD7A65B, 0x8D5524, 0xBF5B2C, 0xA1887F, 0x5D4037, 0xE6C9A8, false, 0xE65100,
         0x9E7B65},
        {"night garden", 0x283593, 0x120F3D, 0xB39DDB, 0x2C2456, 0x0D0A24, 0x80DEEA, true, 0xCE93D8,
         0x5C6BC0},
    };
    // The enum's value picks the row, so the table must keep ThemeId's order.
    return themes[static_cast<int>(id)];
}

const Theme& themeOfGate(int gate) {
    // Gates below 1 count as gate 1; gate 6 gives 5 % 4 = 1, the lagoon.
    const int index = ((std::max(gate, 1) - 1) % 4 + 4) % 4;
    return theme(static_cast<ThemeId>(index));
}

}  // namespace assets::kit
