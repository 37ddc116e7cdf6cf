#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "portal/Version.hpp"
#include "portal/display/Menu.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace portal {

/// Sets the portal component up at start-up: the game's settings, the portal type and the country read
/// from the language store (US English when nothing is stored).
class GameSetting {
  public:
    static constexpr const char* PORTAL_TYPE_FAMILY = "family";
    static constexpr const char* PORTAL_TYPE_TWEEN = "tween";
    static constexpr const char* PORTAL_TYPE_GIRL = "girl";
    static constexpr const char* PORTAL_TYPE_TEEN = "teen";
    static constexpr const char* PORTAL_TYPE_PIBBON = "pibbon";
    static constexpr const char* PORTAL_TYPE_WENDLE = "wendle";

    /// Raises the portal errors of `CountryInfo` for a portal type that names no section. A language
    /// store that cannot be opened is logged and the country is then "en_us".
    GameSetting(const std::shared_ptr<rt::DisplayObject>& root, const std::string& portal,
                const std::string& name, const std::string& html, int width, int height);

  private:
    std::optional<Menu> menu_;
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
