#pragma once

#include "framework/view/AbstractGeneralView.hpp"

namespace game {

/// The main menu's controller: remembers its screen; its frame step and destroy do nothing.
class MainMenuCoreReceiver {
  public:
    void initi(framework::AbstractGeneralView& view) { view_ = &view; }  // spelled so
    void execute(framework::AbstractGeneralView& /*view*/) {}
    void destroy(framework::AbstractGeneralView& /*view*/) { view_ = nullptr; }

  private:
    framework::AbstractGeneralView* view_ = nullptr;
};

/// The life-over screen's controller: does nothing.
class LifeOverMenuCoreReceiver {
  public:
    void init(framework::AbstractGeneralView& /*view*/) {}
    void execute(framework::AbstractGeneralView& /*view*/) {}
    void destroy(framework::AbstractGeneralView& /*view*/) {}
};

/// The game-complete screen's controller: does nothing.
class OverMenuCoreReceiver {
  public:
    void init(framework::AbstractGeneralView& /*view*/) {}
    void execute(framework::AbstractGeneralView& /*view*/) {}
    void destroy(framework::AbstractGeneralView& /*view*/) {}
};

/// The level-won screen's controller: fills the statistics of the child "levelWinMenu" of its screen,
/// in the order the services need (the time bonus is paid as it is read, before the total).
class LevelWinMenuCoreReceiver {
  public:
    void init(framework::AbstractGeneralView& view);
    void execute(framework::AbstractGeneralView& /*view*/) {}
    void destroy(framework::AbstractGeneralView& /*view*/) {}
};

}  // namespace game
