#pragma once

#include <string>
#include <string_view>

#include "portal/Version.hpp"

namespace portal {

/// One row of the country table.
struct CountryItem {
    std::string name;    ///< country code, unique within its section
    std::string domain;  ///< the portal host for that country: a bare host name
    std::string game;    ///< page word: the path segment in front of a game's page on that host
    int language = 0;    ///< the frame that the portal text clips show
    [[nodiscard]] bool operator==(const CountryItem&) const = default;
    /// The cn row of any section, whose links differ from the others'.
    [[nodiscard]] bool isCn() const { return name == "cn"; }

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
