#pragma once

#include <string>

#include "runtime/events/Event.hpp"

namespace game {

/// The screen and level flow event; its types are the vocabulary between the screens, the level and
/// `Game`. It carries no payload and is never cancelable.
class LabelEvent : public rt::Event {
  public:
    static constexpr const char* NEXT_LEVEL = "NEXT_LEVEL";
    static constexpr const char* PLAY_AGAIN = "PLAY_AGAIN";
    static constexpr const char* NOTICED_DEL = "NOTICED_DEL";
    static constexpr const char* RAIL_WIN_MOVIE_OVER = "RAIL_WIN_MOVIE_OVER";
    static constexpr const char* RESET = "FAIL_RESET";
    static constexpr const char* LIFE_OVER_TRY_AGAIN = "LIFE_OVER_TRY_AGAIN";
    static constexpr const char* UPDATE_BLINK_RAILMANAGE_INDEX = "UPDATE_BLINK_RAILMANAGE_INDEX";
    static constexpr const char* BLINK_COMPLETE = "BLINK_COMPLETE";
    static constexpr const char* Pause_Event = "Pause_Event";

    explicit LabelEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable) {}
};

}  // namespace game
