#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

/// Calls into the web page that hosts the program. The desktop has no hosting page: every call raises
/// rt::Error, as the platform does when its bridge is unavailable. Calls are recorded (tests).
class ScriptBridge {
  public:
    [[nodiscard]] static bool available() { return false; }
    /// Raises rt::Error.
    static nlohmann::json call(const std::string& function,
                               const std::vector<nlohmann::json>& arguments = {});
    [[nodiscard]] static const std::vector<std::string>& calls();
    static void clearCalls();
};

}  // namespace rt
