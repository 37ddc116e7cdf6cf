#pragma once

#include <string_view>

/// The utility library's own scope: each of its classes carries this version as a private constant.
namespace framework::quenby_utils_internal {

inline constexpr std::string_view VERSION = "v1.15.201008201148";

}  // namespace framework::quenby_utils_internal
