#pragma once

#include "assets/sounds/SoundKit.hpp"

namespace assets::sound {

/// The game's sound effects, one function per linkage name; each is a finished one-shot sound, except
/// `ballSlow`, which loops seamlessly on its own.
namespace effect {

Signal menuPress();       ///< "sound_menu_press": a crisp button click
Signal menuTouch();       ///< "sound_menu_touch": a soft tick under the pointer
Signal mapSelectPress();  ///< "sound_mapselect_press": a heavier two-note select
Signal mapSelectTouch();  ///< "sound_mapselect_touch": a rising blip
Signal shootBall();       ///< "sound_shootball_sound": the shot's thunk
Signal shootIn();         ///< "sound_shootin": a ball clacking into the chain
Signal ballClear1();      ///< "sound_ballclear1": a bright pop
Signal ballClear2();      ///< "sound_ballclear2": the same pop a step higher
Signal hushIn();          ///< "sound_hushin": balls rushing in
Signal ballFast();        ///< "sound_ballfast_sound": the chain racing, a rumble that speeds up
Signal ballSlow();        ///< "sound_ballslow_sound": the chain's steady roll, a seamless loop
Signal partBack();        ///< "sound_partback": a reverse swoosh as a part rolls back
Signal partBackHit();     ///< "sound_partbackhit": the solid knock of parts meeting
Signal distanceAward();   ///< "sound_distanceaward_sound": a rising bonus chime
Signal circle();          ///< "sound_circle_sound": the intro comet's sparkling swirl
Signal distanceWarn();    ///< "sound_distancewarn_sound": a two-tone warning
Signal arriave();         ///< "sound_arriave_sound": the score bar's arrival chime
Signal gapAward();        ///< "sound_gapaward_sound": a bright ding
Signal ballBlink();       ///< "sound_ballblink_sound": a twinkle
Signal bomb();            ///< "sound_bomb_sound": the explosion
Signal decreaseSpeed();   ///< "sound_decreasespeed_sound": a falling slow-motion tone
Signal fruit();           ///< "sound_fruit_sound": a fruit popping in
Signal shotFruit();       ///< "sound_shotfruit_sound": a juicy crunch and a reward chime

}  // namespace effect
}  // namespace assets::sound
