/*
 * Synthesises the game's sound effects from code, with no recorded samples. An effect builds short
 * layers from tones, gliding tones, filtered noise or instrument notes, shapes their loudness over
 * time, and mixes them into one signal at chosen offsets in seconds. The result goes through
 * finished, which sets its peak from the table below and smooths its ends; the loop made by
 * ballSlow is the exception and sets its own level. Random-looking parts come from fixed seeds, so
 * an effect's pattern does not vary between calls.
 */
#include "assets/sounds/Effects.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "assets/sounds/Instruments.hpp"

namespace assets::sound::effect {

namespace {

using synth::Wave;
namespace in = instrument;

/// The peak each effect is finished to, which sets its place in the mix: the frequent ones (buttons, shots,
/// pops) about 8 dB over the music, the rewards a little over them and none far from the rest.
namespace peak {
// These are peak amplitudes and not loudness, so a short click needs a higher figure than a long
// shimmer to seem as strong. Halving a value lowers its effect by about 6 dB without changing its
// character.
constexpr double kMenuPress = 0.94;
constexpr double kMenuTouch = 0.9;
constexpr double kMapPress = 0.55;
constexpr double kMapTouch = 0.7;
constexpr double kShootBall = 0.85;
constexpr double kShootIn = 0.9;
constexpr double kBallClear = 0.7;
constexpr double kHushIn = 0.58;
constexpr double kDistanceAward = 0.51;
constexpr double kCircle = 0.41;
constexpr double kDistanceWarn = 0.3;
constexpr double kArriave = 0.52;
constexpr double kGapAward = 0.39;
constexpr double kBomb = 0.84;
constexpr double kDecreaseSpeed = 0.33;
constexpr double kFruit = 0.68;
constexpr double kPartBack = 0.6;
constexpr double kPartBackHit = 0.85;
constexpr double kShotFruit = 0.75;
constexpr double kBallFast = 0.7;
constexpr double kBallBlink = 0.45;
constexpr double kBallSlow = 0.31;
}  // namespace peak

/// Multiplies by an exponential fall with time constant `tau` after an attack of `attack` seconds. The
/// last 3 ms fade to nothing, so a layer that ends before the sound does leaves no step behind it.
void decayShape(Signal& s, double attack, double tau) {
    // The fall is stepped only once the attack is over, so it starts from full level. With attack
    // 0.002 and tau 0.045 the level reaches 1 at 2 ms and about 0.37 at 47 ms. The attack is at
    // least one sample long, which avoids a division by zero and makes the first sample silent.
    Decay fall(tau);
    const std::size_t rise = std::max<std::size_t>(1, synth::samplesIn(attack));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(
            s[i] * (i < rise ? static_cast<double>(i) / static_cast<double>(rise) : fall.next()));
    synth::fadeEdges(s, 0, 0.003);
}

/// White noise through a resonant band-pass whose centre follows `centreHz(t)`.
Signal bandNoise(double seconds, std::uint32_t seed, const std::function<double(double)>& centreHz,
                 double q) {
    Signal s = synth::noise(seconds, synth::NoiseColor::White, seed);
    Svf filter;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The filter is retuned once per 32 samples, and sample 0 is one of them, so it is set
        // before it first processes anything. The centre function gets the time in seconds from
        // the start of this layer.
        if (i % 32 == 0) filter.set(centreHz(i / kRate), q);
        s[i] = static_cast<float>(filter.process(s[i]).band);
    }
    return s;
}

/// A tone falling or rising exponentially from `fromHz` to `toHz` over `glideSeconds`, then holding; one
/// oscillator throughout, so the waveform runs on unbroken where the glide ends.
Signal glide(Wave wave, double fromHz, double toHz, double glideSeconds, double seconds) {
    Signal s(synth::samplesIn(std::max(seconds, glideSeconds)));
    // Counting to the last glide sample makes that sample land exactly on toHz, and the minimum of
    // 1 guards the division for very short glides.
    const double gliding = std::max(1.0, static_cast<double>(synth::samplesIn(glideSeconds)) - 1);
    double phase = wave == Wave::Triangle ? 0.25 : 0.0;  // every wave starts at 0
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Equal times give equal pitch ratios: from 520 to 1500 Hz the halfway pitch is about 883
        // Hz, not 1010. Both frequencies must be above zero for the ratio to make sense.
        const double hz = fromHz * std::pow(toHz / fromHz, std::min(1.0, static_cast<double>(i) / gliding));
        s[i] = static_cast<float>(synth::waveSample(wave, phase, hz / kRate));
        // Adding up the step per sample keeps the wave continuous while the pitch moves. The phase
        // counts cycles and is not wrapped, so waveSample receives values well above 1.
        phase += hz / kRate;
    }
    return s;
}

/// Cut to at most `seconds`, fading out over the last `fade` seconds.
Signal trimmed(Signal s, double seconds, double fade) {
    // Never lengthens: a signal already shorter than the limit keeps its size and only gets the
    // fade.
    s.resize(std::min(s.size(), synth::samplesIn(seconds)));
    synth::fadeEdges(s, 0, fade);
    return s;
}

/// A short high ping with a bell's second partial, for sparkles.
Signal ping(double hz, double velocity) {
    Signal s = synth::silence(0.5);
    // The upper partial dies more than twice as fast as the body, so the strike is bright and the
    // tail nearly pure. Unlike in decayShape, both decays already run during the 2 ms attack.
    Decay body(0.12), partial(0.05);
    double p1 = 0, p2 = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        p1 += hz / kRate;
        p2 += hz * 2.76 / kRate;
        const double attack = std::min(1.0, i / (0.002 * kRate));
        s[i] = static_cast<float>(velocity * attack *
                                  (sine(p1) * body.next() + 0.3 * sine(p2) * partial.next()));
    }
    return s;
}

// The last step of an effect. Fading after the normalising can only lower samples, so the peak
// given is never exceeded.
Signal finished(Signal s, double peak) {
    synth::normalize(s, peak);
    synth::fadeEdges(s, 0.0005, 0.01);
    return s;
}

// A rising blip, a quieter copy an octave above it, and a sparkle that enters after 20 ms. The
// sparkle's ping would run on to 0.52 s, so the whole is cut to 0.3 s.
Signal pop(double fromHz, double toHz, double sparkleMidi) {
    Signal body = glide(Wave::Sine, fromHz, toHz, 0.05, 0.16);
    decayShape(body, 0.002, 0.045);
    Signal overtone = glide(Wave::Triangle, fromHz * 2, toHz * 2, 0.05, 0.12);
    decayShape(overtone, 0.001, 0.025);
    synth::mixInto(body, overtone, 0, 0.3);
    synth::mixInto(body, ping(synth::midiToHz(sparkleMidi), 0.5), 0.02, 0.25);
    return finished(trimmed(std::move(body), 0.3, 0.08), peak::kBallClear);
}

/// Knock times from 0 to `seconds` at `knocksPerSecond(t)`, each nudged a little off the beat.
std::vector<double> knockTimes(double seconds, std::uint32_t seed,
                               const std::function<double(double)>& knocksPerSecond) {
    // The rate must stay positive, or the time would not move forward. A nudge is at most 0.15 of
    // the gap: at 8 knocks a second the gap is 125 ms and the shift at most about 19 ms, which
    // keeps steady knocks in ascending order. The first knock is held at 0 or later.
    std::vector<double> times;
    std::uint32_t state = seed * 2654435761u + 1;
    for (double t = 0; t < seconds; t += 1.0 / knocksPerSecond(t)) {
        state = state * 1664525u + 1013904223u;
        // Takes the upper 24 bits of the state, as the low bits of such a generator repeat in
        // short cycles, and scales them to the range 0 up to 1.
        const double nudge = (static_cast<double>(state >> 8) / 16777216.0 - 0.5) * 0.3 / knocksPerSecond(t);
        times.push_back(std::max(0.0, t + nudge));
    }
    return times;
}

/// The sound of balls rolling: a dark rumble with soft knocks of ball on ball at `knocks`.
Signal rolling(double seconds, std::uint32_t seed, const std::vector<double>& knocks) {
    // Uses both seed and seed + 1, the second for the knock. The result is not normalised after
    // the last mix, so callers set the final level.
    Signal rumble = synth::noise(seconds, synth::NoiseColor::Brown, seed);
    synth::lowPass(rumble, 260);
    synth::lowPass(rumble, 400);
    Signal clatter = synth::silence(seconds);
    Signal knock = bandNoise(
        0.05, seed + 1, [](double) { return 900.0; }, 3.0);
    synth::lowPass(knock, 2500);
    decayShape(knock, 0.003, 0.009);
    // The gains cycle through 0.7, 1.0, 0.9 and 0.8, so that one repeated knock does not sound
    // mechanical.
    for (std::size_t k = 0; k < knocks.size(); ++k)
        synth::mixInto(clatter, knock, knocks[k], 0.7 + 0.3 * ((k * 7) % 4) / 3.0);
    // A knock near the end spills past the rumble, and this cuts the excess. Bringing both layers
    // to peak 1 then makes 0.22 a true ratio between them.
    clatter.resize(rumble.size());
    synth::normalize(rumble, 1.0);
    synth::normalize(clatter, 1.0);
    synth::mixInto(rumble, clatter, 0, 0.22);
    return rumble;
}

}  // namespace

// The triangle body lasts 0.2 s against 0.07 s for the tick, so it supplies the tail, while the
// tick and the 20 ms noise snap form the click at the front.
Signal menuPress() {
    Signal tick = glide(Wave::Sine, 1800, 900, 0.02, 0.07);
    decayShape(tick, 0.0005, 0.018);
    Signal body = synth::tone(Wave::Triangle, 520, 0.2);
    decayShape(body, 0.001, 0.08);
    Signal snap = bandNoise(
        0.02, 3, [](double) { return 4200.0; }, 1.2);
    decayShape(snap, 0.0002, 0.003);
    synth::mixInto(tick, body, 0, 0.8);
    synth::mixInto(tick, snap, 0, 0.6);
    return finished(tick, peak::kMenuPress);
}

// Two sines an octave apart. The lower one decays about half as fast, so the tap settles
// downwards.
Signal menuTouch() {
    Signal tick = synth::tone(Wave::Sine, 2400, 0.09);
    decayShape(tick, 0.001, 0.016);
    Signal under = synth::tone(Wave::Sine, 1200, 0.09);
    decayShape(under, 0.001, 0.03);
    synth::mixInto(tick, under, 0, 0.8);
    return finished(tick, peak::kMenuTouch);
}

// Two marimba notes a fourth apart, the higher 65 ms later, over a falling thump that gives the
// press some weight.
Signal mapSelectPress() {
    Signal s = in::marimba(synth::noteToHz("E5"), 0.1, 0.9);
    synth::mixInto(s, in::marimba(synth::noteToHz("A5"), 0.1, 1.0), 0.065);
    Signal thump = glide(Wave::Sine, 190, 85, 0.06, 0.14);
    decayShape(thump, 0.001, 0.04);
    synth::mixInto(s, thump, 0, 0.8);
    return finished(trimmed(std::move(s), 0.4, 0.15), peak::kMapPress);
}

// A rising blip with no noise or second layer, which keeps it lighter than the press.
Signal mapSelectTouch() {
    Signal blip = glide(Wave::Sine, 880, 1400, 0.05, 0.12);
    decayShape(blip, 0.004, 0.035);
    return finished(blip, peak::kMapTouch);
}

Signal shootBall() {
    Signal thunk = glide(Wave::Sine, 420, 105, 0.11, 0.2);
    decayShape(thunk, 0.001, 0.06);
    // The centre falls from 1600 to 1120 Hz over the layer's 80 ms. The formula would go below
    // zero after about 0.27 s, so a longer layer needs a gentler slope.
    Signal air = bandNoise(
        0.08, 5, [](double t) { return 1600.0 - 6000.0 * t; }, 1.0);
    decayShape(air, 0.0005, 0.018);
    // This local signal hides the helper function of the same name within shootBall.
    Signal pop = synth::tone(Wave::Square, 760, 0.015);
    synth::lowPass(pop, 2500);
    decayShape(pop, 0.0003, 0.004);
    synth::mixInto(thunk, air, 0, 0.55);
    synth::mixInto(thunk, pop, 0, 0.3);
    return finished(thunk, peak::kShootBall);
}

Signal shootIn() {
    // One hard knock: a noise burst at the pitch, with rings at 0.7 and 1.1 times it. For 3000 Hz
    // they sound at 2100 and 3300 Hz. The rings outlast the burst and carry the pitch.
    auto clack = [](std::uint32_t seed, double pitch) {
        Signal hit = bandNoise(
            0.04, seed, [pitch](double) { return pitch; }, 4.0);
        decayShape(hit, 0.0002, 0.005);
        Signal ring = synth::tone(Wave::Sine, pitch * 0.7, 0.13);
        decayShape(ring, 0.0005, 0.03);
        Signal ring2 = synth::tone(Wave::Sine, pitch * 1.1, 0.1);
        decayShape(ring2, 0.0005, 0.022);
        synth::mixInto(hit, ring, 0, 0.5);
        synth::mixInto(hit, ring2, 0, 0.3);
        return hit;
    };
    // The second clack is lower, softer and only 11 ms late, so the two are heard as one contact
    // with a rattle.
    Signal s = clack(7, 3000);
    synth::mixInto(s, clack(8, 2600), 0.011, 0.7);
    return finished(s, peak::kShootIn);
}

Signal ballClear1() {
    return pop(520, 1500, 96);
}
// Start, end and sparkle all lie about a major third above the first variant, so the two sound
// related.
Signal ballClear2() {
    return pop(660, 1900, 100);
}

// The noise sweeps up to 3100 Hz at about 0.58 s, then down to about 870 Hz, where it stays from
// 1.1 s. Its loudness peaks earlier, at 0.45 s. The rolling layer holds its level until 0.6 s, so
// the balls are still heard as the rush dies away.
Signal hushIn() {
    const double seconds = 1.5;
    Signal whoosh = bandNoise(
        seconds, 9, [](double t) { return 500.0 + 2600.0 * std::sin(std::min(1.0, t / 1.1) * 3.0); }, 1.4);
    for (std::size_t i = 0; i < whoosh.size(); ++i) {
        const double t = i / kRate;
        const double env = std::min(1.0, t / 0.45) * std::exp(-std::max(0.0, t - 0.45) / 0.35);
        whoosh[i] = static_cast<float>(whoosh[i] * env);
    }
    Signal roll = rolling(seconds, 10, knockTimes(seconds, 10, [](double t) { return 14.0 + 10.0 * t; }));
    for (std::size_t i = 0; i < roll.size(); ++i) {
        const double t = i / kRate;
        roll[i] =
            static_cast<float>(roll[i] * std::min(1.0, t / 0.3) * std::exp(-std::max(0.0, t - 0.6) / 0.3));
    }
    synth::normalize(whoosh, 1.0);
    synth::mixInto(whoosh, roll, 0, 0.6);
    return finished(whoosh, peak::kHushIn);
}

// Knocks speed up from 16 to about 39 a second and the hiss climbs from 1200 to 2500 Hz, so the
// roll seems to gather pace before the 0.7 s fade.
Signal ballFast() {
    const double seconds = 2.6;
    Signal s = rolling(seconds, 12, knockTimes(seconds, 12, [](double t) { return 16.0 + 9.0 * t; }));
    Signal hiss = bandNoise(
        seconds, 13, [](double t) { return 1200.0 + 500.0 * t; }, 0.8);
    synth::normalize(hiss, 1.0);
    synth::mixInto(s, hiss, 0, 0.15);
    synth::fadeEdges(s, 0.12, 0.7);
    return finished(s, peak::kBallFast);
}

Signal ballSlow() {
    // The knocks of one pass repeat in the overlap that the seam is crossfaded from, so the loop keeps
    // its beat across the seam.
    const double period = 1.5;
    const double overlap = 0.3;
    std::vector<double> knocks = knockTimes(period, 14, [](double) { return 8.0; });
    // Relies on the times being in ascending order. Here the knocks near 0, 0.125 and 0.25 s are
    // repeated 1.5 s later. The count n is taken before the loop, so the added knocks are not
    // visited themselves.
    for (std::size_t k = 0, n = knocks.size(); k < n && knocks[k] < overlap; ++k)
        knocks.push_back(knocks[k] + period);
    // The rumble drifts below hearing; without that drift it crosses zero often enough for the loop to
    // start (and so end) on a quiet sample.
    Signal roll = rolling(period + overlap, 14, knocks);
    synth::highPass(roll, 25);
    synth::highPass(roll, 25);
    Signal loop = synth::makeSeamless(roll, overlap);
    startNearZero(loop, 0, loop.size());
    // Does not go through finished, whose edge fades would leave a dip at the seam on each repeat.
    synth::normalize(loop, peak::kBallSlow);
    return loop;
}

// The noise centre falls from 3200 to 480 Hz while the loudness grows. The swell reaches only
// about 0.22 at the halfway point, so most of the energy comes late, and the last 20 ms ramp to
// zero.
Signal partBack() {
    const double seconds = 0.6;
    Signal s = bandNoise(
        seconds, 15, [](double t) { return 3200.0 * std::pow(0.15, t / 0.6); }, 1.6);
    Signal tone = glide(Wave::Triangle, 320, 150, 0.55, seconds);
    synth::lowPass(tone, 900);
    synth::normalize(s, 1.0);
    synth::mixInto(s, tone, 0, 0.25);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        // A swell that rises to the end, like a sound played backwards, cut short at the top.
        s[i] = static_cast<float>(s[i] * std::pow(t / seconds, 2.2) * std::min(1.0, (seconds - t) / 0.02));
    }
    return finished(s, peak::kPartBack);
}

// A falling low knock for the body, a 50 ms noise tap for the contact and a low marimba note for
// the wooden resonance.
Signal partBackHit() {
    Signal knock = glide(Wave::Sine, 170, 70, 0.05, 0.25);
    decayShape(knock, 0.0008, 0.06);
    Signal wood = bandNoise(
        0.05, 16, [](double) { return 1800.0; }, 3.0);
    decayShape(wood, 0.0002, 0.006);
    synth::mixInto(knock, wood, 0, 0.7);
    synth::mixInto(knock, in::marimba(synth::noteToHz("C3"), 0.1, 0.8), 0, 0.5);
    return finished(trimmed(std::move(knock), 0.4, 0.15), peak::kPartBackHit);
}

// Four bell notes climbing a C major chord, 70 ms apart, each struck a little harder than the one
// before. The signal starts empty and grows as notes are mixed in, so the tail is cut to 1.2 s
// afterwards.
Signal distanceAward() {
    Signal s;
    const char* run[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i)
        synth::mixInto(s, in::bell(synth::noteToHz(run[i]), 0.05, 0.6 + 0.1 * i), 0.07 * i);
    s.resize(std::min(s.size(), synth::samplesIn(1.2)));
    synth::fadeEdges(s, 0, 0.3);
    return finished(s, peak::kDistanceAward);
}

Signal circle() {
    const double seconds = 6.0;
    Signal s = synth::silence(seconds);
    // Bell grains on a pentatonic scale, in a deterministic scatter.
    const double scale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    // Must not be zero, since shifts and exclusive-ors would then give zero forever.
    std::uint32_t state = 0x2545F491u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 4294967296.0;
    };
    // Grains start 55 to 105 ms apart, and the last begins before 5.4 s, so its half-second ping
    // ends inside the 6 s. A grain draws three numbers, for note, strength and gap; reordering the
    // draws changes the whole pattern.
    for (double t = 0.02; t < seconds - 0.6; t += 0.055 + 0.05 * next()) {
        const double midi = scale[static_cast<std::size_t>(next() * 10) % 10];
        synth::mixInto(s, ping(synth::midiToHz(midi), 0.35 + 0.4 * next()), t, 0.5);
    }
    Signal swirl = bandNoise(
        seconds, 17, [](double t) { return 2200.0 + 1400.0 * std::sin(kTwoPi * 1.3 * t); }, 2.5);
    synth::normalize(swirl, 1.0);
    s.resize(swirl.size());
    synth::normalize(s, 1.0);
    synth::mixInto(s, swirl, 0, 0.18);
    synth::fadeEdges(s, 0.35, 1.0);
    return finished(s, peak::kCircle);
}

Signal distanceWarn() {
    Signal s;
    for (int i = 0; i < 4; ++i) {
        // A round tone with a little of a square's edge, so it warns without buzzing.
        const double hz = i % 2 == 0 ? 988 : 740;
        Signal beep = synth::tone(Wave::Sine, hz, 0.2);
        Signal edge = synth::tone(Wave::Triangle, hz, 0.2);
        synth::lowPass(edge, 1800);
        synth::mixInto(beep, edge, 0, 0.35);
        // The gate of 0.17 s plus the release of 0.03 s fills the 0.2 s beep exactly, so it ends
        // at zero. With a beep starting every 0.22 s, 20 ms of silence separates them.
        synth::applyEnvelope(beep, synth::Adsr{0.008, 0.06, 0.6, 0.03}, 0.17);
        synth::mixInto(s, beep, 0.22 * i);
    }
    return finished(s, peak::kDistanceWarn);
}

// Bell notes rising 60 ms apart, doubled an octave lower by softer keys. Earlier bells are held
// longer (0.6 s down to 0.3 s), so the notes overlap into a chord.
Signal arriave() {
    Signal s;
    const char* run[] = {"G5", "C6", "E6", "G6"};
    for (int i = 0; i < 4; ++i) {
        synth::mixInto(s, in::bell(synth::noteToHz(run[i]), 0.6 - 0.1 * i, 0.7), 0.06 * i);
        synth::mixInto(s, in::keys(synth::noteToHz(run[i]) / 2, 0.5, 0.6), 0.06 * i, 0.5);
    }
    s.resize(std::min(s.size(), synth::samplesIn(1.6)));
    synth::fadeEdges(s, 0, 0.4);
    return finished(s, peak::kArriave);
}

// The second bell is a fifth higher, 30 ms late and quieter, so it colours the first more than it
// is heard as a separate note.
Signal gapAward() {
    Signal s = in::bell(synth::noteToHz("G6"), 0.05, 1.0);
    synth::mixInto(s, in::bell(synth::noteToHz("D7"), 0.05, 0.6), 0.03, 0.5);
    s.resize(std::min(s.size(), synth::samplesIn(1.1)));
    synth::fadeEdges(s, 0, 0.3);
    return finished(s, peak::kGapAward);
}

// Three rising pings, 70 ms apart, with gains 1.0, 0.8 and 0.6. The local ping is a plain sine and
// hides the helper of that name.
Signal ballBlink() {
    Signal s;
    const double pings[] = {1760, 2637, 3520};
    for (int i = 0; i < 3; ++i) {
        Signal ping = synth::tone(Wave::Sine, pings[i], 0.3);
        decayShape(ping, 0.002, 0.07);
        synth::mixInto(s, ping, 0.07 * i, 1.0 - 0.2 * i);
    }
    return finished(s, peak::kBallBlink);
}

Signal bomb() {
    const double seconds = 1.6;
    Signal blast = synth::noise(seconds, synth::NoiseColor::White, 19);
    Svf filter;
    for (std::size_t i = 0; i < blast.size(); ++i) {
        const double t = i / kRate;
        // The low-pass opens at 5800 Hz and closes towards 300 Hz, passing about 2320 Hz after
        // 0.12 s, so the blast starts bright and turns into a dull roar.
        if (i % 32 == 0) filter.set(300.0 + 5500.0 * std::exp(-t / 0.12), 0.8);
        blast[i] = static_cast<float>(filter.process(blast[i]).low);
    }
    decayShape(blast, 0.002, 0.32);
    Signal sub = glide(Wave::Sine, 95, 34, 0.5, seconds);
    decayShape(sub, 0.003, 0.45);
    Signal crackle = synth::silence(seconds);
    Signal spark = bandNoise(
        0.02, 20, [](double) { return 2500.0; }, 2.0);
    decayShape(spark, 0.004, 0.006);
    std::uint32_t state = 0x1234567u;
    // Sparks follow at gaps of 15 to 65 ms, drawn from the state updated in the body, and grow
    // fainter with time. They stop before 1 s, leaving the end to the blast and the low tone.
    for (double t = 0.05; t < 1.0; t += 0.015 + 0.05 * (state % 1000) / 1000.0) {
        state = state * 1664525u + 1013904223u;
        synth::mixInto(crackle, spark, t, std::exp(-t / 0.35));
    }
    crackle.resize(blast.size());
    synth::normalize(blast, 1.0);
    synth::normalize(sub, 1.0);
    synth::normalize(crackle, 1.0);
    synth::mixInto(blast, sub, 0, 0.9);
    synth::mixInto(blast, crackle, 0, 0.2);
    return finished(blast, peak::kBomb);
}

// Keeps its own phase instead of calling glide, because a 6 Hz wobble is laid over the falling
// pitch. The wobble grows from nothing to 3.5 percent, while the pitch drops from 900 to 180 Hz in
// 0.9 s and then holds.
Signal decreaseSpeed() {
    const double seconds = 1.0;
    Signal s = synth::silence(seconds);
    double phase = 0;
    Svf filter;
    filter.set(1400, 1.2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double wobble = 1.0 + 0.035 * (t / seconds) * std::sin(kTwoPi * 6.0 * t);
        const double hz = 900.0 * std::pow(180.0 / 900.0, std::min(1.0, t / 0.9)) * wobble;
        phase += hz / kRate;
        const double v = 0.6 * synth::waveSample(Wave::Triangle, phase, hz / kRate) +
                         0.4 * synth::waveSample(Wave::Saw, phase, hz / kRate);
        s[i] = static_cast<float>(filter.process(v).low);
    }
    // The gate ends 0.12 s early, so the release finishes exactly at the end of the signal.
    synth::applyEnvelope(s, synth::Adsr{0.02, 0.3, 0.75, 0.12}, seconds - 0.12);
    return finished(s, peak::kDecreaseSpeed);
}

// Two quick upward blips; the second starts higher, 70 ms in, and is softer.
Signal fruit() {
    Signal s = glide(Wave::Sine, 300, 950, 0.06, 0.14);
    decayShape(s, 0.003, 0.05);
    Signal second = glide(Wave::Sine, 520, 1350, 0.05, 0.12);
    decayShape(second, 0.003, 0.04);
    synth::mixInto(s, second, 0.07, 0.6);
    return finished(s, peak::kFruit);
}

Signal shotFruit() {
    Signal crunch = synth::silence(0.7);
    std::uint32_t seed = 31;
    // Seven overlapping noise grains, at 0 to 78 ms, make the crunch. Their centres step from 2200
    // to about 2670 Hz and their gains from 1.0 to about 0.69. A new seed per grain keeps them
    // from sounding like echoes of one another.
    for (double t = 0; t < 0.09; t += 0.013) {
        Signal grain = bandNoise(
            0.03, seed++, [t](double) { return 2200.0 + 6000.0 * t; }, 1.6);
        decayShape(grain, 0.0005, 0.007);
        synth::mixInto(crunch, grain, t, 1.0 - 4.0 * t);
    }
    Signal squelch = glide(Wave::Sine, 240, 90, 0.08, 0.12);
    decayShape(squelch, 0.001, 0.04);
    synth::normalize(crunch, 1.0);
    synth::mixInto(crunch, squelch, 0, 0.6);
    synth::mixInto(crunch, in::bell(synth::noteToHz("E6"), 0.05, 0.8), 0.1, 0.5);
    synth::mixInto(crunch, in::bell(synth::noteToHz("A6"), 0.05, 0.8), 0.18, 0.5);
    // Sets the length to exactly 0.9 s, cutting a longer signal or padding a shorter one with
    // silence.
    crunch.resize(synth::samplesIn(0.9));
    synth::fadeEdges(crunch, 0, 0.25);
    return finished(crunch, peak::kShotFruit);
}

}  // namespace assets::sound::effect
