/*
 * Turns a display tree into indented text by a depth-first walk in which every object writes its
 * own line before its children, all into one shared stream. logTree runs the same walk on the
 * watched root and passes the text on to the log line by line.
 */
#include "runtime/services/DisplayListViewer.hpp"

#include <sstream>

#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/MovieClip.hpp"

namespace rt {
namespace {

// Properties at their neutral value are left out: rotation 0, scale 1, alpha 1 and visible. An
// object at depth 2 is indented by four spaces.
void describeInto(const DisplayObject& object, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.className();
    if (!object.name().empty()) out << " \"" << object.name() << "\"";
    out << " x=" << textOf(object.x()) << " y=" << textOf(object.y());
    if (object.rotation() != 0) out << " rotation=" << textOf(object.rotation());
    if (object.scaleX() != 1 || object.scaleY() != 1) {
        out << " scale=" << textOf(object.scaleX()) << "," << textOf(object.scaleY());
    }
    if (object.alpha() != 1) out << " alpha=" << textOf(object.alpha());
    if (!object.visible()) out << " hidden";
    if (const auto* clip = dynamic_cast<const MovieClip*>(&object)) {
        out << " frame=" << clip->currentFrame() << "/" << clip->totalFrames();
    }
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    if (container != nullptr && container->numChildren() > 0) out << " children=" << container->numChildren();
    out << "\n";
    if (container == nullptr) return;
    for (const auto& child : container->children()) describeInto(*child, depth + 1, out);
}

}  // namespace

std::string DisplayListViewer::describe(const DisplayObject& root) {
    std::ostringstream out;
    describeInto(root, 0, out);
    return out.str();
}

void DisplayListViewer::logTree() const {
    // The locked pointer keeps the root alive until the whole tree has been written.
    auto root = root_.lock();
    if (!root) return;
    std::istringstream lines(describe(*root));
    for (std::string line; std::getline(lines, line);) logRaw(line);
}

}  // namespace rt
