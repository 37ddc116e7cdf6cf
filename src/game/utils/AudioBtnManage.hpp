#pragma once

#include <memory>

#include "framework/toolutil/ArrayList.hpp"
#include "runtime/display/DisplayObject.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// The buttons a screen registers for the button sounds.
using ButtonList = framework::ArrayList<std::shared_ptr<rt::DisplayObject>>;

/// Gives buttons their press sound ("sound_menu_press", at the press, before other press listeners)
/// and their roll-over sound ("sound_menu_touch"). The listeners go when the button leaves the stage or
/// when `destroy` is called with the list.
class AudioBtnManage {
    class Token {
        Token() = default;
        friend class AudioBtnManage;
    };

  public:
    static constexpr int PRESS_PRIORITY = 2;

    /// The one object (spelled so).
    [[nodiscard]] static AudioBtnManage& instace();

    /// Raises rt::Error "单例" without the token.
    explicit AudioBtnManage(const Token*);

    /// Every clip of the list gets both sounds; entries that are not clips are skipped.
    void init(const ButtonList& buttons);
    /// Takes both sounds off every clip of the list.
    void destroy(const ButtonList& buttons);

  private:
    rt::Listener press_;
    rt::Listener touch_;
};

}  // namespace game
