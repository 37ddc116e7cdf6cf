#pragma once

#include <memory>

#include "framework/view/AbstractGeneralView.hpp"
#include "game/control/MenuCoreReceivers.hpp"
#include "game/utils/AudioBtnManage.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/time/Timer.hpp"

namespace game {

/// The pause overlay over a running level: Continue (only the overlay goes), New game (back to the main
/// menu and the first level), How to play (over the overlay) and the music and sound toggles. It stops
/// the level clock and the effects; the music goes on.
class PauseMenu : public framework::AbstractGeneralView {
  public:
    explicit PauseMenu(Token token) : AbstractGeneralView(token) {}

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);
    void arrived(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    std::shared_ptr<rt::DisplayObject> continue_, newGame_, howToPlay_;
    ButtonList buttons_;
    rt::Listener click_, arrival_;
};

/// The life-lost overlay: after 2000 ms or a click the same level starts again.
class YouLostMenu : public framework::AbstractGeneralView {
  public:
    explicit YouLostMenu(Token token);

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void finish(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    rt::Timer timer_{2000, 1};
    rt::Listener finish_;
};

/// After the last life: shows the run's score; Try again restarts the same level with three lives and
/// no score; Main menu.
class LifeOverMenu : public framework::AbstractGeneralView {
  public:
    explicit LifeOverMenu(Token token) : AbstractGeneralView(token) {}

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);

    std::shared_ptr<rt::Sprite> ui_;
    std::shared_ptr<rt::DisplayObject> playAgain_, mainMenu_;
    ButtonList buttons_;
    LifeOverMenuCoreReceiver controller_;
    rt::Listener click_;
};

/// After a won level: the level's statistics with the time bonus paid; OK or Space goes on to the next
/// level, or to the game-complete screen after the last one.
class LevelWinMenu : public framework::AbstractGeneralView {
  public:
    explicit LevelWinMenu(Token token) : AbstractGeneralView(token) {}

  protected:
    void construct() override;
    void run() override {}
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);
    void keyDown(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    std::shared_ptr<rt::DisplayObject> ok_;
    ButtonList buttons_;
    LevelWinMenuCoreReceiver controller_;
    rt::Listener click_, key_;
    std::weak_ptr<rt::EventDispatcher> keySource_;
};

/// Game complete: shows and submits the run's total score; Main menu.
class OverMenu : public framework::AbstractGeneralView {
  public:
    explicit OverMenu(Token token) : AbstractGeneralView(token) {}

  protected:
    void construct() override;
    void run() override { controller_.execute(*this); }
    void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void destroy() override;

  private:
    void clicked(rt::Event& event);

    std::shared_ptr<rt::MovieClip> ui_;
    std::shared_ptr<rt::DisplayObject> mainMenu_;
    ButtonList buttons_;
    OverMenuCoreReceiver controller_;
    rt::Listener click_;
};

}  // namespace game
