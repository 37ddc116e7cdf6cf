/*
 * Looks up the background layer and its tunnel overlay once, then stacks rail clips under or over
 * that overlay by where their car stands. A layer that has gone makes placing do nothing, while a
 * missing overlay just means the top of the layer.
 */
#include "game/view/movieffect/RailLayer.hpp"

#include "game/model/Car.hpp"
#include "game/model/RailMap.hpp"

namespace game {

RailLayer::RailLayer(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen) {
    if (!levelScreen) return;
    auto ingame =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(levelScreen->getChildByName("UI_ingame"));
    if (!ingame) return;
    ingame_ = ingame;
    tunnel_ = ingame->getChildByName("tunnel");
}

void RailLayer::place(const std::shared_ptr<rt::DisplayObject>& clip, const Car& car,
                      const RailMap& rail) const {
    auto ingame = ingame_.lock();
    if (!ingame || !clip) return;
    auto tunnel = tunnel_.lock();
    if (tunnel && tunnel->parent() == ingame.get() && rail.isInner(car)) {
        const int overlay = ingame->getChildIndex(tunnel.get());
        if (clip->parent() != ingame.get()) {
            ingame->addChildAt(clip, overlay);
        } else {
            // Moved within the layer (no stage notices), directly beneath the overlay from either side.
            const int at = ingame->getChildIndex(clip.get());
            // A clip from below leaves a gap that lowers the overlay: with the overlay at 5 and
            // the clip at 2, index 4 is right beneath it. From 7, index 5 pushes the overlay to 6.
            ingame->setChildIndex(clip.get(), at < overlay ? overlay - 1 : overlay);
        }
        return;
    }
    ingame->addChild(clip);
}

}  // namespace game
