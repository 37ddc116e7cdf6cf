#pragma once

#include <memory>

#include "framework/view/AbstractGeneralView.hpp"
#include "game/control/MenuCoreReceivers.hpp"
#include "game/utils/AudioBtnManage.hpp"
#include "runtime/display/MovieClip.hpp"

namespace game {

/// The title screen: Play (to the level map, with a fresh score and three lives), How to play, the
/// music and sound toggles, more games and the portal logo, over the menu music.
class MainMenu : public framework::AbstractGeneralView {
  public:
    explicit MainMenu(Token token) : AbstractGeneralView(token) {}

    /// Whether a main menu was shown in this run (the first one reports it to the analytics).
    static inline bool shown = false;

  protected:
    void construct() override;
    void run() override { controller_.execute(*this); }
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    std::shared_ptr<rt::DisplayObject> play_, howToPlay_;
    ButtonList buttons_;
    MainMenuCoreReceiver controller_;
    rt::Listener click_;
};

/// The level map: loads the saved progress, unlocks the levels up to the furthest one, marks it, saves
/// the progress again and starts the chosen level.
class GatePassMenu : public framework::AbstractGeneralView {
  public:
    explicit GatePassMenu(Token token) : AbstractGeneralView(token) {}

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    std::shared_ptr<rt::DisplayObject> mainMenu_;
    ButtonList buttons_;
    rt::Listener click_;
    rt::Listener touch_;
};

/// The instructions page. Opened from the main menu it leads on to the level map; opened over the
/// pause screen it goes away by itself and leaves the pause screen as it was.
class UIHowToPlay : public framework::AbstractGeneralView {
  public:
    explicit UIHowToPlay(Token token) : AbstractGeneralView(token) {}

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    std::shared_ptr<rt::DisplayObject> back_;
    ButtonList buttons_;
    rt::Listener click_;
    bool overPause_ = false;  // closed over the pause screen
};

}  // namespace game
