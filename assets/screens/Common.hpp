#pragma once

#include <memory>
#include <string>

#include "assets/kit/Button.hpp"
#include "assets/ui/Kit.hpp"
#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"

namespace assets::screens {

/// A pill button placed by a screen: takes pointer events whole and shows its up, over and down looks
/// as the pointer goes.
inline rt::TimelineChild button(const std::string& name, const rt::ClipDefinitionPtr& definition, double x,
                                double y) {
    return {
        0, name,
        [definition] { return std::static_pointer_cast<rt::DisplayObject>(kit::hoverButton(definition)); }, x,
        y};
}

/// A more-games link button.
inline rt::TimelineChild moreGames(const std::string& name, double x, double y) {
    auto definition = ui::pillButton("More games", 180, 38, ui::kPurple, 17);
    return {0, name,
            [definition] {
                auto widget = ui::makeWidget("portal.ExtButton", definition, {{"type", "moregames"}});
                if (auto* clip = dynamic_cast<rt::MovieClip*>(widget.get())) clip->setMouseChildren(false);
                return widget;
            },
            x, y};
}

/// A music or sound toggle.
inline rt::TimelineChild toggle(const std::string& name, ui::Icon icon, double x, double y) {
    auto definition = ui::toggleButton(icon);
    return {0, name, [definition] { return ui::makeAs("utils.ExtButton", definition); }, x, y};
}

/// Any display object made on demand, at (x, y).
template <typename F>
rt::TimelineChild art(F make, double x = 0, double y = 0, const std::string& name = "") {
    return {0, name, [make] { return std::static_pointer_cast<rt::DisplayObject>(make()); }, x, y};
}

/// Gives every child of the frame its own timeline id.
inline void numberChildren(rt::FrameDefinition& frame) {
    int id = 1;
    for (auto& child : frame.children) child.id = id++;
}

void registerMenuScreens(rt::AssetLibrary& library);
void registerResultScreens(rt::AssetLibrary& library);

}  // namespace assets::screens
