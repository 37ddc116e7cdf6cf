#pragma once

#include <string>
#include <vector>

#include "runtime/registry/Registry.hpp"

namespace assets {

/// The distinct row hosts of the embedded country table, in table order: the frame labels of "Logo".
[[nodiscard]] std::vector<std::string> portalHosts();

/// Adds the portal's clips to the library: "Logo", one frame per portal host labelled with the host,
/// the host's wordmark as the frame's bottom child (origin at its top-left), and on frame 1 the
/// design-time area "displayArea_mc".
void registerPortalAssets(rt::AssetLibrary& library = rt::AssetLibrary::instance());

}  // namespace assets
