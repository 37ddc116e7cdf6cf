/*
 * Moves ball clips up and down within the in-game layer, depending on whether each ball's cursor
 * is inside a tunnel stretch. The constructor looks up that layer and its tunnel overlay once and
 * keeps only weak references; run locks them on each call and walks the groups and their balls. If
 * the layer was not found, or after destroy, run returns without touching anything.
 */
#include "game/view/level/TunnelBall.hpp"

namespace game {

TunnelBall::TunnelBall(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen,
                       std::shared_ptr<RailManage::GroupList> groups, std::shared_ptr<RailMap> rail)
    : _mc(levelScreen), _groups(std::move(groups)), _railMap(std::move(rail)) {
    if (!levelScreen) return;
    auto ingame =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(levelScreen->getChildByName("UI_ingame"));
    if (!ingame) return;
    _ingame = ingame;
    auto tunnel = ingame->getChildByName("tunnel");
    _tunnel = tunnel;
    if (!tunnel) return;
    tunnel->setMouseEnabled(false);
    if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(tunnel))
        container->setMouseChildren(false);
}

std::shared_ptr<ITunnelBall> TunnelBall::makeFor(RailManage& rail) {
    return std::make_shared<TunnelBall>(rail.view(), rail.groups(), rail.railMap());
}

void TunnelBall::run() {
    // Also ends the frame's work at once for a rail that has no tunnel stretches.
    if (!_railMap || !_groups || _railMap->tunnelPosition().empty()) return;
    auto ingame = _ingame.lock();
    if (!ingame) return;
    auto tunnel = _tunnel.lock();
    // A snapshot: nothing here changes the chain, but a ball's teardown may.
    const auto groups = *_groups;
    for (int g = groups.length(); g-- > 0;) {
        const GroupPtr& group = groups[g];
        if (!group) continue;
        const auto balls = group->balls();
        for (int b = balls.length(); b-- > 0;) {
            const BallPtr& ball = balls[b];
            if (!ball || ball->destroyed() || !ball->ballMc) continue;
            rt::DisplayObject* clip = ball->ballMc.get();
            if (_railMap->isInner(ball->car)) {
                ball->addedByPmc(ingame);
                // Both parents are compared because the overlay's index means something only to a
                // clip in the same container.
                if (tunnel && tunnel->parent() == ingame.get() && clip->parent() == ingame.get())
                    ingame->setChildIndex(clip, ingame->getChildIndex(tunnel.get()));
            } else if (clip->parent() == ingame.get()) {
                // Adding a child again moves it to the top of its container. A clip that hangs
                // elsewhere is left there.
                ingame->addChild(ball->ballMc);
            }
        }
    }
}

void TunnelBall::destroy() {
    _mc.reset();
    _groups.reset();
    _railMap.reset();
    _ingame.reset();
    _tunnel.reset();
}

}  // namespace game
