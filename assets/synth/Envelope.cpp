/*
 * Computes a note's gain in straight-line segments and multiplies it into a signal, with the
 * release starting from the level the held part had reached.
 */
#include "assets/synth/Envelope.hpp"

#include <algorithm>

namespace assets::synth {
namespace {

double heldGain(const Adsr& e, double t) {
    if (t < 0) return 0;
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    // Zero-length stages fail their strict comparison, so neither division sees a zero.
    if (t < e.decay) return 1 - (1 - e.sustain) * (t / e.decay);
    return e.sustain;
}

}  // namespace

double Adsr::gainAt(double t, double held) const {
    if (t < 0) return 0;
    if (t <= held) return heldGain(*this, t);
    // With the default envelope held 0.03 s, this is 1 - 0.3 * (0.025 / 0.05) = 0.85.
    const double fromLevel = heldGain(*this, held);
    const double into = t - held;
    if (release <= 0 || into >= release) return 0;
    return fromLevel * (1 - into / release);
}

void applyEnvelope(Signal& signal, const Adsr& envelope, double held) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] =
            static_cast<float>(signal[i] * envelope.gainAt(static_cast<double>(i) / kSampleRate, held));
    }
}

}  // namespace assets::synth
