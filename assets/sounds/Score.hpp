#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "assets/sounds/SoundKit.hpp"

namespace assets::sound {

/// One note of a part: when (in beats), how long (in beats), which pitch (MIDI number) and how hard.
struct Note {
    double beat = 0;
    double beats = 1;
    double midi = 60;
    double velocity = 1;
};

/// Reads a line of notes such as "F5:1 A5:.5 -:.5 C6:2" from `startBeat` on: a note name as the
/// synthesiser reads it ("F#4", "Bb3"), or "-" for a rest, then ":" and a length in beats (a decimal or
/// a fraction such as "1/3") that later notes keep until they give their own. A "!" after the length
/// accents the note.
[[nodiscard]] std::vector<Note> notes(std::string_view line, double startBeat = 0, double velocity = 0.8);
/// The MIDI numbers of a chord such as "Dm", "Bb", "C7", "Fmaj7", "Gsus4" or "E", root in `octave`.
[[nodiscard]] std::vector<double> chord(std::string_view name, int octave);

using Voice = std::function<Signal(double hz, double hold, double velocity)>;

/// A piece laid out in beats at a tempo. Parts are played into it one note at a time; `loop` folds the
/// tails past the end back onto the start, `oneShot` keeps them.
class Arrangement {
  public:
    Arrangement(double bpm, double beats, double tailSeconds = 3.0);

    [[nodiscard]] double secondsPerBeat() const { return 60.0 / bpm_; }
    [[nodiscard]] double secondsAt(double beat) const { return beat * secondsPerBeat(); }
    [[nodiscard]] std::size_t sampleAt(double beat) const { return synth::samplesIn(secondsAt(beat)); }
    [[nodiscard]] double beats() const { return beats_; }

    /// Plays the notes on a voice into the mix at `gain`, sending `roomSend` of it to the shared room.
    void play(const Voice& voice, const std::vector<Note>& part, double gain, double roomSend = 0);
    /// Places a ready sound (a drum hit) at each beat of `beats`.
    void hits(const Signal& sound, const std::vector<double>& beats, double gain, double roomSend = 0);

    /// The mix with the room added at `roomLevel`, folded into a loop of exactly the piece's length.
    [[nodiscard]] Signal loop(double roomLevel, double peak);
    /// The mix with the room added, trimmed to at most `maxSeconds` with a fade at the end.
    [[nodiscard]] Signal oneShot(double roomLevel, double peak, double maxSeconds);

  private:
    [[nodiscard]] Signal withRoom(double roomLevel) const;
    static void finish(Signal& out, double peak);

    double bpm_;
    double beats_;
    Signal mix_;
    Signal send_;
};

/// Beats from `from` (inclusive) to `to` (exclusive) every `step`, skipping none.
[[nodiscard]] std::vector<double> every(double from, double to, double step, double offset = 0);

}  // namespace assets::sound
