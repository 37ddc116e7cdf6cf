#pragma once

#include <string_view>

namespace portal::framework_internal {

/// The framework's version, carried by the publisher-services classes, which belong to the framework.
inline constexpr std::string_view VERSION = "v1.17.201104131059";

}  // namespace portal::framework_internal
