#pragma once

#include <memory>

#include "runtime/display/DisplayObject.hpp"

namespace game {

/// The pulse of one ball's clip while the score bar glows: every fourth frame it toggles a brightening
/// (+50 on the red and green colour offsets). The clip is held weakly: a ball cleared during the glow
/// may be torn down before the glow ends, and its pulse then does nothing.
class GlowTween {
  public:
    static constexpr double BRIGHTEN = 50;  ///< added to the red and green offsets while bright

    explicit GlowTween(const std::shared_ptr<rt::DisplayObject>& target) : _target(target) {}

    /// One frame: counts it, and toggles the brightening on every count divisible by 4.
    void run();
    /// Undoes the brightening when it is on and forgets the clip.
    void destroy();

    [[nodiscard]] bool brightened() const { return _brighten; }
    [[nodiscard]] unsigned count() const { return _count; }

  private:
    void shift(double amount);

    std::weak_ptr<rt::DisplayObject> _target;
    unsigned _count = 0;
    bool _brighten = false;
};

}  // namespace game
