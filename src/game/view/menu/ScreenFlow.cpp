/*
 * Gives the menus small helpers for adding a level screen, sending flow events and describing
 * click targets; the only state they share is the installed maker, which has to be set before a
 * level can be added.
 */
#include "game/view/menu/ScreenFlow.hpp"

#include "game/evt/LabelEvent.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"

namespace game {

void ScreenFlow::addLevelScreen(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (!newLevelScreen) {
        rt::logRaw("no level screen to start");
        return;
    }
    container->addChild(newLevelScreen());
}

void ScreenFlow::send(rt::EventDispatcher& target, const std::string& type, bool bubbles) {
    LabelEvent event(type, bubbles);
    target.dispatchEvent(event);
}

std::string ScreenFlow::textOf(const framework::LinkTarget& target) {
    if (std::holds_alternative<std::monostate>(target)) return "undefined";
    if (std::holds_alternative<std::nullptr_t>(target)) return "null";
    if (const auto* number = std::get_if<double>(&target)) return rt::textOf(*number);
    // The other alternatives returned above, so std::get finds the display object here; an empty
    // pointer still reads as "null".
    const auto& object = std::get<std::shared_ptr<rt::DisplayObject>>(target);
    return object ? "[object " + object->className() + "]" : "null";
}

void takeEventsWhole(const std::shared_ptr<rt::DisplayObject>& control) {
    // The cast gives null for an empty pointer or a control that is no container, and nothing is
    // changed then.
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(control.get()))
        container->setMouseChildren(false);
}

}  // namespace game
