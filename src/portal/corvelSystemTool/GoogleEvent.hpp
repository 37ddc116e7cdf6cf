#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Template/FrameworkVersion.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace portal {

/// The analytics wrapper: no analytics package is called, so its operations record nothing.
class GoogleEvent {
  public:
    [[nodiscard]] static GoogleEvent& instance() {
        static GoogleEvent event;
        return event;
    }

    void init(const std::string& /*name*/, const std::shared_ptr<rt::DisplayObject>& /*displayObject*/,
              bool /*flag*/) {}
    void gaTrackEvent(const std::string& /*name*/, bool /*flag1*/ = false, bool /*flag2*/ = true) {}

  private:
    static constexpr std::string_view VERSION = framework::framework_internal::VERSION;
};

}  // namespace portal
