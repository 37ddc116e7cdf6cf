#pragma once

namespace rt {

/// How a tween's progress maps to the share of the change applied.
enum class Ease { Linear, SineIn, SineOut, SineInOut };

/// The eased share for progress `t` in [0, 1]; exactly 0 at 0 and 1 at 1.
[[nodiscard]] double applyEase(Ease ease, double t);

}  // namespace rt
