#pragma once

#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"

namespace framework {

/// Asks the runtime for an immediate collection of unreachable memory. Callers rely only on the call
/// returning; it never fails.
class GC final {
  public:
    GC() = delete;

    static void clear() noexcept;

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework
