#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObject.hpp"

namespace rt {

/// A display object with children; index 0 is drawn first (bottom).
/// Adding a child that has a parent moves it. Joining or leaving the stage sends added-to-stage or
/// removed-from-stage to every object of the subtree, the subtree's root included; removed-from-stage
/// is sent while the subtree is being detached (the objects still have their stage).
class DisplayObjectContainer : public DisplayObject {
  public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    /// Raises ArgumentError when `child` is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    /// Raises rt::Error (a range error) for an index out of range.
    [[nodiscard]] std::shared_ptr<DisplayObject> getChildAt(int index) const;
    [[nodiscard]] std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    [[nodiscard]] int getChildIndex(const DisplayObject* child) const;  ///< raises ArgumentError if absent
    void setChildIndex(DisplayObject* child, int index);
    [[nodiscard]] int numChildren() const { return static_cast<int>(children_.size()); }
    /// True for the container itself and any descendant.
    [[nodiscard]] bool contains(const DisplayObject* object) const;
    [[nodiscard]] const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    [[nodiscard]] bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    [[nodiscard]] bool isContainer() const override { return true; }

  private:
    // Sends the removal notices, then takes the child out (unless a listener already moved it).
    std::shared_ptr<DisplayObject> detach(const std::shared_ptr<DisplayObject>& child);
    void noticeSubtree(const std::shared_ptr<DisplayObject>& child, std::uint64_t placement,
                       const char* type) const;

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt
