#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.hpp"

namespace testsupport {

/// The object named `name` below `parent`: a direct child first, else the first hit in each child's
/// subtree in turn; null when there is none.
inline std::shared_ptr<rt::DisplayObject> findNamed(const rt::DisplayObjectContainer& parent,
                                                    const std::string& name) {
    if (auto hit = parent.getChildByName(name)) return hit;
    for (const auto& child : parent.children())
        if (auto* inner = dynamic_cast<rt::DisplayObjectContainer*>(child.get()))
            if (auto hit = findNamed(*inner, name)) return hit;
    return nullptr;
}

}  // namespace testsupport
