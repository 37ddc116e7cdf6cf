#pragma once

#include "assets/sounds/SoundKit.hpp"

namespace assets::sound {

/// The voices the music and the effects are played on. Each renders one note, `hold` seconds long at
/// `hz`, with its own tail, into a fresh buffer; `velocity` 0 to 1 scales level and brightness.
namespace instrument {

Signal bell(double hz, double hold, double velocity = 1);       ///< inharmonic FM bell, long ring
Signal marimba(double hz, double hold, double velocity = 1);    ///< wooden bar: fast upper partials
Signal keys(double hz, double hold, double velocity = 1);       ///< soft electric piano
Signal pluckLead(double hz, double hold, double velocity = 1);  ///< bright filtered square lead
Signal flute(double hz, double hold, double velocity = 1);      ///< breathy sine lead with vibrato
Signal brass(double hz, double hold, double velocity = 1);      ///< swelling saw section
Signal pad(double hz, double hold, double velocity = 1);        ///< slow, warm detuned saws
Signal bass(double hz, double hold, double velocity = 1);       ///< round plucked bass
Signal pizzBass(double hz, double hold, double velocity = 1);   ///< short, woody bass
Signal arp(double hz, double hold, double velocity = 1);        ///< short resonant synth stab

Signal kick(double velocity = 1);
Signal snare(double velocity = 1);
Signal hat(bool open, double velocity = 1);
Signal shaker(double velocity = 1);
Signal crash(double velocity = 1);

}  // namespace instrument
}  // namespace assets::sound
