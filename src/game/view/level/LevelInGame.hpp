#pragma once

#include <memory>

#include "framework/view/AbstractGeneralView.hpp"
#include "game/utils/AudioBtnManage.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

class LevelInGameCoreReceiver;
class ShooterDevice;

/// The screen of one attempt at one level: background, banner, shooter and the level controller. Each
/// unpaused frame it runs the intro or the play step and then the shooter. It turns P, focus loss and
/// the banner's menu button into the pause overlay, and the controller's synthetic key codes into the
/// life-lost overlay and the next screens.
class LevelInGame : public framework::AbstractGeneralView {
  public:
    /// The background's pit pulses of the latest level screen (none when the art has none). Held
    /// weakly: they belong to that screen.
    static inline std::weak_ptr<rt::MovieClip> hole;
    static inline std::weak_ptr<rt::MovieClip> hole2;

    explicit LevelInGame(Token token);
    ~LevelInGame() override;

    [[nodiscard]] const std::shared_ptr<ShooterDevice>& shooter() const { return _shooter; }
    /// Whether the intro is over ("BLINK_COMPLETE" arrived).
    [[nodiscard]] bool introOver() const { return _introOver; }
    [[nodiscard]] const std::shared_ptr<LevelInGameCoreReceiver>& controller() const { return _coreReceiver; }

    /// The background linkage for a gate and level: gates past 4 fold onto gates 1 to 4.
    [[nodiscard]] static std::string backgroundName(int gate, int level);

  protected:
    void construct() override;
    void run() override;
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void buildScene();
    void keyDownHandler(rt::Event& event);
    void deactivateHandler(rt::Event& event);
    void menuButtonDown(rt::Event& event);
    void blinkComplete(rt::Event& event);
    void noticeDelHandle(rt::Event& event);
    void removeOwnListeners();
    static void sendKey(unsigned keyCode);

    std::shared_ptr<rt::MovieClip> _banner;
    std::shared_ptr<rt::DisplayObject> _menuButton;
    ButtonList _bannerButtons;  // the banner's buttons with the button sounds: its menu button
    std::shared_ptr<ShooterDevice> _shooter;
    std::shared_ptr<rt::MovieClip> _background;
    std::shared_ptr<LevelInGameCoreReceiver> _coreReceiver;
    bool _introOver = false;

    rt::Listener _onKeyDown;
    rt::Listener _onDeactivate;
    rt::Listener _onMenuDown;
    rt::Listener _onBlinkComplete;
    rt::Listener _onNoticeDel;
};

}  // namespace game
