#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.hpp"

namespace game {

/// The lives service: three lives a run, shown as the icons `life1` to `life3`.
class ILifeValueManage {
  public:
    virtual ~ILifeValueManage() = default;

    /// Binds the icons of `container`, shows each at frame 1, then redraws them for the count.
    virtual void init(const std::shared_ptr<rt::DisplayObjectContainer>& container) = 0;
    /// Called by the score model each time the score passes another 100000; does nothing.
    virtual void toAward() = 0;
    [[nodiscard]] virtual int lifeVal() const = 0;
    /// Three lives, without redrawing.
    virtual void resetLifeVal() = 0;
    /// Takes one life and redraws.
    virtual void failLevel() = 0;
};

}  // namespace game
