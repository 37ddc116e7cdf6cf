#pragma once

#include <string>
#include <vector>

#include "assets/synth/Instrument.hpp"
#include "assets/synth/Signal.hpp"

namespace assets::synth {

/// A part for one instrument, written as space-separated tokens, each `pitch[:beats]` with an optional
/// trailing `~` (held for its whole length; otherwise a note sounds for 90 % of it, then releases):
/// - pitch: a note name ("C5", "F#4", "Bb3"), a chord of names joined by '+' ("C4+E4+G4"), "x" for
///   the instrument's own hit pitch (drums), or "-" for a rest;
/// - beats: a decimal or a fraction ("0.5", "1/3"); 1 when left out.
/// Example: "E5:0.5 G5:0.5 C6 - x:1/2".
struct Track {
    Instrument instrument;
    std::string notes;
    double gain = 1;
};

struct Sequence {
    double bpm = 120;
    std::vector<Track> tracks;
};

/// The beats a part lasts. Raises std::invalid_argument for a token it cannot read, naming it.
[[nodiscard]] double beatsOf(const std::string& notes);

/// Every track from the start, mixed; as long as the longest track plus the ring-out of its last notes.
[[nodiscard]] Signal render(const Sequence& sequence);

/// Exactly as long as the longest track, for playing on a loop: sound that rings past the end is folded
/// back onto the beginning, as it would be heard when the loop repeats, so the seam is inaudible.
[[nodiscard]] Signal renderLoop(const Sequence& sequence);

}  // namespace assets::synth
