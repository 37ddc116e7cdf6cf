#pragma once

#include "framework/utils/SharedInstance.hpp"
#include "framework/utils/SoundPlayer.hpp"

namespace framework::utils {

/// The start-up framework's sound player: it receives the framework profile's music and sound flags and
/// plays nothing. Unlike the game's player it has no early-completion poll (a further pass starts on the
/// platform's own completion report), and `stopAllSound` spares no effect.
class SoundsManager final : public SoundPlayer, public SharedInstance<SoundsManager> {
  public:
  private:
    friend class SharedInstance<SoundsManager>;
    SoundsManager() : SoundPlayer(Options{}) {}
};

}  // namespace framework::utils
