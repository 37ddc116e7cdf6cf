/*
 * Keeps an in-memory account of what the program asked of its ad banner. init, showBanner and
 * setVisibility set plain state fields and then append a text line through record, while reset
 * returns the fields and the list to their defaults. The only outgoing path is reportFailedLoad,
 * which dispatches an ErrorEvent to the listeners. No call requires an earlier one, so showBanner
 * also works before init.
 */
#include "runtime/services/AdExtension.hpp"

#include <algorithm>

#include "runtime/events/Event.hpp"
#include "runtime/time/World.hpp"

namespace rt {
namespace {

const char* nameOf(AdExtension::Horizontal h) {
    switch (h) {
        case AdExtension::Horizontal::Left:
            return "left";
        case AdExtension::Horizontal::Center:
            return "center";
        case AdExtension::Horizontal::Right:
            return "right";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* nameOf(AdExtension::Vertical v) {
    switch (v) {
        case AdExtension::Vertical::Top:
            return "top";
        case AdExtension::Vertical::Middle:
            return "middle";
        case AdExtension::Vertical::Bottom:
            return "bottom";
    }
    return "?";
}

}  // namespace

AdExtension& AdExtension::instance() {
    // One per run: a new runtime has no banner and no listener of an earlier one.
    World& world = World::current();
    if (auto* extension = world.find<AdExtension>()) return *extension;
    // The World owns the object from here on. The private constructor is out of reach of
    // std::make_unique, hence the plain new.
    return world.put(std::unique_ptr<AdExtension>(new AdExtension()));
}

void AdExtension::record(std::string call) noexcept {
    try {
        calls_.push_back(std::move(call));
    } catch (...) {
        // Out of memory while recording: the call itself still counts as made.
    }
}

void AdExtension::init(const std::string& publisherId) noexcept {
    initialized_ = true;
    // Only the verdict is kept: "0123456789abcde" passes, while a sixteenth digit or a capital "A"
    // fails.
    idWellFormed_ = publisherId.size() == 15 &&
                    std::all_of(publisherId.begin(), publisherId.end(),
                                [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    record("init");
}

void AdExtension::showBanner(Horizontal horizontal, Vertical vertical) noexcept {
    bannerShown_ = true;
    // Showing the banner also undoes an earlier setVisibility(false).
    visible_ = true;
    horizontal_ = horizontal;
    vertical_ = vertical;
    record(std::string("showBanner ") + nameOf(horizontal) + " " + nameOf(vertical));
}

void AdExtension::setVisibility(bool visible) noexcept {
    visible_ = visible;
    record(visible ? "setVisibility true" : "setVisibility false");
}

void AdExtension::reportFailedLoad(const std::string& reason) {
    ErrorEvent event(FAILED_TO_RECEIVE_AD, reason);
    dispatchEvent(event);
}

void AdExtension::reset() {
    initialized_ = false;
    idWellFormed_ = false;
    bannerShown_ = false;
    visible_ = false;
    horizontal_ = Horizontal::Center;
    vertical_ = Vertical::Bottom;
    calls_.clear();
}

}  // namespace rt
