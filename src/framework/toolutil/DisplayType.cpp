/*
 * Builds the name-based type test, whose lambda holds its own copy of the name because it outlives
 * the call.
 */
#include "framework/toolutil/DisplayType.hpp"

#include "runtime/registry/Registry.hpp"

namespace framework {

DisplayType DisplayType::named(const std::string& className) {
    return {className, [className](const rt::DisplayObject& o) {
                return o.className() == className ||
                       rt::ClassRegistry::instance().isA(o.className(), className);
            }};
}

}  // namespace framework
