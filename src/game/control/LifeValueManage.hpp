#pragma once

#include "game/control/interfaces/ILifeValueManage.hpp"

namespace game {

/// Three lives a run, kept in `LifeValue` and shown on the level banner.
class LifeValueManage final : public ILifeValueManage {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit LifeValueManage(const Token* token);
    [[nodiscard]] static ILifeValueManage& instance();

    void init(const std::shared_ptr<rt::DisplayObjectContainer>& container) override;
    void toAward() override {}
    [[nodiscard]] int lifeVal() const override;
    void resetLifeVal() override;
    /// One life fewer; at 0 lives the count goes to -1 and the icons stay all spent.
    void failLevel() override;
};

}  // namespace game
