#pragma once

#include <string>
#include <string_view>

namespace framework {

class AbstractRootClass;

/// The runtime version check of start-up: the runtime must be at least `ALLOW_VERSION_MIN`.
class FPVersionCheck {
  public:
    static constexpr const char* ALLOW_VERSION_MIN = "9,0,0,0";

    FPVersionCheck() = delete;

    /// The runtime's version text, a platform code, a blank and four comma-separated numbers.
    [[nodiscard]] static std::string getVersion();
    /// Whether a version text passes: its numbers are compared in order with the minimum's, the first
    /// that differs decides, and equal versions pass. Parts that are not numbers count as 0.
    [[nodiscard]] static bool allows(std::string_view versionText);

  private:
    friend class AbstractRootClass;
    /// Writes the two log lines and raises VerifyError when the runtime is too old.
    static void checkVersion();
};

}  // namespace framework
