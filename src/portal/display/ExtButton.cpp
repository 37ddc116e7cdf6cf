/*
 * Turns pointer events into frame changes and clicks into outbound navigation. The listeners are
 * attached in initEvent rather than the constructor.
 */
#include "portal/display/ExtButton.hpp"

#include "portal/navigate/Handler.hpp"

namespace portal {

ExtButton::ExtButton(rt::ClipDefinitionPtr definition)
    : AbstractBindingDisplay(std::move(definition), "ExtButton") {
    gotoAndStop(1);
    setButtonMode(true);
    setUseHandCursor(true);
    setMouseChildren(false);
    constructed();
}

void ExtButton::initEvent(rt::Event* event) {
    listen(*this, rt::MouseEvent::CLICK, [this](rt::Event&) {
        // Both fields are read at click time, so a setter called after initEvent still decides
        // which address opens.
        if (type_ == "moregames")
            Handler::click_moregames(position_);
        else
            Handler::click_thisgame(position_);
    });
    listen(*this, rt::MouseEvent::ROLL_OVER, [this](rt::Event&) { gotoAndStop(2); });
    listen(*this, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { gotoAndStop(3); });
    // Release returns to the over frame, not the up frame, because the pointer is still on the
    // button.
    listen(*this, rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { gotoAndStop(2); });
    listen(*this, rt::MouseEvent::ROLL_OUT, [this](rt::Event&) { gotoAndStop(1); });
    AbstractBindingDisplay::initEvent(event);
}

}  // namespace portal
