/*
 * Keeps one shared dispatcher, created on first use, and sends the language-change event through
 * it.
 */
#include "portal/display/Dispatcher.hpp"

namespace portal {

rt::EventDispatcher& Dispatcher::dispatcher() {
    static rt::EventDispatcher signal;
    return signal;
}

void Dispatcher::langChanged() {
    rt::Event event(LANGUAGE_CHANGED);
    dispatcher().dispatchEvent(event);
}

}  // namespace portal
