/*
 * Drives a widget through one pass over the stage and tells the manager about each step.
 * Construction listens for arrival, arrival leads to `initEvent`, which swaps that listener for
 * one on removal, and removal leads to `delEvent`, which detaches everything. Listeners go through
 * `listen`, whose records in `registrations_` are what makes the later removal possible.
 */
#include "portal/display/AbstractBindingDisplay.hpp"

#include <algorithm>

#include "portal/display/BindingDisplayEvent.hpp"
#include "portal/display/BindingDisplayManager.hpp"
#include "runtime/base/Errors.hpp"

namespace portal {

AbstractBindingDisplay::AbstractBindingDisplay(rt::ClipDefinitionPtr definition)
    : rt::MovieClip(std::move(definition)) {
    throw rt::ArgumentError("can't be constructed");
}

AbstractBindingDisplay::AbstractBindingDisplay(rt::ClipDefinitionPtr definition, std::string displayType)
    : rt::MovieClip(std::move(definition)), displayType_(std::move(displayType)) {}

void AbstractBindingDisplay::constructed() {
    listen(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) { onAddedToStage(e); });
    announce(BindingDisplayEvent::BINDING_DISPLAY_INIT);
}

void AbstractBindingDisplay::listen(rt::EventDispatcher& target, const std::string& type,
                                    std::function<void(rt::Event&)> handler) {
    // The record keeps the very listener that is registered, so that removal can pass the same
    // one. The target is a raw pointer and must still be alive when `delEvent` runs.
    Registration r{&target, type, rt::Listener(std::move(handler))};
    // Weak on other dispatchers: the handler holds `this`, and the widget may go first, also at exit.
    target.addEventListener(type, r.listener, false, 0, &target != this);
    registrations_.push_back(std::move(r));
}

void AbstractBindingDisplay::unlisten(const std::string& type) {
    std::erase_if(registrations_, [&](const Registration& r) {
        if (r.target != this || r.type != type) return false;
        removeEventListener(r.type, r.listener);
        return true;
    });
}

void AbstractBindingDisplay::announce(const char* type) {
    BindingDisplayEvent event(type, this, displayType_);
    BindingDisplayManager::Instance().dispatchEvent(event);
}

// The announcement precedes the start, so observers hear of the arrival before a widget's own
// `initEvent` runs. The event is not passed on: overrides receive null.
void AbstractBindingDisplay::onAddedToStage(rt::Event&) {
    announce(BindingDisplayEvent::BINDING_DISPLAY_ADDED_TO_STAGE);
    initEvent();
}

void AbstractBindingDisplay::onRemovedFromStage(rt::Event&) {
    announce(BindingDisplayEvent::BINDING_DISPLAY_REMOVE_TO_STAGE);
    delEvent();
}

// Dropping the arrival listener makes the start happen once; a later arrival on the stage no
// longer triggers it.
void AbstractBindingDisplay::initEvent(rt::Event*) {
    unlisten(rt::Event::ADDED_TO_STAGE);
    listen(*this, rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) { onRemovedFromStage(e); });
}

void AbstractBindingDisplay::delEvent(rt::Event*) {
    // The list is emptied before the first removal, and `clear` settles the moved-from vector. A
    // second call therefore finds nothing to detach, but still announces the end.
    auto registrations = std::move(registrations_);
    registrations_.clear();
    for (const auto& r : registrations) r.target->removeEventListener(r.type, r.listener);
    announce(BindingDisplayEvent::BINDING_DISPLAY_DEL_EVENT);
}

}  // namespace portal
