/*
 * Renders one note from an Instrument's settings and defines the presets that fill those settings
 * in. play() makes noise or sums oscillators sample by sample, then applies the filters, the
 * envelope and the gain in that order. Nothing is kept between calls, so notes can be rendered in
 * any order with the same result.
 */
#include "assets/synth/Instrument.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "assets/synth/Filter.hpp"

namespace assets::synth {
namespace {

// Seeded by the pitch, so the same hit always sounds the same; any pitch gives a seed (a cast of a
// value past the type's range would be undefined).
std::uint32_t seedOf(double hz) {
    const double milli = std::fabs(hz) * 1000;
    // The final bit makes the seed odd and so never zero: 180 Hz gives 180000, then 180001.
    return static_cast<std::uint32_t>(std::isfinite(milli) ? std::fmod(milli, 4294967296.0) : 0) | 1u;
}

}  // namespace

Signal Instrument::play(double hz, double held) const {
    // A negative hold counts as zero here, leaving a buffer as long as the release, which the
    // envelope then silences.
    const double length = std::max(0.0, held) + envelope.release;
    Signal out;
    if (source == Source::Noise) {
        out = noise(length, NoiseColor::White, seedOf(hz));
    } else {
        out.resize(samplesIn(length));
        // Cents to a frequency ratio: 9 cents give about 1.0052, so a 440 Hz twin drifts against
        // the first by about 2.3 cycles a second.
        const double twin = std::pow(2.0, detuneCents / 1200.0);
        double phase = 0, phaseTwin = 0, phaseOctave = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double semitones = 0;
            if (pitchDrop != 0 && pitchDropSeconds > 0)
                semitones += pitchDrop * std::exp(-t / pitchDropSeconds);
            if (vibratoCents != 0) {
                semitones += vibratoCents / 100.0 * std::sin(2 * std::numbers::pi * vibratoHz * t);
            }
            // The bend is worked out in semitones and turned into a ratio: the kick's 24 at 50 Hz
            // start it at 200 Hz, and after 0.03 s it is near 83 Hz.
            const double f = hz * std::pow(2.0, semitones / 12.0);
            const double step = f / kSampleRate;
            double v = waveSample(wave, phase, step);
            if (detuneCents != 0) v = 0.5 * (v + waveSample(wave, phaseTwin, step * twin));
            // Added on top rather than averaged like the twin, so the bell can reach 1.35 before
            // its gain.
            if (octaveMix != 0) v += octaveMix * std::sin(2 * std::numbers::pi * phaseOctave);
            out[i] = static_cast<float>(v);
            // Phases are accumulated instead of computed from f * t, so a changing pitch bends the
            // wave without jumps.
            phase += step;
            phaseTwin += step * twin;
            phaseOctave += 2 * step;
        }
    }
    if (highPassHz > 0) highPass(out, highPassHz);
    if (lowPassHz > 0) lowPass(out, lowPassHz);
    applyEnvelope(out, envelope, held);
    scale(out, gain);
    return out;
}

Instrument Instrument::lead() {
    Instrument i;
    i.wave = Wave::Square;
    i.vibratoHz = 5.5;
    i.vibratoCents = 12;
    i.lowPassHz = 5000;
    i.envelope = {0.01, 0.08, 0.6, 0.08};
    i.gain = 0.3;
    return i;
}

Instrument Instrument::bass() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.lowPassHz = 1200;
    i.envelope = {0.005, 0.1, 0.8, 0.05};
    i.gain = 0.5;
    return i;
}

Instrument Instrument::bell() {
    Instrument i;
    i.wave = Wave::Sine;
    i.octaveMix = 0.35;
    // With sustain 0 the tone is silent once attack and decay have passed, 0.602 s here; the
    // release matters only for shorter notes.
    i.envelope = {0.002, 0.6, 0.0, 0.4};
    i.gain = 0.4;
    return i;
}

Instrument Instrument::pluck() {
    Instrument i;
    i.wave = Wave::Saw;
    i.lowPassHz = 2500;
    i.envelope = {0.002, 0.25, 0.0, 0.1};
    i.gain = 0.4;
    return i;
}

Instrument Instrument::pad() {
    Instrument i;
    i.wave = Wave::Saw;
    i.detuneCents = 9;
    i.lowPassHz = 1800;
    i.envelope = {0.3, 0.4, 0.7, 0.6};
    i.gain = 0.25;
    return i;
}

Instrument Instrument::kick() {
    Instrument i;
    i.wave = Wave::Sine;
    i.pitchDrop = 24;
    i.pitchDropSeconds = 0.03;
    i.envelope = {0.001, 0.22, 0.0, 0.05};
    i.gain = 0.8;
    i.hitHz = 50;
    return i;
}

Instrument Instrument::snare() {
    Instrument i;
    i.source = Source::Noise;
    i.highPassHz = 1200;
    i.envelope = {0.001, 0.14, 0.0, 0.04};
    i.gain = 0.45;
    // For a noise source the pitch does nothing but choose the seed, so changing this alters the
    // noise pattern, not its colour.
    i.hitHz = 180;
    return i;
}

Instrument Instrument::hat() {
    Instrument i;
    i.source = Source::Noise;
    i.highPassHz = 7000;
    i.envelope = {0.001, 0.04, 0.0, 0.02};
    i.gain = 0.3;
    i.hitHz = 400;
    return i;
}

}  // namespace assets::synth
