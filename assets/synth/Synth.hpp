#pragma once

// The sound synthesiser for the asset library, in one include. Sounds are authored in code:
//
//   using namespace assets::synth;
//   Signal zap = sweep(Wave::Square, 1400, 180, 0.18);            // a falling shot
//   applyEnvelope(zap, Adsr{0.002, 0.12, 0.1, 0.05}, 0.13);
//
//   Sequence tune{.bpm = 132, .tracks = {{Instrument::lead(), "E5:0.5 G5:0.5 C6:2 - "},
//                                        {Instrument::bass(), "C3:2 G2:2"}}};
//   Signal music = renderLoop(tune);                                 // loops without a seam
//
//   library.addSound("sound_name", toSound(zap));

#include "assets/synth/Envelope.hpp"
#include "assets/synth/Filter.hpp"
#include "assets/synth/Instrument.hpp"
#include "assets/synth/Loop.hpp"
#include "assets/synth/Oscillator.hpp"
#include "assets/synth/Pitch.hpp"
#include "assets/synth/Sequence.hpp"
#include "assets/synth/Signal.hpp"
