#include "assets/sounds/Music.hpp"

#include <string_view>

#include "assets/sounds/Instruments.hpp"
#include "assets/sounds/Score.hpp"

namespace assets::sound {

namespace {

namespace in = instrument;

/// Chord names, one a bar of four beats.
using Changes = std::vector<std::string_view>;

std::vector<Note> held(const Changes& changes, int octave, double velocity) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < changes.size(); ++bar)
        for (double midi : chord(changes[bar], octave)) out.push_back({bar * 4.0, 4.0, midi, velocity});
    return out;
}

/// Chords struck on the off-beats ("and" of every beat), the bouncy comping of the menu theme.
std::vector<Note> offBeats(const Changes& changes, int octave, double velocity) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < changes.size(); ++bar)
        for (double beat = 0.5; beat < 4; beat += 1)
            for (double midi : chord(changes[bar], octave))
                out.push_back({bar * 4.0 + beat, 0.35, midi, velocity});
    return out;
}

/// A broken chord: the pattern's entries index the chord tones (an octave up past the last one).
std::vector<Note> broken(const Changes& changes, int octave, std::vector<int> pattern, double step,
                         double velocity) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < changes.size(); ++bar) {
        const auto tones = chord(changes[bar], octave);
        const auto n = static_cast<int>(std::min<std::size_t>(tones.size(), 3));
        int k = 0;
        for (double beat = 0; beat < 4 - 1e-9; beat += step, ++k) {
            const int idx = pattern[static_cast<std::size_t>(k) % pattern.size()];
            const double midi = tones[static_cast<std::size_t>(idx % n)] + 12.0 * (idx / n);
            const double accent = (k % 4 == 0) ? 1.0 : 0.8;
            out.push_back({bar * 4.0 + beat, step, midi, velocity * accent});
        }
    }
    return out;
}

std::vector<Note> transpose(std::vector<Note> part, double semitones, double velocityScale = 1) {
    for (Note& n : part) {
        n.midi += semitones;
        n.velocity *= velocityScale;
    }
    return part;
}

/// Bass: root for a beat and a half, the fifth on the "and" of two, root, then a walking note.
std::vector<Note> walkingBass(const Changes& changes, int octave, double velocity) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < changes.size(); ++bar) {
        const auto tones = chord(changes[bar], octave);
        const double root = tones[0], fifth = tones[2];
        const double b = bar * 4.0;
        out.push_back({b, 1.4, root, velocity});
        out.push_back({b + 1.5, 0.45, fifth - 12, velocity * 0.8});
        out.push_back({b + 2, 0.9, root, velocity * 0.9});
        out.push_back({b + 3, 0.9, (bar % 2 == 0) ? root + 12 : fifth, velocity * 0.8});
    }
    return out;
}

std::vector<Note> drivingBass(const Changes& changes, int octave, double velocity) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < changes.size(); ++bar) {
        const double root = chord(changes[bar], octave)[0];
        for (int e = 0; e < 8; ++e) {
            const bool up = e == 3 || e == 7;
            out.push_back(
                {bar * 4.0 + e * 0.5, 0.42, root + (up ? 12 : 0), velocity * (e % 2 == 0 ? 1.0 : 0.75)});
        }
    }
    return out;
}

std::vector<Note> line(std::initializer_list<std::string_view> bars, double velocity) {
    std::vector<Note> out;
    double beat = 0;
    for (std::string_view bar : bars) {
        auto part = notes(bar, beat, velocity);
        out.insert(out.end(), part.begin(), part.end());
        beat += 4;
    }
    return out;
}

/// A looping track as the game's player plays it: it starts the next pass when it sees 0.999 of the track
/// played, which it may see up to a frame and an audio block late, and the mixer starts that pass on the
/// sample after the last one ends. So the pass ends on the period's end, and the file holds as many whole
/// periods as make its last thousandth last at least `kLatestRestart`: a restart that late still finds the
/// last pass playing. The period is turned to start on a crossing of zero at its first beat, so the track
/// starts and ends quietly.
Signal restartableLoop(Signal period) {
    constexpr double kLatestRestart = 0.06;
    if (period.empty()) return period;
    startNearZero(period, 0, synth::samplesIn(0.002));
    const double seconds = synth::secondsOf(period);
    const auto passes = static_cast<std::size_t>(std::ceil(kLatestRestart * 1000 / seconds - 1e-9));
    Signal out;
    out.reserve(period.size() * passes);
    for (std::size_t i = 0; i < passes; ++i) out.insert(out.end(), period.begin(), period.end());
    return out;
}

}  // namespace

Signal menuTheme() {
    const Changes changes = {"F",  "Dm", "Bb", "C", "F",  "Am", "Bb", "C",
                             "Dm", "Bb", "F",  "C", "Bb", "C",  "F",  "C"};
    Arrangement a(112, 64);
    const auto melody = line(
        {"C5:1 F5:1 A5:1.5 G5:.5", "F5:1 D5:1 A4:2", "Bb4:1 D5:1 F5:1 G5:1", "E5:1.5 D5:.5 C5:2",
         "C5:1 F5:1 A5:1.5 C6:.5", "C6:1 A5:1 E5:2", "F5:.5 G5:.5 F5:.5 D5:.5 Bb4:1 D5:1", "C5:1 E5:1 G5:2",
         "A5:1.5 G5:.5 F5:1 D5:1", "D5:1.5 F5:.5 Bb5:2", "A5:1 G5:1 F5:1 C5:1", "E5:1 G5:1 C6:2",
         "D6:1.5 C6:.5 Bb5:1 F5:1", "G5:1 A5:.5 Bb5:.5 C6:2", "A5:1 F5:1 C5:1 F5:1", "E5:1 D5:1 E5:1 G5:1"},
        0.8);
    a.play(in::pluckLead, melody, 0.9, 0.6);
    a.play(in::bell, transpose(melody, 12, 0.5), 0.25, 0.8);
    a.play(in::pad, held(changes, 3, 0.7), 0.7, 0.8);
    a.play(in::keys, offBeats(changes, 4, 0.45), 0.45, 0.4);
    a.play(in::bass, walkingBass(changes, 2, 0.85), 0.8);
    a.hits(in::kick(0.8), every(0, 64, 2), 0.8);
    a.hits(in::snare(0.5), every(32, 64, 2, 1), 0.55);
    a.hits(in::shaker(), every(0, 64, 0.5), 0.5);
    a.hits(in::hat(true, 0.6), every(0, 64, 4, 3.5), 0.4);
    return restartableLoop(a.loop(1.0, 0.27));
}

Signal mapTheme() {
    const Changes changes = {"G", "Em", "C", "D", "G", "Bm", "C", "D", "Em", "C", "Am", "D"};
    Arrangement a(96, 48);
    const auto melody =
        line({"D5:2 B4:1 D5:1", "E5:1.5 D5:.5 B4:2", "C5:1 E5:1 G5:1.5 E5:.5", "F#5:2 D5:2", "D5:2 G5:1 B5:1",
              "A5:1.5 F#5:.5 D5:2", "E5:1 G5:1 C6:1 B5:.5 A5:.5", "A5:3 -:1", "G5:1.5 F#5:.5 E5:1 B4:1",
              "C5:1 E5:1 G5:2", "A5:1 G5:1 E5:1 C5:1", "D5:1 E5:1 F#5:1 A5:1"},
             0.75);
    a.play(in::flute, melody, 0.8, 0.7);
    a.play(in::marimba, broken(changes, 4, {0, 1, 2, 3, 2, 1, 2, 1}, 0.5, 0.6), 0.6, 0.5);
    a.play(in::pad, held(changes, 3, 0.5), 0.45, 0.9);
    a.play(in::pizzBass, walkingBass(changes, 2, 0.75), 0.75);
    a.hits(in::shaker(0.8), every(0, 48, 1, 0.5), 0.45);
    a.hits(in::hat(false, 0.5), every(0, 48, 1), 0.3);
    a.hits(in::kick(0.55), every(0, 48, 4), 0.6);
    return restartableLoop(a.loop(1.0, 0.25));
}

Signal gameTheme() {
    const Changes changes = {"Am", "F", "C",  "G",  "Am", "F", "C", "E",
                             "F",  "G", "Am", "Am", "F",  "G", "E", "E"};
    Arrangement a(128, 64);
    const auto lead = line({"E5:1.5 D5:.5 C5:1 B4:1", "C5:1.5 A4:.5 F4:2", "G4:1 C5:1 E5:1.5 D5:.5",
                            "D5:2 B4:2", "E5:1.5 D5:.5 C5:1 E5:1", "A5:2 F5:1 A5:1", "G5:1.5 E5:.5 C5:1 E5:1",
                            "G#5:2 B5:1 G#5:1", "A5:1 C6:1 A5:.5 G5:.5 F5:1", "G5:1 B5:1 D6:1 B5:1",
                            "C6:1.5 B5:.5 A5:1 E5:1", "A5:3 -:1", "F5:.5 G5:.5 A5:1 C6:1 A5:1",
                            "B5:.5 C6:.5 D6:1 B5:1 G5:1", "G#5:1.5 A5:.5 B5:1 E6:1", "D6:1 B5:1 G#5:1 E5:1"},
                           0.8);
    a.play(in::pluckLead, lead, 0.75, 0.5);
    a.play(in::brass,
           line({"", "", "", "", "", "", "", "", "A4:4", "B4:4", "C5:4", "E5:4", "A4:4", "B4:4", "G#4:4",
                 "B4:4"},
                0.6),
           0.45, 0.6);
    a.play(in::arp, broken(changes, 4, {0, 2, 3, 2, 1, 2, 3, 4}, 0.25, 0.8), 0.55, 0.35);
    a.play(in::pad, held(changes, 3, 0.6), 0.5, 0.7);
    a.play(in::bass, drivingBass(changes, 2, 0.9), 0.85);
    a.hits(in::kick(), every(0, 64, 1), 0.9);
    a.hits(in::snare(0.8), every(0, 64, 2, 1), 0.7);
    a.hits(in::hat(false, 0.7), every(0, 64, 0.5, 0.5), 0.45);
    a.hits(in::hat(false, 0.35), every(0, 64, 0.5), 0.35);
    a.hits(in::crash(0.8), {0.0, 32.0}, 0.45);
    return restartableLoop(a.loop(1.0, 0.27));
}

Signal loseJingle() {
    Arrangement a(100, 6, 2.0);
    a.play(in::brass, notes("G4:.75 F#4:.75 F4:.75 E4:2.5", 0, 0.85), 0.9, 0.6);
    a.play(in::brass, notes("E4:.75 D#4:.75 D4:.75 C#4:2.5", 0, 0.5), 0.5, 0.6);
    a.play(in::pad, {{2.25, 2.2, 45, 0.7}, {2.25, 2.2, 52, 0.6}, {2.25, 2.2, 57, 0.6}}, 0.8, 0.7);
    a.play(in::bass, {{2.25, 2.0, 33, 0.8}}, 0.7);
    return a.oneShot(1.0, 0.34, 3.6);
}

Signal winJingle() {
    Arrangement a(140, 7, 2.0);
    const auto fanfare = notes("G4:1/3 C5 E5 G5:1 E5:.5 G5:.5 C6:3.5!", 0, 0.85);
    a.play(in::brass, fanfare, 0.9, 0.5);
    a.play(in::bell, transpose(fanfare, 12, 0.6), 0.35, 0.7);
    a.play(in::brass, {{3, 3.5, 64, 0.7}, {3, 3.5, 67, 0.7}, {3, 3.5, 72, 0.7}}, 0.6, 0.5);
    a.play(in::pad, {{3, 3.5, 48, 0.8}, {3, 3.5, 55, 0.7}, {3, 3.5, 64, 0.7}}, 0.7, 0.8);
    a.play(in::bass, {{3, 3.0, 36, 0.9}}, 0.8);
    a.hits(in::snare(0.6), {0, 0.3333, 0.6667}, 0.5);
    a.hits(in::kick(), {1, 3}, 0.8);
    a.hits(in::crash(), {3}, 0.6);
    return a.oneShot(1.0, 0.44, 4.6);
}

}  // namespace assets::sound
