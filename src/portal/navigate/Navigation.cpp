#include "portal/navigate/Navigation.hpp"

namespace portal {

bool navigateTo(const std::string&, const std::string&) { return false; }

std::optional<std::string> callPage(const std::string&) { return std::nullopt; }

}  // namespace portal
