#include "runtime/events/Event.hpp"

#include "runtime/display/DisplayObject.hpp"

namespace rt {

void MouseEvent::currentTargetChanged() {
    if (auto* object = dynamic_cast<DisplayObject*>(currentTarget())) {
        Point local = object->globalToLocal({stageX, stageY});
        localX = local.x;
        localY = local.y;
    }
}

}  // namespace rt
