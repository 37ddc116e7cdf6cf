#pragma once

#include "assets/synth/Envelope.hpp"
#include "assets/synth/Oscillator.hpp"
#include "assets/synth/Signal.hpp"

namespace assets::synth {

/// A voice that plays notes: an oscillator (or noise) with optional detuned twin, octave partial,
/// vibrato and falling pitch, shaped by filters and an envelope. Presets cover the usual parts of a
/// small game tune; adjust their fields for variations.
struct Instrument {
    enum class Source { Tone, Noise };

    Source source = Source::Tone;
    Wave wave = Wave::Square;
    double detuneCents = 0;  ///< a second oscillator this far above (0: none), for width
    double octaveMix = 0;    ///< level of a sine an octave above, for bells and organs
    double vibratoHz = 0;
    double vibratoCents = 0;
    double pitchDrop = 0;  ///< semitones above the note at the start, falling away (kicks, zaps)
    double pitchDropSeconds = 0.04;
    double lowPassHz = 0;   ///< 0: none
    double highPassHz = 0;  ///< 0: none
    Adsr envelope;
    double gain = 0.5;
    double hitHz = 220;  ///< the pitch of an "x" in a sequence (drums)

    /// One note held for `held` seconds; it lasts `held + envelope.release`.
    [[nodiscard]] Signal play(double hz, double held) const;

    static Instrument lead();   ///< square with a little vibrato
    static Instrument bass();   ///< soft triangle, low-passed
    static Instrument bell();   ///< sine with an octave partial, long ring, no sustain
    static Instrument pluck();  ///< saw, dark and short
    static Instrument pad();    ///< detuned saws, slow attack
    static Instrument kick();   ///< falling sine
    static Instrument snare();  ///< bright noise burst
    static Instrument hat();    ///< very short high noise
};

}  // namespace assets::synth
