#pragma once

#include <any>
#include <memory>

#include "runtime/display/DisplayObject.hpp"

namespace game {

/// The rail editor's controller. The editor keeps one; it has no work of its own.
class EditRailCoreReceiver {
  public:
    static constexpr const char* MyClassName = "EditRailCoreReceiver";

    /// Remembers the editor screen (without keeping it alive).
    void init(const std::shared_ptr<rt::DisplayObject>& view) { view_ = view; }
    void execute(const std::any& /*object*/) {}
    void destroy(const std::shared_ptr<rt::DisplayObject>& /*view*/) {}

    [[nodiscard]] std::shared_ptr<rt::DisplayObject> view() const { return view_.lock(); }

  private:
    std::weak_ptr<rt::DisplayObject> view_;
};

}  // namespace game
