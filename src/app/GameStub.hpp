#pragma once

#include <memory>

#include "runtime/display/Sprite.hpp"

namespace app {

/// Stands in for the game until the game itself is built: it is given the game container and adds
/// nothing to it. `Main` builds it where it will build the game.
class GameStub {
  public:
    explicit GameStub(std::shared_ptr<rt::Sprite> gameContainer) : gameContainer_(std::move(gameContainer)) {}

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& gameContainer() const { return gameContainer_; }

  private:
    std::shared_ptr<rt::Sprite> gameContainer_;
};

}  // namespace app
