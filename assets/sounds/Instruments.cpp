/*
 * Synthesises single pitched notes and drum hits, each into a buffer of its own. An instrument
 * sets up its envelopes, decays, oscillator phases and filters as locals, then passes voice() a
 * lambda that works out one sample from them. The lambdas advance that captured state on each
 * call, so samples have to be computed once each and in order. Noise comes from seeds that are
 * fixed or derived from the pitch, and calls share no mutable state here. Arrangement::play
 * depends on both: it renders a repeated note once and runs several notes on different threads.
 */
#include "assets/sounds/Instruments.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets::sound::instrument {

namespace {

/// Runs `sample(t, i)` for every sample of a note that sounds for `seconds`, fading the last few
/// milliseconds so a note cut at its quiet end never clicks.
template <typename F>
Signal voice(double seconds, F sample) {
    Signal out(synth::samplesIn(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample(i / kRate, i));
    // The zero leaves the start unfaded, so each instrument has to shape its own attack.
    synth::fadeEdges(out, 0.0, 0.006);
    return out;
}

/// The synthesiser's seeded white noise, read one sample at a time.
class Noise {
  public:
    Noise(std::uint32_t seed, double seconds)
        : tape_(synth::noise(seconds, synth::NoiseColor::White, seed)) {}
    // Reading past the end of the tape gives silence, so a tape may be shorter than the note when
    // only its attack needs noise.
    double white() { return next_ < tape_.size() ? tape_[next_++] : 0.0; }

  private:
    Signal tape_;
    std::size_t next_ = 0;
};

/// A phase accumulator that follows a changing frequency.
struct Phase {
    double value = 0;
    double step = 0;
    // Phase is counted in cycles and wrapped to 0..1, so it keeps its precision on long notes. The
    // step is kept because the saw and square voices also pass it to waveSample.
    double advance(double hz) {
        step = hz / kRate;
        value += step;
        value -= std::floor(value);
        return value;
    }
};

/// Pitch factor of a vibrato that starts after `delay` and swells in over 0.3 s.
class Vibrato {
  public:
    Vibrato(double delay, double rateHz, double semitones)
        : delay_(delay), rate_(rateHz), depth_(semitones) {}
    // Call this once per sample, since each call past the delay moves the oscillator on. The
    // oscillator stands still until then, so the vibrato starts near zero and the pitch does not
    // jump.
    double factor(double t) {
        if (t < delay_) return 1.0;
        // With a delay of 0.22 and a depth of 0.12 semitones, t = 0.37 gives half depth, 0.06.
        const double depth = depth_ * std::min(1.0, (t - delay_) / 0.3);
        return 1.0 + depth * 0.0578 * sine(lfo_.advance(rate_));  // 2^(d/12) - 1 for small d
    }

  private:
    double delay_, rate_, depth_;
    Phase lfo_;
};

}  // namespace

Signal bell(double hz, double hold, double velocity) {
    // Frequency modulation of the carrier by a sine at 3.5 times its pitch, written out as the sum of its
    // partials (the carrier plus and minus whole multiples of the modulator, each weighed by a Bessel
    // function of the index), so that partials above the hearing range are left out instead of folding
    // back into it as the plain form's would on high notes.
    constexpr double kHighestHz = 18000;
    constexpr int kSidebands = 8;  // the index never passes 2.8, where the ninth is below -90 dB
    // The Bessel weights are costly and the index moves slowly, so they are worked out once per 16
    // samples and held in between.
    constexpr std::size_t kBlock = 16;
    EnvelopeRun env({0.002, 0.9, 0.0, 0.4}, hold);
    Decay index(0.25, 0.6 + 2.2 * velocity);
    Decay shimmerLevel(0.3, 0.18);
    const double modHz = hz * 3.5;
    struct Partial {
        int k;
        double phase, step, weight;
    };
    std::vector<Partial> partials;
    for (int k = -kSidebands; k <= kSidebands; ++k) {
        const double f = hz + k * modHz;
        // At 1000 Hz the modulator is 3500 Hz and k runs from -5 (-16500 Hz) to 4 (15000 Hz). A
        // negative frequency is kept with its sign: its phase runs backwards, which gives the
        // partial the polarity the sum needs.
        if (std::abs(f) < kHighestHz) partials.push_back({k, 0.0, f / kRate, 0.0});
    }
    Phase upper;
    double beta = 0;
    return voice(hold + 1.9, [&](double, std::size_t i) {
        // The index decays on every sample even though it is used only at block starts; moving
        // this into the branch would make it fall 16 times too slowly.
        const double nextBeta = index.next();
        // Sample 0 starts a block, so the zero weights given at construction are replaced before
        // they are used.
        if (i % kBlock == 0) {
            beta = nextBeta;
            for (Partial& p : partials) {
                // The library function takes no negative order, so the sign for negative k is put
                // back on the next line. An odd negative k leaves a remainder of -1, hence the
                // test against zero.
                const double j = std::cyl_bessel_j(std::abs(p.k), beta);
                p.weight = (p.k < 0 && p.k % 2 != 0) ? -j : j;  // J(-k) = (-1)^k J(k)
            }
        }
        double c = 0;
        for (Partial& p : partials) {
            p.phase += p.step;
            c += p.weight * sine(p.phase);
        }
        const double shimmer = shimmerLevel.next() * sine(upper.advance(hz * 2.76));
        return velocity * env.next() * (c + shimmer) * 0.5;
    });
}

// The hold is ignored, as a struck bar rings for a time set by its pitch alone.
Signal marimba(double hz, double, double velocity) {
    // 440 Hz gives 0.624, a note of about 2.9 s; from 1450 Hz upwards the ring stays at 0.22.
    const double ring = std::clamp(0.8 - hz / 2500.0, 0.22, 0.8);
    Decay body(ring), knock(0.07, 0.35 * velocity), tick(0.02, 0.12 * velocity);
    Phase f1, f4, f10;
    // Seeding from the pitch gives each note its own click, yet the same one every time that note
    // is rendered.
    Noise click(static_cast<std::uint32_t>(hz * 100), 0.01);
    return voice(ring * 4.6, [&](double t, std::size_t i) {
        const double attack = std::min(1.0, t / 0.0015);
        double v = sine(f1.advance(hz)) * body.next();
        v += knock.next() * sine(f4.advance(hz * 3.93));
        v += tick.next() * sine(f10.advance(hz * 9.8));
        if (i < 80) v += 0.15 * click.white() * (1.0 - i / 80.0);
        return 0.55 * velocity * attack * v;
    });
}

Signal keys(double hz, double hold, double velocity) {
    const Envelope shape{0.003, 0.9, 0.35, 0.16};
    EnvelopeRun env(shape, hold);
    Decay index(0.45, 0.4 + 1.3 * velocity), ding(0.03, 0.12 * velocity);
    Phase carrier, modulator, tine;
    return voice(shape.length(hold), [&](double, std::size_t) {
        // The modulator runs at the carrier's own pitch, so the partials stay harmonic. The index
        // is in radians and phases are in cycles, hence the division: at full velocity it starts
        // at 1.7, or about 0.27 of a cycle.
        const double c = sine(carrier.advance(hz) + index.next() * sine(modulator.advance(hz)) / kTwoPi);
        return 0.45 * velocity * env.next() * (c + ding.next() * sine(tine.advance(hz * 7.0)));
    });
}

Signal pluckLead(double hz, double hold, double velocity) {
    const Envelope shape{0.004, 0.35, 0.55, 0.09};
    EnvelopeRun env(shape, hold);
    // At full velocity the cutoff falls from about 4100 Hz to 900; at half velocity it starts near
    // 2800, so soft notes are duller.
    Decay sweep(0.12, 2600 * velocity + 600);
    Vibrato vib(0.22, 5.2, 0.12);
    Svf filter;
    Phase osc, sub;
    return voice(shape.length(hold), [&](double t, std::size_t i) {
        const double f = hz * vib.factor(t);
        const double cutoff = 900 + sweep.next();
        // The sweep advances on each sample, but the filter is retuned only every 32nd. Sample 0
        // is among them, so the filter is set before it first processes anything.
        if (i % 32 == 0) filter.set(cutoff, 1.1);
        const double p = osc.advance(f);
        const double raw = 0.7 * synth::waveSample(synth::Wave::Square, p, osc.step) +
                           0.3 * synth::waveSample(synth::Wave::Saw, sub.advance(f * 1.003), sub.step);
        return 0.32 * velocity * env.next() * filter.process(raw).low;
    });
}

Signal flute(double hz, double hold, double velocity) {
    const Envelope shape{0.06, 0.5, 0.8, 0.12};
    EnvelopeRun env(shape, hold);
    Vibrato vib(0.25, 4.8, 0.15);
    Phase osc, second;
    // The breath lasts the whole note, so its tape is as long as the buffer.
    Noise breath(static_cast<std::uint32_t>(hz * 7), shape.length(hold));
    Svf air;
    air.set(hz * 2, 2.5);
    return voice(shape.length(hold), [&](double t, std::size_t) {
        const double f = hz * vib.factor(t);
        double v =
            sine(osc.advance(f)) + 0.12 * synth::waveSample(synth::Wave::Triangle, second.advance(f * 2), 0);
        v += 0.35 * air.process(breath.white()).band;
        return 0.42 * velocity * env.next() * v;
    });
}

Signal brass(double hz, double hold, double velocity) {
    const Envelope shape{0.04, 0.6, 0.75, 0.16};
    EnvelopeRun env(shape, hold);
    Decay settle(0.4);
    Vibrato vib(0.3, 5.5, 0.1);
    Svf filter;
    Phase a, b;
    return voice(shape.length(hold), [&](double t, std::size_t i) {
        const double f = hz * vib.factor(t);
        // The filter opens over 70 ms, then eases back towards 0.7. At full velocity the cutoff
        // starts at 500 Hz and settles towards 2180.
        const double opening = std::min(1.0, t / 0.07) * (0.7 + 0.3 * settle.next());
        if (i % 32 == 0) filter.set(500 + 2400 * velocity * opening, 0.9);
        // The two saws lie 0.2% either side of the pitch, which at 440 Hz makes them beat about
        // 1.8 times a second.
        const double raw = synth::waveSample(synth::Wave::Saw, a.advance(f * 0.998), a.step) +
                           synth::waveSample(synth::Wave::Saw, b.advance(f * 1.002), b.step);
        return 0.22 * velocity * env.next() * filter.process(raw).low;
    });
}

Signal pad(double hz, double hold, double velocity) {
    const Envelope shape{0.35, 1.0, 1.0, 0.4};
    EnvelopeRun env(shape, hold);
    Svf filter;
    // The cutoff follows the pitch up to 300 Hz and then stays at 1500. It never moves during the
    // note, so one call before rendering is enough.
    filter.set(std::min(1500.0, hz * 5), 0.7);
    Phase a, b, c;
    return voice(shape.length(hold), [&](double, std::size_t) {
        const double raw = synth::waveSample(synth::Wave::Saw, a.advance(hz * 0.996), a.step) +
                           synth::waveSample(synth::Wave::Saw, b.advance(hz), b.step) +
                           synth::waveSample(synth::Wave::Saw, c.advance(hz * 1.004), c.step);
        return 0.1 * velocity * env.next() * filter.process(raw).low;
    });
}

Signal bass(double hz, double hold, double velocity) {
    const Envelope shape{0.003, 0.3, 0.6, 0.05};
    EnvelopeRun env(shape, hold);
    Decay sweep(0.09, 900 * velocity);
    Svf filter;
    Phase sinePhase, saw;
    return voice(shape.length(hold), [&](double, std::size_t i) {
        const double cutoff = 250 + sweep.next();
        if (i % 32 == 0) filter.set(cutoff, 0.9);
        const double raw = sine(sinePhase.advance(hz)) +
                           0.5 * synth::waveSample(synth::Wave::Saw, saw.advance(hz), saw.step);
        return 0.6 * velocity * env.next() * filter.process(raw).low;
    });
}

Signal pizzBass(double hz, double hold, double velocity) {
    const Envelope shape{0.002, 0.22, 0.0, 0.06};
    // Long notes are cut to 0.35 s to stay short. The buffer length below uses the same cap, and
    // the two must agree or the release would be cut off or followed by silence.
    EnvelopeRun env(shape, std::min(hold, 0.35));
    Decay overtone(0.05, 0.3);
    Phase sinePhase, tri;
    return voice(shape.length(std::min(hold, 0.35)), [&](double, std::size_t) {
        const double v = sine(sinePhase.advance(hz)) +
                         overtone.next() * synth::waveSample(synth::Wave::Triangle, tri.advance(hz * 2), 0);
        return 0.65 * velocity * env.next() * v;
    });
}

Signal arp(double hz, double hold, double velocity) {
    const Envelope shape{0.002, 0.12, 0.15, 0.05};
    EnvelopeRun env(shape, hold);
    Decay sweep(0.06, 3200 * velocity);
    Svf filter;
    Phase osc;
    return voice(shape.length(hold), [&](double, std::size_t i) {
        const double cutoff = 700 + sweep.next();
        // The higher resonance than in the other voices makes the sweep from 3900 Hz towards 700
        // stand out.
        if (i % 32 == 0) filter.set(cutoff, 3.0);
        const double raw = synth::waveSample(synth::Wave::Square, osc.advance(hz), osc.step);
        return 0.22 * velocity * env.next() * filter.process(raw).low;
    });
}

Signal kick(double velocity) {
    Phase osc;
    Decay drop(0.028, 120), level(0.2);
    Noise click(11, 0.01);
    return voice(0.6, [&](double t, std::size_t i) {
        // The pitch drops from about 166 Hz to 46 within a fraction of the hit, which gives the
        // thump.
        double v = sine(osc.advance(46 + drop.next())) * level.next();
        if (i < 120) v += 0.25 * click.white() * (1.0 - i / 120.0);
        return 0.9 * velocity * std::min(1.0, t / 0.001) * v;
    });
}

Signal snare(double velocity) {
    Noise noise(23, 0.5);
    Svf body, rattle;
    body.set(1900, 0.8);
    rattle.set(5200, 0.7);
    Decay bodyLevel(0.11), rattleLevel(0.07), toneLevel(0.045);
    Phase tone;
    return voice(0.5, [&](double t, std::size_t) {
        // Both filters share one noise sample. A second read would use up the half-second tape
        // twice as fast and silence the noise midway.
        const double n = noise.white();
        double v = 0.9 * body.process(n).band * bodyLevel.next();
        v += 0.35 * rattle.process(n).high * rattleLevel.next();
        v += 0.5 * sine(tone.advance(190 - 30 * std::min(1.0, t / 0.05))) * toneLevel.next();
        return 0.55 * velocity * std::min(1.0, t / 0.0008) * v;
    });
}

Signal hat(bool open, double velocity) {
    // An exponential is down to about 1% after 4.6 time constants, so the buffer lasts about 0.74
    // s open and 0.13 s closed.
    const double tau = open ? 0.16 : 0.028;
    Noise noise(open ? 37 : 41, tau * 4.6);
    Svf filter;
    filter.set(7600, 0.8);
    Decay level(tau);
    return voice(tau * 4.6, [&](double, std::size_t) {
        return 0.3 * velocity * filter.process(noise.white()).high * level.next();
    });
}

Signal shaker(double velocity) {
    Noise noise(53, 0.18);
    Svf filter;
    filter.set(6200, 1.4);
    Decay level(0.035);
    return voice(0.18, [&](double t, std::size_t) {
        // The decay is first advanced when the 12 ms rise ends, so it takes over from full level
        // without a jump.
        const double env = t < 0.012 ? t / 0.012 : level.next();
        return 0.35 * velocity * filter.process(noise.white()).band * env;
    });
}

Signal crash(double velocity) {
    Noise noise(71, 2.8);
    Svf filter;
    filter.set(5000, 0.6);
    Decay level(0.6);
    return voice(2.8, [&](double t, std::size_t) {
        // The 2 ms ramp softens the onset, which voice() leaves unfaded.
        return 0.28 * velocity * filter.process(noise.white()).high * level.next() * std::min(1.0, t / 0.002);
    });
}

}  // namespace assets::sound::instrument
