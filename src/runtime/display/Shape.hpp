/*
 * Pairs a display object with one vector drawing and answers the content queries from it.
 */
#pragma once

#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Graphics.hpp"

namespace rt {

/// A vector drawing that is not a container.
class Shape : public DisplayObject {
  public:
    Shape();
    [[nodiscard]] Graphics& graphics() { return graphics_; }
    [[nodiscard]] const Graphics& graphics() const { return graphics_; }
    // Drawing through `graphics()` needs no separate notice, since each recorded command raises
    // the version returned here.
    [[nodiscard]] std::uint64_t contentVersion() const override { return graphics_.version(); }
    [[nodiscard]] Rectangle contentBounds() const override { return graphics_.bounds(); }
    [[nodiscard]] bool hitTestContent(double x, double y) const override { return graphics_.hitTest(x, y); }

  private:
    Graphics graphics_;
};

}  // namespace rt
