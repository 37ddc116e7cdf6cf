#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "assets/synth/Synth.hpp"

/// What the game's sounds add to the synthesiser: a resonant filter, a room, sample-by-sample envelopes
/// and a cheap sine for the many voices of the music, and the steps that finish loops and levels.
namespace assets::sound {

using synth::Signal;
inline constexpr double kRate = synth::kSampleRate;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

namespace detail {
inline constexpr std::size_t kSineSize = 4096;
[[nodiscard]] const float* sineTable();
}  // namespace detail

/// A sine of a phase in turns, from a table (linear interpolation): far cheaper than std::sin and as
/// clean at audio rates.
[[nodiscard]] inline double sine(double phase) {
    const float* table = detail::sineTable();
    double x = (phase - std::floor(phase)) * static_cast<double>(detail::kSineSize);
    const auto i = static_cast<std::size_t>(x);
    x -= static_cast<double>(i);
    return table[i] + (table[i + 1] - table[i]) * x;
}

/// An exponential fall with time constant `tau` seconds, stepped once a sample.
class Decay {
  public:
    explicit Decay(double tau, double start = 1.0) : value_(start), factor_(std::exp(-1.0 / (tau * kRate))) {}
    double next() {
        const double v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    double value_;
    double factor_;
};

/// Attack, exponential decay towards the sustain level while held, exponential release after.
struct Envelope {
    double attack = 0.005;  ///< seconds to full level
    double decay = 0.2;     ///< time constant of the fall towards `sustain`
    double sustain = 0.0;   ///< level while held
    double release = 0.08;  ///< time constant after the note ends

    /// How long a note held for `hold` seconds keeps sounding (its release down to -40 dB).
    [[nodiscard]] double length(double hold) const { return hold + 4.6 * release; }
};

/// Steps an envelope sample by sample for a note held `hold` seconds.
class EnvelopeRun {
  public:
    EnvelopeRun(const Envelope& e, double hold);
    double next();

  private:
    Envelope e_;
    std::size_t attackSamples_, holdSamples_, i_ = 0;
    double fall_ = 1.0, fallFactor_, releaseFactor_, level_ = 0;
};

/// A state-variable filter (trapezoidal); one call per sample gives all three outputs.
class Svf {
  public:
    void set(double cutoffHz, double q);
    struct Out {
        double low, band, high;
    };
    Out process(double in);

  private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

/// A small mono room (parallel damped combs into series all-passes) run over a whole buffer: adds the
/// room's sound at `wet` to the dry signal, or gives only the room's sound when `wet` is negative.
void reverb(Signal& buffer, double wet, double roomSize = 0.82, double damping = 0.25);

/// Folds everything past `length` back onto the start, so a loop's tails ring on into its next pass.
void foldLoop(Signal& buffer, std::size_t length);
/// Turns a loop round so that it starts at the quietest crossing of zero within `reach` samples of
/// `around` (the end then meets the start on a sample as quiet), so it can start and end without a click.
void startNearZero(Signal& loop, std::size_t around, std::size_t reach);
/// A gentle limiter: `tanh` above the knee, leaving quieter samples untouched.
void softClip(Signal& buffer, double knee = 0.8);

}  // namespace assets::sound
