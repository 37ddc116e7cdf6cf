#pragma once

#include <memory>
#include <string>

namespace rt {

class DisplayObject;

/// A debug aid: describes a display tree as text, one line per object, each child indented under its
/// parent, bottom child first, e.g. `Sprite "GameMc" x=0 y=0 children=2`.
class DisplayListViewer {
  public:
    [[nodiscard]] static std::string describe(const DisplayObject& root);

    /// Watches `root` (without keeping it alive).
    void start(const std::shared_ptr<DisplayObject>& root) { root_ = root; }
    [[nodiscard]] bool watching() const { return !root_.expired(); }
    /// Writes the watched tree to the log, one line per object; nothing when the root has gone.
    void logTree() const;

  private:
    std::weak_ptr<DisplayObject> root_;
};

}  // namespace rt
