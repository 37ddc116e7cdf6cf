#pragma once

#include <string_view>

#include "portal/Version.hpp"
#include "runtime/events/EventDispatcher.hpp"

namespace portal {

/// Where every widget announces its life cycle.
class BindingDisplayManager : public rt::EventDispatcher {
  public:
    [[nodiscard]] static BindingDisplayManager& Instance() {
        static BindingDisplayManager manager;
        return manager;
    }

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
