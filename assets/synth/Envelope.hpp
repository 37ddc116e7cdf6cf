#pragma once

#include "assets/synth/Signal.hpp"

namespace assets::synth {

/// Attack, decay, sustain, release: the loudness of a note over time. Times in seconds; `sustain` is a
/// level from 0 to 1. A note held for `held` seconds rises over `attack`, falls over `decay` to
/// `sustain`, stays there, and when released falls to silence over `release`, from whatever level it
/// had reached (a short note releases before its decay ends).
struct Adsr {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.08;

    /// The gain at `t` seconds after the start of a note held for `held` seconds.
    [[nodiscard]] double gainAt(double t, double held) const;
};

/// Multiplies `signal` by the envelope of a note held for `held` seconds; the signal should last at least
/// `held + release` (what is beyond is silenced).
void applyEnvelope(Signal& signal, const Adsr& envelope, double held);

}  // namespace assets::synth
