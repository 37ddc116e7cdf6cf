#include "assets/synth/Loop.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::synth {

Signal makeSeamless(const Signal& signal, double crossfadeSeconds) {
    const std::size_t n = signal.size();
    const std::size_t fade = std::min(samplesIn(crossfadeSeconds), n / 2);
    if (fade == 0) return signal;
    // The head fades from the original's tail into its own start, so the last sample kept,
    // in[n - fade - 1], runs on into out[0], which is mostly in[n - fade].
    Signal out(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(n - fade));
    for (std::size_t i = 0; i < fade; ++i) {
        const double u = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = std::sin(u * std::numbers::pi / 2);
        const double outGain = std::cos(u * std::numbers::pi / 2);
        out[i] = static_cast<float>(signal[i] * in + signal[n - fade + i] * outGain);
    }
    return out;
}

}  // namespace assets::synth
