/*
 * Composes outbound addresses from the selected row, the embedded settings and the game record.
 * When DomainInfo reports the host as allowed, the links carry no campaign tag; the links built
 * from a row also omit it on a cn row.
 */
#include "portal/country/CountryInfo.hpp"

#include "portal/data/CountriesData.hpp"
#include "portal/data/GameInfo.hpp"
#include "portal/data/PortalSettings.hpp"
#include "portal/domain/DomainInfo.hpp"
#include "portal/navigate/Links.hpp"

namespace portal {

CountryInfo::CountryInfo() : CountryInfo(CountriesData::DATA()) {}

CountryInfo::CountryInfo(std::string_view document) : countries_(document) {}

std::string CountryInfo::moreGameLink() const {
    const CountryItem& row = current();
    if (row.isCn()) return links::root(row.domain) + "/" + "moregames" + "/";
    if (DomainInfo::instance().allowed()) return links::root(row.domain) + "/";
    return links::root(row.domain) + "/" + links::campaignTag();
}

std::string CountryInfo::thisGameLink() const {
    const CountryItem& row = current();
    // With the page word "play" and the page "Game-Name.html", the path after the root is
    // "/play/Game-Name.html".
    std::string page = links::root(row.domain) + "/" + row.game + "/" + GameInfo::html;
    if (row.isCn() || DomainInfo::instance().allowed()) return page;
    return page + links::campaignTag();
}

std::string CountryInfo::homeLink() const {
    std::string home = links::root(PortalSettings::embedded().homeHost) + "/";
    if (DomainInfo::instance().allowed()) return home;
    return home + links::campaignTag() + links::contentParameter("Mainscreen");
}

std::string CountryInfo::sendToFriendLink() const {
    const CountryItem& row = current();
    // This is the same condition that `thisGameLink` tests, so past this line its result already
    // ends with the campaign tag and the content parameter follows that tag.
    if (row.isCn() || DomainInfo::instance().allowed()) return thisGameLink();
    return thisGameLink() + links::contentParameter("send_to_friend");
}

}  // namespace portal
