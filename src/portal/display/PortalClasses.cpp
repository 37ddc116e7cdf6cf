/*
 * Makes the portal's widgets from a type-erased argument. Each factory unpacks the argument into a
 * clip and text parameters, builds the widget, then runs every parameter through that widget's
 * table of setters, which parse numbers and Booleans where needed. Bad input of any kind ends in
 * rt::ArgumentError, so no half-configured widget is returned. Nothing can be made by these class
 * names until registerPortalClasses has run.
 */
#include "portal/display/PortalClasses.hpp"

#include <charconv>
#include <cmath>
#include <functional>

#include "portal/display/ExtButton.hpp"
#include "portal/display/Logo.hpp"
#include "portal/display/TranText.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/registry/Registry.hpp"

namespace portal {
namespace {

using Parameters = std::map<std::string, std::string>;

// The pointer form of any_cast answers null on a type mismatch instead of throwing, which lets the
// accepted types be tried in turn. An empty argument gives a null clip and no parameters; a bare
// clip gives no parameters.
WidgetArgument argumentOf(const std::any& argument, const std::string& className) {
    if (!argument.has_value()) return {};
    if (const auto* full = std::any_cast<WidgetArgument>(&argument)) return *full;
    if (const auto* clip = std::any_cast<rt::ClipDefinitionPtr>(&argument)) return {*clip, {}};
    throw rt::ArgumentError(className + " takes a clip definition and editor parameters");
}

double number(const std::string& className, const std::string& name, const std::string& text) {
    double value = 0;
    // from_chars ignores the locale and skips no leading spaces, so " 150" fails. It stops at the
    // first character it cannot use: "150px" parses as 150 with the end before "px", which the end
    // check rejects. It also accepts "inf" and "nan", hence the test for a finite value.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw rt::ArgumentError(className + ": " + name + " is not a number: \"" + text + "\"");
    return value;
}

bool boolean(const std::string& className, const std::string& name, const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw rt::ArgumentError(className + ": " + name + " is not true or false: \"" + text + "\"");
}

// Parameters are applied in name order, since the map is sorted, not in the order they were
// written. Setters must therefore not depend on one another. An unknown name throws after earlier
// ones have been applied, but the caller's widget is then discarded.
template <typename W>
void apply(W& widget, const std::string& className, const Parameters& parameters,
           const std::map<std::string, std::function<void(W&, const std::string&)>>& setters) {
    for (const auto& [name, value] : parameters) {
        auto setter = setters.find(name);
        if (setter == setters.end()) throw rt::ArgumentError(className + " has no parameter " + name);
        setter->second(widget, value);
    }
}

// Checked before the widget is constructed, because only the logo has a library clip to fall back
// on.
rt::ClipDefinitionPtr required(const rt::ClipDefinitionPtr& clip, const std::string& className) {
    if (!clip) throw rt::ArgumentError(className + " needs the clip it shows");
    return clip;
}

// The parent class names are the same for all three widgets, so a new widget with other parents
// cannot be registered through this helper.
void add(const std::string& className, rt::ClassRegistry::Factory factory) {
    rt::ClassRegistry::instance().registerClass(
        className, {std::move(factory), {"portal.AbstractBindingDisplay", "MovieClip"}, {}});
}

}  // namespace

void registerPortalClasses() {
    add("portal.Logo", [](const std::any& argument) -> std::shared_ptr<rt::DisplayObject> {
        const std::string name = "portal.Logo";
        auto [clip, parameters] = argumentOf(argument, name);
        auto logo = std::make_shared<Logo>(clip ? clip : rt::AssetLibrary::instance().clipDefinition("Logo"));
        // The setters capture `name` by reference, which holds because the table is used up within
        // this call and does not outlive the factory's frame.
        apply<Logo>(
            *logo, name, parameters,
            {{"maxWidth", [&](Logo& l, const std::string& v) { l.setMaxWidth(number(name, "maxWidth", v)); }},
             {"maxHeight",
              [&](Logo& l, const std::string& v) { l.setMaxHeight(number(name, "maxHeight", v)); }},
             {"alignHorizontal", [](Logo& l, const std::string& v) { l.setAlignHorizontal(v); }},
             {"alignVertical", [](Logo& l, const std::string& v) { l.setAlignVertical(v); }},
             {"position", [](Logo& l, const std::string& v) { l.setPosition(v); }}});
        return logo;
    });
    add("portal.TranText", [](const std::any& argument) -> std::shared_ptr<rt::DisplayObject> {
        const std::string name = "portal.TranText";
        auto [clip, parameters] = argumentOf(argument, name);
        auto text = std::make_shared<TranText>(required(clip, name));
        apply<TranText>(*text, name, parameters, {{"change", [&](TranText& t, const std::string& v) {
                                                       t.setChange(boolean(name, "change", v));
                                                   }}});
        return text;
    });
    add("portal.ExtButton", [](const std::any& argument) -> std::shared_ptr<rt::DisplayObject> {
        const std::string name = "portal.ExtButton";
        auto [clip, parameters] = argumentOf(argument, name);
        auto button = std::make_shared<ExtButton>(required(clip, name));
        apply<ExtButton>(*button, name, parameters,
                         {{"type", [](ExtButton& b, const std::string& v) { b.setType(v); }},
                          {"position", [](ExtButton& b, const std::string& v) { b.setPosition(v); }}});
        return button;
    });
}

}  // namespace portal
