#pragma once

#include <memory>

#include "runtime/display/Sprite.hpp"

namespace game {

/// The rails of the current level drawn as thin lines (a look at the rail file beside the level screen
/// while working on it). There is one; the game itself never paints it.
class RailOverlay : public rt::Sprite {
  public:
    [[nodiscard]] static const std::shared_ptr<RailOverlay>& instance();

    /// Logs the call; when the overlay is not yet in `container`, draws every rail of the current level
    /// afresh into itself and goes to the bottom of `container`.
    void paint(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    /// Clears the drawing and detaches the overlay.
    void del();
};

}  // namespace game
