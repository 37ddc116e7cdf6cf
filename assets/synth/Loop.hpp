#pragma once

#include "assets/synth/Signal.hpp"

namespace assets::synth {

/// Makes any sound loop without a click: its last `crossfadeSeconds` are blended into its beginning
/// (equal-power), and the result is that much shorter. The end of the result runs straight into its
/// beginning as the original ran on. A crossfade longer than half the sound is cut to half.
[[nodiscard]] Signal makeSeamless(const Signal& signal, double crossfadeSeconds);

}  // namespace assets::synth
