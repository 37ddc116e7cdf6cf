#pragma once

namespace game {

/// A rail's tunnel layering: once a frame it puts the balls inside tunnel stretches beneath the
/// tunnel overlay.
class ITunnelBall {
  public:
    virtual ~ITunnelBall() = default;
    virtual void run() = 0;
    virtual void destroy() = 0;
};

}  // namespace game
