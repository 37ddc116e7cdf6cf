/*
 * Gives buttons their press and hover sounds by attaching two listeners to each movie clip of a
 * list. All buttons share these two listeners, which are kept as members so that `destroy` can
 * name the same ones that `init` registered. `destroy` works from the list it is given, so it has
 * to receive the buttons that `init` got.
 */
#include "game/utils/AudioBtnManage.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Event.hpp"

namespace game {

AudioBtnManage& AudioBtnManage::instace() {
    static const Token token;
    static AudioBtnManage manager(&token);
    return manager;
}

AudioBtnManage::AudioBtnManage(const Token* token)
    : press_([](rt::Event&) {
          // The sound manager is looked up when the event arrives, so building this object does
          // not touch it.
          framework::toolutil::SoundsManager::instance().playSound("sound_menu_press", 1);
      }),
      touch_([](rt::Event&) {
          framework::toolutil::SoundsManager::instance().playSound("sound_menu_touch", 1);
      }) {
    if (token == nullptr) throw rt::Error("单例");
}

void AudioBtnManage::init(const ButtonList& buttons) {
    for (int i = 0; i < buttons.length(); ++i) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(buttons[i]);
        // The cast gives null for an empty entry or one that is not a movie clip; such entries get
        // no sounds.
        if (!clip) continue;
        framework::EventManager::addEventListener(clip, rt::MouseEvent::MOUSE_DOWN, press_, true,
                                                  PRESS_PRIORITY);
        // Only the press listener is given a priority of its own; hovering uses the default.
        framework::EventManager::addEventListener(clip, rt::MouseEvent::ROLL_OVER, touch_, true);
    }
}

void AudioBtnManage::destroy(const ButtonList& buttons) {
    for (int i = 0; i < buttons.length(); ++i) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(buttons[i]);
        if (!clip) continue;
        // Event type and listener have to pair up as in `init`: press with MOUSE_DOWN, touch with
        // ROLL_OVER.
        framework::EventManager::removeEventListener(clip, std::string(rt::MouseEvent::MOUSE_DOWN), press_);
        framework::EventManager::removeEventListener(clip, std::string(rt::MouseEvent::ROLL_OVER), touch_);
    }
}

}  // namespace game
