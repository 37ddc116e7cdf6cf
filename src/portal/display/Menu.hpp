#pragma once

#include <memory>
#include <string_view>

#include "portal/Version.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace portal {

/// The context-menu hook of the root object. It creates no menu item, so the root keeps the platform's
/// own context menu.
class Menu {
  public:
    explicit Menu(const std::shared_ptr<rt::DisplayObject>& root) : root_(root) {}

    [[nodiscard]] std::shared_ptr<rt::DisplayObject> root() const { return root_.lock(); }

  private:
    std::weak_ptr<rt::DisplayObject> root_;  // the root owns the program; the hook only observes it
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
