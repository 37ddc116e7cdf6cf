#pragma once

#include <string_view>

namespace portal::framework_internal {

/// The framework's version: the publisher-services classes, which belong to the framework, carry it as
/// a private constant.
inline constexpr std::string_view VERSION = "v1.17.201104131059";

}  // namespace portal::framework_internal
