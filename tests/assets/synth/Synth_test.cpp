/*
 * Checks the sound synthesiser from single tones up to finished sounds: oscillators, envelopes,
 * filters, note names, instruments, sequences and loops. Signals are sample vectors, and the
 * helpers below measure them by time window, giving a frequency, a level or the largest step. Most
 * expected values follow from arithmetic on the inputs, so a changed tempo, note or envelope needs
 * new windows and lengths. The windows often leave out the start and end of a note, where
 * envelopes and filters would disturb the measurement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "assets/synth/Envelope.hpp"
#include "assets/synth/Filter.hpp"
#include "assets/synth/Instrument.hpp"
#include "assets/synth/Loop.hpp"
#include "assets/synth/Oscillator.hpp"
#include "assets/synth/Pitch.hpp"
#include "assets/synth/Sequence.hpp"
#include "assets/synth/Signal.hpp"
#include "runtime/sound/PcmSound.hpp"

namespace {

using namespace assets::synth;

/// Frequency from the upward zero crossings between two times.
double frequencyBetween(const Signal& s, double from, double to) {
    // The end is cut to the signal's length, so a window may run past the end of the sound.
    const std::size_t a = samplesIn(from), b = std::min(samplesIn(to), s.size());
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // One crossing marks no full period, and with `first` equal to `last` the division below would
    // be by zero.
    if (crossings < 2) return 0;
    // Crossings enclose one period fewer than their number: five of them spread over 400 samples
    // are four periods of 100, which at 44100 samples a second is 441 Hz.
    return (crossings - 1) * static_cast<double>(kSampleRate) / static_cast<double>(last - first);
}

double rms(const Signal& s, double from, double to) {
    const std::size_t a = samplesIn(from), b = std::min(samplesIn(to), s.size());
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    // A window that starts past the end gives 0; the unsigned difference would otherwise wrap to a
    // huge count.
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

/// The largest jump between neighbouring samples.
double largestStep(const Signal& s) {
    double step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
    return step;
}

TEST(SynthOscillator, TonesHaveTheirPitchLengthAndLevel) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        for (double hz : {110.0, 440.0, 1760.0}) {
            const Signal s = tone(wave, hz, 0.5, 0.8);
            // Half a second at 44100 samples a second.
            EXPECT_EQ(s.size(), 22050u);
            EXPECT_NEAR(frequencyBetween(s, 0.05, 0.45), hz, hz * 0.01)
                << static_cast<int>(wave) << " " << hz;
            EXPECT_NEAR(peakOf(s), 0.8, 0.12) << static_cast<int>(wave) << " " << hz;
        }
    }
    EXPECT_NEAR(tone(Wave::Sine, 440, 0.1)[0], 0, 1e-6) << "starts at phase 0, without a click";
    EXPECT_NEAR(tone(Wave::Triangle, 440, 0.1)[0], 0, 1e-6);
}

TEST(SynthOscillator, SweepsGlideBetweenTheirEnds) {
    const Signal up = sweep(Wave::Sine, 200, 1600, 1.0, Curve::Exponential);
    // Evenly in pitch: at time u the frequency is 200 * 8^u (halfway: the geometric mean).
    for (double u : {0.05, 0.25, 0.5, 0.75, 0.95}) {
        const double expected = 200 * std::pow(8.0, u);
        // The window is centred on `u`, so the average over it lies close to the frequency at its
        // middle. At u = 0.5 that is 200 * 8^0.5, about 566 Hz.
        EXPECT_NEAR(frequencyBetween(up, u - 0.02, u + 0.02), expected, expected * 0.03) << u;
    }
    const Signal linear = sweep(Wave::Sine, 200, 1600, 1.0, Curve::Linear);
    // Halfway in a linear sweep is the arithmetic mean, (200 + 1600) / 2 = 900.
    EXPECT_NEAR(frequencyBetween(linear, 0.48, 0.52), 900, 40);
    // At 1600 Hz a sine of level 1 moves at most 2 * pi * 1600 / 44100, about 0.228, from one
    // sample to the next. A larger step means the phase jumped.
    EXPECT_LT(largestStep(up), 0.25) << "no phase jumps";
}

TEST(SynthOscillator, NoiseIsSeededBoundedAndColoured) {
    EXPECT_EQ(noise(0.2, NoiseColor::White, 7), noise(0.2, NoiseColor::White, 7));
    EXPECT_NE(noise(0.2, NoiseColor::White, 7), noise(0.2, NoiseColor::White, 8));
    for (auto color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        const Signal n = noise(1.0, color, 3);
        EXPECT_LE(peakOf(n), 1.0) << static_cast<int>(color);
        EXPECT_GT(rms(n, 0.1, 1.0), 0.02) << static_cast<int>(color);
    }
    // Colour: the share of sample-to-sample change (high frequencies) falls from white to brown.
    auto roughness = [](const Signal& s) {
        double diff = 0, level = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            diff += std::fabs(s[i] - s[i - 1]);
            level += std::fabs(s[i]);
        }
        // Dividing by the level cancels loudness, so a quieter noise doesn't pass for a smoother
        // one.
        return diff / level;
    };
    const double white = roughness(noise(1.0, NoiseColor::White, 3));
    const double pink = roughness(noise(1.0, NoiseColor::Pink, 3));
    const double brown = roughness(noise(1.0, NoiseColor::Brown, 3));
    EXPECT_GT(white, pink);
    EXPECT_GT(pink, brown);
}

TEST(SynthEnvelope, AdsrShape) {
    // Attack, decay, sustain level and release. Held for 1 s, the gain rises to 1 at 0.1, falls to
    // 0.5 at 0.3 and stays there; at 1.2 half of the release has passed, leaving 0.25. Held for
    // only 0.05 s, it has reached 0.5, and 0.2 s later half of that is left.
    const Adsr e{0.1, 0.2, 0.5, 0.4};
    struct Point {
        double t, held, gain;
    };
    const Point points[] = {
        {0.0, 1.0, 0.0},
        {0.05, 1.0, 0.5},
        {0.1, 1.0, 1.0},
        {0.2, 1.0, 0.75},
        {0.3, 1.0, 0.5},
        {0.9, 1.0, 0.5},
        {1.2, 1.0, 0.25},
        {1.4, 1.0, 0.0},
        {2.0, 1.0, 0.0},
        // Released during the attack: it falls from the level reached.
        {0.05, 0.05, 0.5},
        {0.25, 0.05, 0.25},
        {-1, 1.0, 0.0},
    };
    for (const auto& p : points)
        EXPECT_NEAR(e.gainAt(p.t, p.held), p.gain, 1e-9) << p.t << " held " << p.held;

    // Long enough for the held second and the 0.4 s release, so the last sample is near zero.
    Signal flat(samplesIn(1.4), 1.0f);
    applyEnvelope(flat, e, 1.0);
    EXPECT_NEAR(flat[samplesIn(0.1)], 1.0, 1e-3);
    EXPECT_NEAR(flat[samplesIn(0.6)], 0.5, 1e-3);
    EXPECT_NEAR(flat.back(), 0.0, 1e-3);
}

TEST(SynthFilter, LowAndHighPassSplitTheSpectrum) {
    const Signal low = tone(Wave::Sine, 100, 0.5);
    const Signal high = tone(Wave::Sine, 8000, 0.5);
    // The filters change their argument in place, so each one gets its own copy of the tone.
    Signal a = low, b = high, c = low, d = high;
    lowPass(a, 1000);
    lowPass(b, 1000);
    highPass(c, 1000);
    highPass(d, 1000);
    // A sine of level 1 has an rms of about 0.707, so the tone that should pass must keep nearly
    // all of it. Measuring from 0.1 s leaves out the time the filter takes to settle.
    EXPECT_GT(rms(a, 0.1, 0.5), 0.65);
    EXPECT_LT(rms(b, 0.1, 0.5), 0.15);
    EXPECT_LT(rms(c, 0.1, 0.5), 0.1);
    EXPECT_GT(rms(d, 0.1, 0.5), 0.6);
}

TEST(SynthPitch, NoteNames) {
    EXPECT_DOUBLE_EQ(noteToHz("A4"), 440);
    EXPECT_NEAR(noteToHz("C4"), 261.6256, 1e-3);
    EXPECT_EQ(noteToMidi("C4"), 60);
    EXPECT_EQ(noteToMidi("C#4"), 61);
    EXPECT_EQ(noteToMidi("Db4"), 61);
    EXPECT_EQ(noteToMidi("B3"), 59);
    // The octave number belongs to the letter, so Cb4 is one below C4, 60 - 1 = 59, and the same
    // key as B3.
    EXPECT_EQ(noteToMidi("Cb4"), 59);
    EXPECT_EQ(noteToMidi("a5"), 81);
    EXPECT_EQ(noteToMidi("C-1"), 0);
    for (const char* bad : {"", "H4", "C", "4", "C#", "Cx4", "C4.5", "C123"}) {
        EXPECT_THROW((void)noteToMidi(bad), std::invalid_argument) << bad;
    }
}

TEST(SynthInstrument, EveryPresetPlaysANoteOfTheRightLength) {
    const Instrument presets[] = {Instrument::lead(),  Instrument::bass(), Instrument::bell(),
                                  Instrument::pluck(), Instrument::pad(),  Instrument::kick(),
                                  Instrument::snare(), Instrument::hat()};
    for (const auto& instrument : presets) {
        const Signal note = instrument.play(instrument.hitHz, 0.25);
        // The duration is how long the note is held; its release comes on top.
        EXPECT_EQ(note.size(), samplesIn(0.25 + instrument.envelope.release));
        EXPECT_GT(peakOf(note), 0.05);
        EXPECT_LE(peakOf(note), 1.0);
        EXPECT_NEAR(note.back(), 0.0, 0.02) << "rings out to silence";
    }
    const Signal a = Instrument::lead().play(noteToHz("A4"), 0.5);
    EXPECT_NEAR(frequencyBetween(a, 0.1, 0.45), 440, 6) << "vibrato stays around the note";
}

TEST(SynthSequence, NotesFallOnTheirBeats) {
    Sequence tune;
    tune.bpm = 120;  // half a second a beat
    // A note or rest without a length lasts one beat, so the beats are 1 + 1 + 0.5 + 0.5 + 2 = 5.
    // At half a second each, E5 starts at 1.0 s, A5 at 1.25 s and the chord at 1.5 s.
    tune.tracks.push_back({Instrument::bell(), "A4 - E5:0.5 A5:1/2 C5+E5+G5:2"});
    EXPECT_DOUBLE_EQ(beatsOf(tune.tracks[0].notes), 5);
    const Signal s = render(tune);
    // The chord starts at 1.5 s, sounds 90 % of its second and rings out over the bell's release.
    EXPECT_EQ(s.size(), samplesIn(1.5 + 0.9 + Instrument::bell().envelope.release));
    EXPECT_NEAR(frequencyBetween(s, 0.05, 0.4), 440, 5);
    // The rest lasts from 0.5 to 1.0 s; only its second half is measured, to give A4 time to ring
    // out.
    EXPECT_LT(rms(s, 0.75, 1.0), 0.3 * rms(s, 0.0, 0.25)) << "the rest is quiet (only the ring-out)";
    // E5 is held for 90 % of its quarter second, until 1.225 s, so the window ends just before its
    // release.
    EXPECT_NEAR(frequencyBetween(s, 1.02, 1.22), noteToHz("E5"), 8);
    EXPECT_NEAR(frequencyBetween(s, 1.27, 1.47), noteToHz("A5"), 12);
    EXPECT_GT(rms(s, 1.5, 1.8), rms(s, 1.3, 1.45)) << "the chord is louder than one note";

    // In turn: an empty length, one that is no number, an unknown note letter, a length of zero, a
    // zero divisor, and a chord lacking its second note.
    for (const char* bad : {"A4:", "A4:x", "Q4", "A4:0", "A4:1/0", "A4+:1"}) {
        EXPECT_THROW((void)beatsOf(bad), std::invalid_argument) << bad;
    }
}

TEST(SynthSequence, ALoopIsExactlyItsBeatsAndItsSeamIsSmooth) {
    Sequence loop;
    loop.bpm = 150;  // 0.4 s a beat: 8 beats are 3.2 s
    loop.tracks.push_back({Instrument::pad(), "C4+E4+G4:4~ A3+C4+E4:4~", 0.8});
    // Seven whole beats and two halves make 8, matching the pad's two chords of 4.
    loop.tracks.push_back({Instrument::kick(), "x - x - x - x x:1/2 x:1/2"});
    const Signal once = renderLoop(loop);
    EXPECT_EQ(once.size(), samplesIn(3.2));
    // The pad's last chord rings past the end; folded back, it is what the loop starts with.
    const Signal plain = render(loop);
    ASSERT_GT(plain.size(), once.size());
    EXPECT_NE(once[100], plain[100]);
    // Played twice over, the loop's second pass is what the tune sounds like when it really goes on:
    // the same parts written out twice, rendered in one piece.
    Sequence written = loop;
    // The space keeps the last note of the first pass and the first note of the second from
    // running together into one word.
    for (auto& track : written.tracks) track.notes += " " + track.notes;
    const Signal goingOn = render(written);
    const Signal twice = concat(once, once);
    double worst = 0;
    // Only the second pass is compared. The first can't match, because the loop already opens with
    // the ring-out of its own end, which the written-out tune doesn't have there.
    for (std::size_t i = once.size(); i < twice.size(); ++i)
        worst = std::max(worst, double(std::fabs(twice[i] - goingOn[i])));
    EXPECT_LT(worst, 1e-5);
}

TEST(SynthLoop, MakeSeamlessRemovesTheClickAtTheWrap) {
    // A drone whose level drifts from -0.3 to 0.3: its end does not meet its start.
    Signal drone = tone(Wave::Sine, 110, 2.0, 0.4);
    for (std::size_t i = 0; i < drone.size(); ++i) {
        drone[i] +=
            static_cast<float>(-0.3 + 0.6 * static_cast<double>(i) / static_cast<double>(drone.size()));
    }
    const Signal raw = concat(drone, drone);
    // The step from the last sample of one copy to the first of the next. The sine completes 220
    // whole periods and so meets itself; what is left is nearly all of the drift, about 0.6.
    const double rawSeam = std::fabs(raw[drone.size()] - raw[drone.size() - 1]);
    const Signal seamless = makeSeamless(drone, 0.25);
    // The fade uses up its own length of the sound: 2 s become 1.75 s.
    EXPECT_EQ(seamless.size(), drone.size() - samplesIn(0.25));
    const double seam = std::fabs(seamless.front() - seamless.back());
    double typical = 0;
    for (std::size_t i = 1; i < seamless.size(); ++i) typical += std::fabs(seamless[i] - seamless[i - 1]);
    typical /= static_cast<double>(seamless.size() - 1);
    // The wrap is judged by the mean step inside the sound, so the limit follows the drone's own
    // pitch and level.
    EXPECT_LT(seam, 4 * typical);
    EXPECT_GT(rawSeam, 0.5) << "the raw wrap clicks";
    // A fade of zero length leaves the signal as it was.
    EXPECT_EQ(makeSeamless(Signal(10, 0.5f), 0), Signal(10, 0.5f));
}

// Two short sounds made the way the game's will be: they must come out as usable library sounds.
TEST(SynthExamples, AShotAndAMenuBlip) {
    Signal shot = sweep(Wave::Square, 1400, 180, 0.18, Curve::Exponential, 0.5);
    Signal hiss = noise(0.18, NoiseColor::White, 11, 0.4);
    // Filtered before mixing, so only the hiss loses its low end and the falling tone stays whole.
    highPass(hiss, 3000);
    mixInto(shot, hiss);
    // Held for 0.13 s with a release of 0.05 s, the envelope reaches zero just as the 0.18 s sound
    // ends.
    applyEnvelope(shot, Adsr{0.002, 0.12, 0.1, 0.05}, 0.13);
    // Comes after the envelope, which changes the peak; the other way round the shot could end up
    // quieter than 0.8.
    normalize(shot, 0.8);
    const auto shotSound = toSound(shot);
    EXPECT_NEAR(shotSound->lengthMs(), 180, 0.1);
    EXPECT_NEAR(peakOf(shot), 0.8, 1e-6);
    EXPECT_GT(frequencyBetween(shot, 0.0, 0.03), frequencyBetween(shot, 0.09, 0.13)) << "it falls";

    Sequence blip;
    blip.bpm = 600;  // a tenth of a second a beat
    // B6 starts at 0.1 s and sounds 90 % of its 0.2 s, until 0.28 s. The length limits below
    // therefore leave between 20 and 170 ms for the pluck's release.
    blip.tracks.push_back({Instrument::pluck(), "E6 B6:2"});
    const Signal menu = render(blip);
    const auto menuSound = toSound(menu);
    EXPECT_GT(menuSound->lengthMs(), 300);
    EXPECT_LT(menuSound->lengthMs(), 450);
    for (float s : menuSound->floats()) ASSERT_LE(std::fabs(s), 1.0f);
}

}  // namespace
