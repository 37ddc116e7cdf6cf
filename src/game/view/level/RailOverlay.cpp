/*
 * Draws the current level's rails into one shared sprite and lays it beneath a container's other
 * children.
 */
#include "game/view/level/RailOverlay.hpp"

#include "game/model/MapData.hpp"
#include "runtime/base/Log.hpp"

namespace game {

const std::shared_ptr<RailOverlay>& RailOverlay::instance() {
    static const auto overlay = std::make_shared<RailOverlay>();
    return overlay;
}

void RailOverlay::paint(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    rt::logRaw("RailOverlay.paint");
    // Asking again for the same container keeps the old drawing; after del(), or for another
    // container, the rails are drawn anew.
    if (!container || parent() == container.get()) return;
    graphics().clear();
    for (const auto& rail : MapData::instance().currLevelRails())
        if (rail) rail->paint(*this);
    container->addChildAt(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), 0);
}

void RailOverlay::del() {
    graphics().clear();
    if (auto* container = parent()) container->removeChild(this);
}

}  // namespace game
