#pragma once

#include <string>
#include <string_view>

#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"

namespace portal {

inline constexpr std::string_view MFW = "||MFW||";
inline constexpr std::string_view TESTER = "||Tester||";

/// One line on a log channel: the channel's name ("|MFW|" for "||MFW||") followed by the parts joined
/// with single blanks.
template <typename... Parts>
void portalTrace(std::string_view channel, const Parts&... parts) {
    std::string line(channel.substr(1, channel.size() - 2));
    bool first = true;
    ((line += (first ? "" : " "), line += rt::textOf(parts), first = false), ...);
    rt::logRaw(line);
}

}  // namespace portal
