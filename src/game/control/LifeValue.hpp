#pragma once

#include <memory>

#include "runtime/display/MovieClip.hpp"

namespace game {

/// The lives of a run and the three life icons that show them (frame 1 a life, frame 2 a spent one).
class LifeValue {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit LifeValue(const Token* token);
    [[nodiscard]] static LifeValue& instance();

    /// Binds the icons `life1` to `life3` of `container` and shows each at frame 1.
    void init(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    [[nodiscard]] int lifeVal() const { return _lifeVal; }
    /// Stores the count and redraws the icons: 3 shows 1,1,1; 2 shows 1,1,2; 1 shows 1,2,2; 0 shows
    /// 2,2,2; any other count leaves them.
    void lifeVal(int value);
    /// Three lives, without redrawing.
    void reset() { _lifeVal = 3; }

  private:
    std::weak_ptr<rt::DisplayObjectContainer> _container;
    int _lifeVal = 3;
    std::weak_ptr<rt::MovieClip> _life1, _life2, _life3;
};

}  // namespace game
