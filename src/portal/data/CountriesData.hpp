#pragma once

#include <string_view>

#include "portal/Version.hpp"

namespace portal {

/// The embedded country table: root element `data`, one child per portal type in table order, each
/// holding `country` elements with the attributes `name`, `domain`, `game` and `language`. The same
/// document carries the portal settings on its root element.
struct CountriesData {
    [[nodiscard]] static std::string_view DATA();

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
