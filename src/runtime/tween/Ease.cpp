/*
 * Turns linear progress into an eased share. Progress outside (0, 1) returns early, so both ends
 * are free of cosine rounding; SineInOut at 0.25 gives about 0.146.
 */
#include "runtime/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace rt {

double applyEase(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double pi = std::numbers::pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1 - std::cos(t * pi / 2);
        case Ease::SineOut:
            return std::sin(t * pi / 2);
        case Ease::SineInOut:
            return -0.5 * (std::cos(pi * t) - 1);
    }
    return t;
}

}  // namespace rt
