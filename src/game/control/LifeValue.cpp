/*
 * Keeps a run's life count and mirrors it on three icon clips looked up by name. `init` puts the
 * icons at frame 1 whatever the count is, so a caller has to pass the count to the setter
 * afterwards to make them agree.
 */
#include "game/control/LifeValue.hpp"

#include "runtime/base/Errors.hpp"

namespace game {
namespace {

std::shared_ptr<rt::MovieClip> icon(const std::shared_ptr<rt::DisplayObjectContainer>& container,
                                    const char* name) {
    // The cast gives null when the child is not a movie clip, and `show` then skips that icon.
    return std::dynamic_pointer_cast<rt::MovieClip>(container->getChildByName(name));
}

void show(const std::weak_ptr<rt::MovieClip>& weak, int frame) {
    if (auto clip = weak.lock()) clip->gotoAndStop(frame);
}

}  // namespace

LifeValue::LifeValue(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
}

LifeValue& LifeValue::instance() {
    static const Token token;
    static LifeValue lives(&token);
    return lives;
}

void LifeValue::init(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    _container = container;
    if (!container) return;
    _life1 = icon(container, "life1");
    _life2 = icon(container, "life2");
    _life3 = icon(container, "life3");
    show(_life1, 1);
    show(_life2, 1);
    show(_life3, 1);
}

void LifeValue::lifeVal(int value) {
    _lifeVal = value;
    // The count is already stored here, so a value such as -1 is kept although the icons do not
    // change.
    if (value < 0 || value > 3) return;
    show(_life1, value >= 1 ? 1 : 2);
    show(_life2, value >= 2 ? 1 : 2);
    show(_life3, value >= 3 ? 1 : 2);
}

}  // namespace game
