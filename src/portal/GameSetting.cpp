/*
 * Copies the game's settings into `GameInfo`, then gives `CountryInfo` the portal and the stored
 * country, and builds the menu last.
 */
#include "portal/GameSetting.hpp"

#include <optional>

#include "portal/country/CountryCookie.hpp"
#include "portal/country/CountryInfo.hpp"
#include "portal/data/GameInfo.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"

namespace portal {

GameSetting::GameSetting(const std::shared_ptr<rt::DisplayObject>& root, const std::string& portal,
                         const std::string& name, const std::string& html, int width, int height) {
    GameInfo::portal = portal;
    GameInfo::name = name;
    GameInfo::html = html;
    GameInfo::width = width;
    GameInfo::height = height;

    std::optional<nlohmann::json> saved;
    try {
        CountryCookie cookie;
        saved = CountryCookie::country();
    } catch (const std::exception& e) {
        rt::logRaw(std::string("The language store could not be opened (") + e.what() + "); country en_us");
    }

    CountryInfo& info = CountryInfo::instance();
    // Outside the `try`, so an error for an unknown portal type reaches the caller and no menu is
    // made.
    info.setPortal(GameInfo::portal);
    // A store that failed to open, a missing entry and a stored JSON null all end here.
    if (!saved || saved->is_null())
        info.setCountry("en_us");
    else
        info.setCountry(rt::textOf(*saved));

    menu_.emplace(root);
}

}  // namespace portal
