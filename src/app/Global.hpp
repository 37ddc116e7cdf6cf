#pragma once

#include "framework/view/Global.hpp"

namespace app {

// The flags live with the screen base, which reads them below this layer.
using framework::Global;

}  // namespace app
