/*
 * Turns note names into MIDI numbers and those into frequencies, twelve equal steps to the octave.
 */
#include "assets/synth/Pitch.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace assets::synth {

double midiToHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

double noteToMidi(std::string_view name) {
    // Semitones above C, since octave numbers change at C: A4 is nine steps above C4.
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&] { return std::invalid_argument("not a note name: \"" + std::string(name) + "\""); };
    if (name.empty()) throw bad();
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') throw bad();
    int semitone = kSteps[letter - 'A'];
    std::size_t i = 1;
    // Accidentals add up and may cross the octave: "Cb4" gives 59, below C4.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    std::string_view octaveText = name.substr(i);
    bool negative = false;
    if (!octaveText.empty() && octaveText[0] == '-') {
        negative = true;
        octaveText.remove_prefix(1);
    }
    // Two digits at most also keep the octave from overflowing.
    if (octaveText.empty() || octaveText.size() > 2) throw bad();
    int octave = 0;
    for (char c : octaveText) {
        if (c < '0' || c > '9') throw bad();
        octave = octave * 10 + (c - '0');
    }
    if (negative) octave = -octave;
    // "F#3" gives (3 + 1) * 12 + 6 = 54.
    return (octave + 1) * 12 + semitone;
}

double noteToHz(std::string_view name) {
    return midiToHz(noteToMidi(name));
}

}  // namespace assets::synth
