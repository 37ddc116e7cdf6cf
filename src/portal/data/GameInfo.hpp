#pragma once

#include <string>
#include <string_view>

#include "portal/Version.hpp"

namespace portal {

/// The component's settings record, one copy; `GameSetting` overwrites every field at start-up.
struct GameInfo {
    static inline std::string portal = "family";
    static inline std::string name = "game_name";       ///< the campaign name of the outbound links
    static inline std::string html = "Game-Name.html";  ///< this game's page on the portal
    static inline int width = 550;
    static inline int height = 400;

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
