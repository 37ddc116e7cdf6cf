#pragma once

#include "runtime/events/EventDispatcher.hpp"

namespace portal {

/// Where every widget announces its life cycle.
class BindingDisplayManager : public rt::EventDispatcher {
  public:
    [[nodiscard]] static BindingDisplayManager& Instance() {
        static BindingDisplayManager manager;
        return manager;
    }
};

}  // namespace portal
