#pragma once

#include <string_view>

namespace portal::localComponent_internal {

/// The portal component's version, carried by every class of the component.
inline constexpr std::string_view VERSION = "v1.11.201107221859";

}  // namespace portal::localComponent_internal
