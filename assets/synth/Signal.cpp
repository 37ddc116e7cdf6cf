/*
 * Turns lengths in seconds into sample counts through one shared rounding, edits buffers as plain
 * floats without limiting them, and clips only in the final conversion. A mix may therefore pass 1
 * between steps and still be scaled back undistorted before it is converted.
 */
#include "assets/synth/Signal.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/sound/PcmSound.hpp"

namespace assets::synth {

std::size_t samplesIn(double seconds) {
    // Negated so that NaN also gives 0; a negative count would wrap to a huge size.
    if (!(seconds > 0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double secondsOf(const Signal& signal) {
    return static_cast<double>(signal.size()) / kSampleRate;
}

Signal silence(double seconds) {
    return Signal(samplesIn(seconds), 0.0f);
}

void mixInto(Signal& target, const Signal& source, double atSeconds, double gain) {
    const std::size_t at = samplesIn(atSeconds);
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += static_cast<float>(source[i] * gain);
}

Signal concat(Signal first, const Signal& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void scale(Signal& signal, double gain) {
    for (float& s : signal) s = static_cast<float>(s * gain);
}

double peakOf(const Signal& signal) {
    double peak = 0;
    for (float s : signal) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void normalize(Signal& signal, double peak) {
    const double current = peakOf(signal);
    if (current > 0) scale(signal, peak / current);
}

void fadeEdges(Signal& signal, double inSeconds, double outSeconds) {
    const std::size_t n = signal.size();
    const std::size_t fadeIn = std::min(n, samplesIn(inSeconds));
    const std::size_t fadeOut = std::min(n, samplesIn(outSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // Counts back from the end, so the last sample becomes exactly 0: a fade of 4 samples ends
    // with gains 0.75, 0.5, 0.25, 0. Where both fades overlap, their gains multiply.
    for (std::size_t i = 0; i < fadeOut; ++i) {
        signal[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

std::shared_ptr<const rt::PcmSound> toSound(const Signal& signal) {
    auto sound = std::make_shared<rt::PcmSound>();
    // Clamping alone would let NaN through, as its comparisons are false; infinities also become
    // 0, not full scale.
    auto sample = [](float s) { return std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f); };
    // The limit is 3.0 * 44100 = 132300 samples; only one of the two vectors is filled.
    if (signal.size() >= samplesIn(kLongSoundSeconds)) {
        sound->samples16.reserve(signal.size());
        for (float s : signal) sound->samples16.push_back(rt::PcmSound::to16Bit(sample(s)));
    } else {
        sound->samples.reserve(signal.size());
        for (float s : signal) sound->samples.push_back(sample(s));
    }
    return sound;
}

}  // namespace assets::synth
