/*
 * Gives mouse events coordinates local to the object whose listeners run next, and words the error
 * for an event of the wrong class.
 */
#include "runtime/events/Event.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "runtime/display/DisplayObject.hpp"
#include "runtime/events/Listener.hpp"

namespace rt {

void MouseEvent::currentTargetChanged() {
    // For a dispatcher that is not a display object, the local point keeps its previous value.
    if (auto* object = dynamic_cast<DisplayObject*>(currentTarget())) {
        Point local = object->globalToLocal({stageX, stageY});
        localX = local.x;
        localY = local.y;
    }
}

namespace detail {

namespace {
std::string readableName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free; on failure the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

void eventKindMismatch(const Event& event, const std::type_info& wanted) {
    throw TypeError("The event \"" + event.type() + "\" is a " + readableName(typeid(event)) + ", not a " +
                    readableName(wanted) + ".");
}

}  // namespace detail

}  // namespace rt
