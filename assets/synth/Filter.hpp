#pragma once

#include "assets/synth/Signal.hpp"

namespace assets::synth {

/// One-pole filters (6 dB an octave): enough to soften a tone or colour noise into drums and wind.
void lowPass(Signal& signal, double cutoffHz);
void highPass(Signal& signal, double cutoffHz);

}  // namespace assets::synth
