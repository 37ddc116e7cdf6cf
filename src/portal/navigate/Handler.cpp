/*
 * Chooses an outbound address from the current country row and the hosting domain, then hands it
 * to the installed Navigation. The click actions share one helper that opens, logs and reports
 * failure; refurbish talks to the hosting page instead.
 */
#include "portal/navigate/Handler.hpp"

#include "framework/Trace.hpp"
#include "portal/country/CountryInfo.hpp"
#include "portal/data/PortalSettings.hpp"
#include "portal/domain/DomainInfo.hpp"
#include "portal/navigate/Links.hpp"
#include "portal/navigate/Navigation.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/services/Navigator.hpp"

namespace portal {
namespace {

// The address is logged whether or not it opened; a failure adds a line and is not passed to the
// caller.
void open(const std::string& address, bool logged) {
    bool opened = Navigation::current().navigateToURL(address, "_blank");
    if (logged) framework::Trace("||Tester||", address);
    if (!opened) rt::logRaw("Could not open " + address);
}

bool isCnRow() {
    return CountryInfo::instance().current().isCn();
}

}  // namespace

void Handler::click_moregames(const std::string& tag) {
    const CountryInfo& info = CountryInfo::instance();
    if (isCnRow() || DomainInfo::instance().allowed())
        open(info.moreGameLink(), true);
    else
        open(info.moreGameLink() + links::contentParameter(tag), true);
}

void Handler::click_thisgame(const std::string& tag) {
    const CountryInfo& info = CountryInfo::instance();
    // The cn test comes first, so on a cn row the list of games opens even on an internal host.
    if (isCnRow())
        open(info.moreGameLink(), true);
    else if (DomainInfo::instance().allowed())
        open(info.thisGameLink(), true);
    else
        open(info.thisGameLink() + links::contentParameter(tag), true);
}

void Handler::click_home(rt::Event*) {
    if (isCnRow())
        open(links::root(PortalSettings::embedded().cnPortalHost), true);
    else
        open(CountryInfo::instance().homeLink(), true);
}

void Handler::click_gamecn(rt::Event*) {
    open(links::root(PortalSettings::embedded().cnPortalHost), false);
}

void Handler::refurbish(rt::Event*) {
    Navigation& navigation = Navigation::current();
    // No answer to the reload call means that the page cannot be reached, so asking for its
    // address would be pointless.
    if (!navigation.callPage("location.reload")) return;
    std::optional<std::string> address = navigation.callPage("window.location.href.toString");
    // The page's address is outside input: only a web address is followed.
    if (address && rt::Navigator::isWebAddress(*address)) navigation.navigateToURL(*address, "_top");
}

}  // namespace portal
