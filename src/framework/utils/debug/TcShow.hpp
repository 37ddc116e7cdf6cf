#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// Set while the debug console is up: every `Trace` line is then also handed to the console.
inline bool TcShow = false;

/// The console's qualified class name, under which `Trace` looks it up for the echo.
inline constexpr std::string_view TC_CLASS_NAME = "mirvo.quenby.utils.debug.TC";

/// What the console registers as the statics of its class: its entry for one log line, given the
/// channel ("" for an untagged line) and the remaining arguments in their text form.
struct TCStatics {
    std::function<void(const std::string& channel, const std::vector<std::string>& arguments)> SHOW;
};

}  // namespace framework
