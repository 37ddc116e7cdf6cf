#pragma once

#include <string_view>

namespace assets::synth {

/// Equal-tempered pitch with A4 = 440 Hz.
[[nodiscard]] double midiToHz(double midiNote);
/// A note name: a letter A to G, then '#' or 'b' (any number), then an octave (C4 is middle C, MIDI 60),
/// e.g. "A4", "F#3", "Bb5", "C-1". Raises std::invalid_argument for anything else.
[[nodiscard]] double noteToMidi(std::string_view name);
[[nodiscard]] double noteToHz(std::string_view name);

}  // namespace assets::synth
