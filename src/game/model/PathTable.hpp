#pragma once

#include <vector>

namespace game {

/// One entry of a rail's path table: a playfield point and the direction of travel there, in degrees
/// from -180 to 180 (0 along +x, 90 along +y, that is downwards).
struct PathEntry {
    double x = 0;
    double y = 0;
    double angle = 0;
    [[nodiscard]] bool operator==(const PathEntry&) const = default;
};

/// A rail's samples about one unit of arc apart; the index is the rail position.
using PathTable = std::vector<PathEntry>;

}  // namespace game
