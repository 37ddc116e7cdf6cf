#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.hpp"
#include "runtime/display/Graphics.hpp"

namespace rt {

class DisplayObject;

/// An instance placed on a clip's timeline by the asset that made the clip.
struct TimelineChild {
    int id = 0;        ///< the same id on consecutive frames is the same instance (it persists)
    std::string name;  ///< instance name, found with getChildByName
    std::function<std::shared_ptr<DisplayObject>()> make;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

/// One frame of a library clip: its art, its placed instances (bottom first) and its label.
struct FrameDefinition {
    std::string label;  ///< empty for none; a label names the first frame of a span
    Graphics art;
    std::vector<TimelineChild> children;
    bool stop = false;  ///< the frame carries a stop action (the clip stops when it enters it)
};

/// What a library clip is: its frames and the class name its instances report.
struct ClipDefinition {
    std::string className = "MovieClip";
    std::vector<FrameDefinition> frames;  ///< frame 1 is frames[0]; at least one frame
};

using ClipDefinitionPtr = std::shared_ptr<const ClipDefinition>;

namespace detail {
/// Library art waiting for the object under construction (see `instantiate`): the first Sprite or
/// MovieClip constructor to run takes it, before a derived class's constructor body runs, so that class
/// finds its art and timeline children in place. `asClip` keeps it for the MovieClip constructor.
struct PendingArt {
    ClipDefinitionPtr definition;
    bool asClip = false;
};
void setPendingArt(PendingArt art);
/// Takes the pending art when it is meant for the asking constructor (`forClip`), else nothing.
[[nodiscard]] ClipDefinitionPtr takePendingArt(bool forClip);
[[nodiscard]] bool hasPendingArt();
void clearPendingArt();
}  // namespace detail

}  // namespace rt
