#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/ClipDefinition.hpp"

namespace rt {

/// Where a timeline instance stands on one frame.
struct Placement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

/// Builds a multi-frame clip definition in code: each frame's art is painted by a function of the
/// frame number, named instances are placed once over a span of frames (one instance kept across the
/// span, moved by a function of the frame), and frames get labels and stop actions.
///
///     auto ball = ClipBuilder(41)
///                     .art([](Graphics& g, int) { paintSphere(g); })
///                     .art(2, 20, [](Graphics& g, int f) { paintBubble(g, f); })
///                     .stopOnLastFrame()
///                     .build();
///
/// Frame numbers count from 1. Painters run once, in the order they were given, when `build` is called;
/// the frames' art is then fixed, which is what lets the renderer keep one raster per frame.
class ClipBuilder {
  public:
    using Painter = std::function<void(Graphics& art, int frame)>;
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;
    using Path = std::function<Placement(int frame)>;

    /// A clip of `frames` frames (at least 1).
    explicit ClipBuilder(int frames);

    [[nodiscard]] int frames() const { return static_cast<int>(definition_.frames.size()); }

    /// The class name the clip's instances report (the linkage name when left empty).
    ClipBuilder& className(std::string name);

    /// Paints every frame.
    ClipBuilder& art(Painter painter);
    /// Paints frames `from` to `to` (inclusive).
    ClipBuilder& art(int from, int to, Painter painter);

    /// Places one instance made by `make`, named `name`, on every frame, standing still at `at`.
    ClipBuilder& child(std::string name, Factory make, Placement at = {});
    /// The same over frames `from` to `to` only.
    ClipBuilder& child(std::string name, Factory make, int from, int to, Placement at = {});
    /// The same, moved on every frame of the span to where `path` says. What code sets on the instance
    /// stays unless the path changes that property between two frames.
    ClipBuilder& child(std::string name, Factory make, int from, int to, Path path);

    /// Names `frame`.
    ClipBuilder& label(int frame, std::string name);
    /// A playing clip stops when it enters `frame`.
    ClipBuilder& stopAt(int frame);
    /// A one-shot: the clip stops when it reaches its last frame.
    ClipBuilder& stopOnLastFrame() { return stopAt(frames()); }

    /// The finished definition. A frame outside the clip, an empty span or a label already used raises
    /// ArgumentError where it is given, so an authoring slip shows at start-up.
    [[nodiscard]] ClipDefinition build();

  private:
    struct Span {
        int from, to;
        Painter painter;
    };
    struct Placed {
        int id, from, to;
        std::string name;
        Factory make;
        Path path;
    };
    void checkSpan(int from, int to, const char* what) const;

    ClipDefinition definition_;
    std::vector<Span> painters_;
    std::vector<Placed> children_;  // bottom first
    int nextId_ = 1;
};

}  // namespace rt
