#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.hpp"

namespace game {

class Car;
class RailMap;

/// The background layer of a level screen and its tunnel overlay, as the rows of clips that run along a
/// rail (comet, warning trains, bonus clips) find them: the screen's child "UI_ingame" and that clip's
/// child "tunnel". Both are held weakly; they belong to the screen.
class RailLayer {
  public:
    RailLayer() = default;
    /// Looks both up on `levelScreen`; a screen without them gives an empty layer.
    explicit RailLayer(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen);

    [[nodiscard]] std::shared_ptr<rt::DisplayObjectContainer> ingame() const { return ingame_.lock(); }
    [[nodiscard]] std::shared_ptr<rt::DisplayObject> tunnel() const { return tunnel_.lock(); }

    /// Puts `clip` into the layer: directly beneath the tunnel overlay when the cursor lies inside one
    /// of the rail's tunnel stretches and the layer has an overlay, otherwise on top of the layer.
    void place(const std::shared_ptr<rt::DisplayObject>& clip, const Car& car, const RailMap& rail) const;

  private:
    std::weak_ptr<rt::DisplayObjectContainer> ingame_;
    std::weak_ptr<rt::DisplayObject> tunnel_;
};

}  // namespace game
