#pragma once

#include <memory>

#include "runtime/display/Sprite.hpp"
#include "runtime/events/Listener.hpp"

#include <functional>
#include <vector>

namespace app {

/// Stands in for the game until the game itself is built: it is given the game container and adds
/// nothing to it, unless a level was asked for on the command line (`--level GATE-LEVEL`, see
/// `game::StartLevel`). Then it plays that level straight away, with plain overlays in place of the
/// menus: a press on the pause overlay continues, on the life-lost overlay plays the level again, on
/// the level-won overlay goes on to the next level and on the life-over overlay starts a new run of
/// the same level. `Main` builds it where it will build the game.
class GameStub {
  public:
    explicit GameStub(std::shared_ptr<rt::Sprite> gameContainer);
    ~GameStub();

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& gameContainer() const { return gameContainer_; }

  private:
    void startLevel(int gate, int level);
    void replaceScreens(int gate, int level);
    std::shared_ptr<rt::DisplayObject> overlay(std::function<void()> onPress);

    std::shared_ptr<rt::Sprite> gameContainer_;
    std::vector<rt::Listener> pressListeners_;
};

}  // namespace app
