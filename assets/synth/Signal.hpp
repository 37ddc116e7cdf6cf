#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace rt {
struct PcmSound;
}

namespace assets::synth {

/// Synthesised sound: mono samples at 44100 Hz, nominally within [-1, 1] (clipped only when turned into
/// a library sound).
using Signal = std::vector<float>;

inline constexpr int kSampleRate = 44100;

/// Samples in `seconds` (rounded to the nearest sample; never negative).
[[nodiscard]] std::size_t samplesIn(double seconds);
[[nodiscard]] double secondsOf(const Signal& signal);

/// Silence of the given length.
[[nodiscard]] Signal silence(double seconds);
/// Adds `source` times `gain` into `target` from `atSeconds` on, growing `target` as needed.
void mixInto(Signal& target, const Signal& source, double atSeconds = 0, double gain = 1);
/// `first` then `second`.
[[nodiscard]] Signal concat(Signal first, const Signal& second);
void scale(Signal& signal, double gain);
/// Scales so that the largest magnitude is `peak` (a silent signal stays silent).
void normalize(Signal& signal, double peak = 0.9);
[[nodiscard]] double peakOf(const Signal& signal);
/// Linear fades at the ends, against clicks.
void fadeEdges(Signal& signal, double inSeconds, double outSeconds);

/// Sounds this long and longer (the music, the jingles and the longest effect) are kept as 16-bit samples,
/// at half the memory of floats; the shorter effects, a few percent of the whole, stay floats.
inline constexpr double kLongSoundSeconds = 3.0;

/// The library's form: clipped to [-1, 1]; as 16-bit samples when it lasts `kLongSoundSeconds` or more.
[[nodiscard]] std::shared_ptr<const rt::PcmSound> toSound(const Signal& signal);

}  // namespace assets::synth
