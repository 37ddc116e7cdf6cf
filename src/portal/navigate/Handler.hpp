#pragma once

#include <string>
#include <string_view>

#include "portal/Version.hpp"
#include "runtime/events/Event.hpp"

namespace portal {

/// The outbound actions: each opens an address of `CountryInfo` in a new window; all but `click_gamecn`
/// and `refurbish` then log it on "||Tester||". A navigation the platform cannot carry out adds one line
/// saying so, and the game goes on. The row errors of `CountryInfo` are passed on.
class Handler {
  public:
    Handler() = delete;

    /// The portal's list of games, tagged with `tag` as content off the internal hosts and cn rows.
    static void click_moregames(const std::string& tag);
    /// This game's page (the list of games on a cn row), tagged with `tag` as content off the internal hosts.
    static void click_thisgame(const std::string& tag);
    /// The home address; on a cn row the cn portal's root. The event, if any, is ignored.
    static void click_home(rt::Event* event = nullptr);
    /// The cn portal's root, not logged.
    static void click_gamecn(rt::Event* event = nullptr);
    /// Reloads the hosting page and sends the top window to the page's own address, when that address is
    /// http or https. Every failure is ignored.
    static void refurbish(rt::Event* event = nullptr);

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
