#pragma once

#include <memory>

#include "runtime/display/MovieClip.hpp"

namespace game {

/// Plays an effect clip once in a parent clip and removes it on reaching its last frame. While the game
/// is paused (`pauseState` of `Config`) the clip stands still. The end is announced by Event::COMPLETE
/// dispatched on the clip, before it is removed; a listener that moved or tore the clip down then keeps
/// it from being removed again. Nothing keeps a movie but the clip's frame listener, so a clip torn down
/// by someone else simply ends it, without a completion.
class CharMovie : public std::enable_shared_from_this<CharMovie> {
  public:
    /// Adds `clip` on top of `parent` and starts it. Raises ArgumentError "--CharMovie Error--" when
    /// either is missing; nothing is added then.
    static std::shared_ptr<CharMovie> play(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                           const std::shared_ptr<rt::MovieClip>& clip);

    /// Use `play`; public for make_shared.
    CharMovie(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
              const std::shared_ptr<rt::MovieClip>& clip);

  private:
    void onFrame();
    void end();

    std::weak_ptr<rt::DisplayObjectContainer> _par;  // the parent owns the clip while it plays
    std::weak_ptr<rt::MovieClip> _mc;
};

}  // namespace game
