#pragma once

#include "runtime/registry/Registry.hpp"

namespace assets {

/// Adds the rail editor's clips to the library:
/// - "BezierBall": a glossy handle ball 18 across, centred on its origin, its drawing a child shape so
///   that a search of ancestors from what lies under the pointer finds the ball;
/// - "MaskBezierBall": a highlight ring 28 across, centred on its origin, laid around a pressed ball.
void registerEditorAssets(rt::AssetLibrary& library = rt::AssetLibrary::instance());

}  // namespace assets
