#pragma once

#include <functional>
#include <optional>

#include "runtime/tween/Ease.hpp"

namespace rt {

/// What a tween animates and how. Each property that is set takes part; a tween with none is a timed
/// delay. Read as targets by `to`, start values by `from` and amounts by `by`. `frame` drives a clip's
/// playhead (rounded, halves up, and held within the clip's frames); on other objects it is ignored.
///
/// Written with designated initialisers: `{.x = 300, .rotation = 0, .ease = Ease::SineInOut}`.
struct TweenVars {
    std::optional<double> x = std::nullopt;
    std::optional<double> y = std::nullopt;
    std::optional<double> rotation = std::nullopt;
    std::optional<double> alpha = std::nullopt;
    std::optional<double> scaleX = std::nullopt;
    std::optional<double> scaleY = std::nullopt;
    std::optional<double> frame = std::nullopt;
    Ease ease = Ease::Linear;
    double delay = 0;  ///< seconds before the tween starts
    std::function<void()> onComplete = nullptr;
};

}  // namespace rt
