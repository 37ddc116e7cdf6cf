#pragma once

#include <string_view>

namespace portal::localComponent_internal {

/// The portal component's version: each of its classes carries it as a private constant.
inline constexpr std::string_view VERSION = "v1.11.201107221859";

}  // namespace portal::localComponent_internal
