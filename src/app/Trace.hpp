#pragma once

#include "framework/Trace.hpp"

namespace app {

// The log function lives in the framework, which every layer above it can reach.
using framework::HideConsole;
using framework::Trace;

}  // namespace app
