#pragma once

#include "framework/utils/SharedInstance.hpp"
#include "framework/utils/SoundPlayer.hpp"

namespace framework::toolutil {

/// The game's sound player: every sound of the game plays through it. A looping track starts its next
/// pass when 0.999 of the previous one has played (checked on every pump), and `stopAllSound` leaves the
/// button press sound "sound_menu_press" playing to its end.
class SoundsManager final : public SoundPlayer, public SharedInstance<SoundsManager> {
  public:
    static constexpr const char* PRESS_SOUND = "sound_menu_press";

  private:
    friend class SharedInstance<SoundsManager>;
    SoundsManager() : SoundPlayer(Options{.earlyCompletionPoll = true, .sparedLabel = PRESS_SOUND}) {}
};

}  // namespace framework::toolutil
