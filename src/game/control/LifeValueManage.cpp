/*
 * Passes the calls of the lives service on to the one `LifeValue`, which holds the count, so
 * nothing is stored here.
 */
#include "game/control/LifeValueManage.hpp"

#include "game/control/LifeValue.hpp"
#include "runtime/base/Errors.hpp"

namespace game {

LifeValueManage::LifeValueManage(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
}

ILifeValueManage& LifeValueManage::instance() {
    static const Token token;
    static LifeValueManage service(&token);
    return service;
}

void LifeValueManage::init(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    LifeValue& lives = LifeValue::instance();
    lives.init(container);
    // Handing the count back to its own setter redraws the icons that `init` has just put at frame
    // 1: with 2 lives, the third goes to frame 2.
    lives.lifeVal(lives.lifeVal());
}

int LifeValueManage::lifeVal() const {
    return LifeValue::instance().lifeVal();
}

void LifeValueManage::resetLifeVal() {
    LifeValue::instance().reset();
}

void LifeValueManage::failLevel() {
    LifeValue& lives = LifeValue::instance();
    lives.lifeVal(lives.lifeVal() - 1);
}

}  // namespace game
