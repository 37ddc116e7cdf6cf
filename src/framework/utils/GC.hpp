#pragma once

#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"

namespace framework {

/// Asks for an immediate collection of unreachable memory. Memory here is released as soon as it is
/// unreachable, so there is nothing to collect; callers rely only on the call returning.
class GC final {
  public:
    GC() = delete;

    static void clear() noexcept {}

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework
