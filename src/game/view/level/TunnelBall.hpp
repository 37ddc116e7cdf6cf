#pragma once

#include <memory>

#include "game/control/ingamelogic/RailManage.hpp"
#include "game/control/interfaces/ITunnelBall.hpp"

namespace game {

/// The tunnel layering of one rail: once a frame, every ball whose cursor lies in one of the rail's
/// tunnel stretches is drawn directly beneath the background's tunnel overlay, and every ball that
/// has been in a tunnel and left it is drawn above the overlay again (it stays in the background
/// layer, beneath the balls that never entered a tunnel).
class TunnelBall final : public ITunnelBall {
  public:
    /// Finds the level screen's "UI_ingame" and its "tunnel"; the overlay takes no presses.
    TunnelBall(const std::shared_ptr<rt::DisplayObjectContainer>& levelScreen,
               std::shared_ptr<RailManage::GroupList> groups, std::shared_ptr<RailMap> rail);

    void run() override;
    void destroy() override;

    /// Makes one for a rail manager (the rail manager's tunnel maker).
    [[nodiscard]] static std::shared_ptr<ITunnelBall> makeFor(RailManage& rail);

  private:
    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    std::shared_ptr<RailManage::GroupList> _groups;
    std::shared_ptr<RailMap> _railMap;
    std::weak_ptr<rt::DisplayObjectContainer> _ingame;
    std::weak_ptr<rt::DisplayObject> _tunnel;
};

}  // namespace game
