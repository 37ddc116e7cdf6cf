/*
 * Generates raw mono waveforms by stepping a phase, counted in cycles, once per sample. A steady
 * tone is a sweep whose two frequencies are equal, so both share one loop, which asks waveSample
 * for each value and then advances the phase by the frequency over the sample rate. Noise takes a
 * separate path: a seeded integer generator feeds an optional colouring filter, and the result is
 * clamped before scaling.
 */
#include "assets/synth/Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Smooths the jump of a naive square or saw over one sample on each side of a step.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        // With dt = 0.1, t = 0 gives -1 and t = 0.05 gives -0.25; on the other side of the wrap, t
        // = 0.95 gives +0.25.
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

double waveSample(Wave wave, double phase, double step) {
    const double t = phase - std::floor(phase);
    const double dt = std::fabs(step);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * t);
        case Wave::Square: {
            double v = t < 0.5 ? 1.0 : -1.0;
            v += polyBlep(t, dt);
            // The square falls at half a cycle, so the phase is shifted to bring that edge to 0,
            // and the correction is subtracted because the step goes down.
            double t2 = t + 0.5;
            t2 -= std::floor(t2);
            v -= polyBlep(t2, dt);
            return v;
        }
        case Wave::Triangle:
            return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
        case Wave::Saw:
            return 2 * t - 1 - polyBlep(t, dt);
    }
    return 0;
}

Signal tone(Wave wave, double hz, double seconds, double amplitude) {
    return sweep(wave, hz, hz, seconds, Curve::Linear, amplitude);
}

Signal sweep(Wave wave, double fromHz, double toHz, double seconds, Curve curve, double amplitude) {
    Signal out(samplesIn(seconds));
    const double n = static_cast<double>(out.size());
    const bool exponential = curve == Curve::Exponential && fromHz > 0 && toHz > 0;
    double phase = wave == Wave::Triangle ? 0.25 : 0.0;  // every wave starts at 0
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Dividing by n - 1 makes the last sample land exactly on toHz; a single sample stays at
        // fromHz.
        const double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        // Halfway from 200 to 800 Hz is 400 exponentially and 500 linearly.
        const double hz = exponential ? fromHz * std::pow(toHz / fromHz, u) : fromHz + (toHz - fromHz) * u;
        const double step = hz / kSampleRate;
        out[i] = static_cast<float>(amplitude * waveSample(wave, phase, step));
        phase += step;
    }
    return out;
}

Signal noise(double seconds, NoiseColor color, std::uint32_t seed, double amplitude) {
    Signal out(samplesIn(seconds));
    // Xorshift never leaves a zero state, so seed 0 is swapped for a nonzero constant.
    std::uint32_t state = seed != 0 ? seed : 0x9e3779b9u;
    auto white = [&state] {
        // xorshift32: small, fast and the same everywhere.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    };
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (float& s : out) {
        const double w = white();
        double v = w;
        if (color == NoiseColor::Pink) {
            // Paul Kellet's economy filter: about -3 dB an octave.
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            v = (b0 + b1 + b2 + w * 0.1848) * 0.125;
        } else if (color == NoiseColor::Brown) {
            brown = (brown + 0.02 * w) / 1.02;
            v = brown * 3.0;
        }
        // The coloured filters peak now and then a little past 1.
        s = static_cast<float>(amplitude * std::clamp(v, -1.0, 1.0));
    }
    return out;
}

}  // namespace assets::synth
