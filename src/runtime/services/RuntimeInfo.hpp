#pragma once

#include <string>

namespace rt {

/// What the program can learn about the platform it runs on: a version text "<code> a,b,c,d" and the
/// domain of the hosting page. Tests may set other values to see how the program takes them.
class RuntimeInfo {
  public:
    static constexpr const char* kDesktopVersion = "LNX 11,2,202,0";
    static constexpr const char* kDesktopDomain = "localhost";

    [[nodiscard]] static const std::string& version();
    [[nodiscard]] static const std::string& domain();

    static void setVersion(std::string version);
    static void setDomain(std::string domain);
    /// Back to the desktop's values.
    static void reset();
};

}  // namespace rt
