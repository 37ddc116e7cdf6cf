#pragma once

#include <cstdint>

#include "assets/synth/Signal.hpp"

namespace assets::synth {

enum class Wave { Sine, Square, Triangle, Saw };
enum class Curve { Linear, Exponential };
enum class NoiseColor { White, Pink, Brown };

/// A steady tone. Square and saw are band-limited (no harsh aliasing at high pitches). Starts at phase 0.
[[nodiscard]] Signal tone(Wave wave, double hz, double seconds, double amplitude = 1);

/// A tone gliding from `fromHz` to `toHz` over `seconds` without phase jumps; exponential glides move
/// evenly in pitch, linear ones evenly in frequency.
[[nodiscard]] Signal sweep(Wave wave, double fromHz, double toHz, double seconds,
                           Curve curve = Curve::Exponential, double amplitude = 1);

/// Noise from a seeded generator: the same seed gives the same samples. Pink and brown fall off towards
/// the highs (softer hiss, rumble).
[[nodiscard]] Signal noise(double seconds, NoiseColor color = NoiseColor::White, std::uint32_t seed = 1,
                           double amplitude = 1);

/// One sample of `wave` at phase `phase` (cycles, any real) with `step` cycles per sample, for building
/// instruments.
[[nodiscard]] double waveSample(Wave wave, double phase, double step);

}  // namespace assets::synth
