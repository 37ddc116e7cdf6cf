#pragma once

#include <memory>

#include "runtime/display/Sprite.hpp"
#include "runtime/events/Listener.hpp"

namespace game {

/// The game's start and its level progression. Built once with the game container: it shows the first
/// main menu, fills the global state, reads the level files and selects the first level; from then on
/// it answers the screens' flow events by moving the current gate and level and reloading the level.
class Game {
  public:
    explicit Game(std::shared_ptr<rt::Sprite> gameContainer);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& gameContainer() const { return container_; }

    /// Tells the level screen and the menus how to make each other (done by the first game).
    static void connectScreens();

  private:
    void nextLevel(rt::Event& event);
    void playAgain(rt::Event& event);
    void reload(rt::Event& event);
    static void reloadLevel();

    std::shared_ptr<rt::Sprite> container_;
    rt::Listener next_, again_, reset_, tryAgain_;
};

}  // namespace game
