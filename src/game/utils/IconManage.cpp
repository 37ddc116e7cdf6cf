/*
 * Connects a screen's two toggle buttons to the sound manager. init attaches the shared listeners
 * and puts the stored flags on the buttons, a click flips one flag and passes it to the button and
 * the sound manager, and destroy detaches the pair. The flags live in the single manager object,
 * so they outlast the buttons, which are held only weakly.
 */
#include "game/utils/IconManage.hpp"

#include "framework/toolutil/EventManager.hpp"
#include "framework/toolutil/SoundsManager.hpp"
#include "runtime/events/Event.hpp"

namespace game {

namespace {
std::unique_ptr<IconManage>& slot() {
    static std::unique_ptr<IconManage> manager;
    return manager;
}
}  // namespace

IconManage& IconManage::instance() {
    auto& manager = slot();
    if (!manager) manager.reset(new IconManage());
    return *manager;
}

void IconManage::reset() {
    // click_ captures the manager's raw this, so the listeners must come off the buttons before
    // the object is deleted.
    if (slot()) slot()->destroy();
    slot().reset();
}

IconManage::IconManage()
    : click_([this](rt::Event& event) { clicked(event); }), touch_([](rt::Event&) {
          framework::toolutil::SoundsManager::instance().playSound("sound_menu_touch", 1);
      }) {}

void IconManage::init(const std::shared_ptr<ExtButton>& musicButton,
                      const std::shared_ptr<ExtButton>& soundButton) {
    music_ = musicButton;
    sound_ = soundButton;
    // Either button may be null; the other is still served.
    for (const auto& button : {musicButton, soundButton}) {
        if (!button) continue;
        framework::EventManager::addEventListener(button, rt::MouseEvent::CLICK, click_, true);
        framework::EventManager::addEventListener(button, rt::MouseEvent::ROLL_OVER, touch_, true);
    }
    if (musicButton) musicButton->enable(musicFlag_);
    if (soundButton) soundButton->enable(soundFlag_);
}

void IconManage::destroy() {
    // A button that is already gone locks to null and needs no detaching.
    for (const auto& button : {music_.lock(), sound_.lock()}) {
        if (!button) continue;
        framework::EventManager::removeEventListener(button, std::string(rt::MouseEvent::CLICK), click_);
        framework::EventManager::removeEventListener(button, std::string(rt::MouseEvent::ROLL_OVER), touch_);
    }
    music_.reset();
    sound_.reset();
}

void IconManage::clicked(rt::Event& event) {
    auto& sounds = framework::toolutil::SoundsManager::instance();
    auto music = music_.lock();
    auto sound = sound_.lock();
    // The toggles switch off mouse children, so a click on their artwork has the button itself as
    // target.
    if (music && event.target() == music.get()) {
        musicFlag_ = !musicFlag_;
        music->enable(musicFlag_);
        sounds.MusicEnable(musicFlag_);
    } else if (sound && event.target() == sound.get()) {
        soundFlag_ = !soundFlag_;
        sound->enable(soundFlag_);
        sounds.Enabled(soundFlag_);
    }
    // Heard only while effects are on: switching them off is silent, switching them on answers.
    sounds.playSound("sound_menu_press", 1);
}

}  // namespace game
