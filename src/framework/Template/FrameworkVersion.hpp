#pragma once

#include <string_view>

/// The start-up framework's own scope: its classes carry this version, which nothing outside reads.
namespace framework::framework_internal {

inline constexpr std::string_view VERSION = "v1.17.201104131059";

}  // namespace framework::framework_internal
