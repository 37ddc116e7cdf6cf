#pragma once

#include <optional>
#include <string>

namespace portal {

/// Asks the platform to open `address` in the window `target` ("_blank" or "_top"); false when it could
/// not.
bool navigateTo(const std::string& address, const std::string& target);
/// Calls a function of the hosting page through the script bridge; none when the call failed.
std::optional<std::string> callPage(const std::string& function);

}  // namespace portal
