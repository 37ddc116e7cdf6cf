#pragma once

#include <map>
#include <string>
#include <utility>

#include "runtime/display/ClipDefinition.hpp"

namespace portal {

/// What a clip of the asset library passes to the factory of a portal widget it places: the clip that
/// the widget shows and the widget's editor parameters. A null clip means the library's "Logo" for a
/// logo. The factories also take a bare `rt::ClipDefinitionPtr`, and a logo takes no argument at all.
///
/// Parameters by widget (numbers as decimal text, Booleans as "true" or "false"):
/// - "portal.Logo": maxWidth, maxHeight, alignHorizontal, alignVertical, position;
/// - "portal.TranText": change;
/// - "portal.ExtButton": type, position.
using WidgetArgument = std::pair<rt::ClipDefinitionPtr, std::map<std::string, std::string>>;

/// Registers the three widgets in rt::ClassRegistry under "portal.Logo", "portal.TranText" and
/// "portal.ExtButton", each extending "portal.AbstractBindingDisplay" and "MovieClip". A parameter the
/// widget does not have, or a value it cannot take, raises rt::ArgumentError when the widget is made.
void registerPortalClasses();

}  // namespace portal
