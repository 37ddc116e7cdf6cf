/*
 * Builds addresses from the settings, the game name and the short domain, encoding the values put
 * into the query.
 */
#include "portal/navigate/Links.hpp"

#include "portal/data/GameInfo.hpp"
#include "portal/data/PortalSettings.hpp"
#include "portal/domain/DomainInfo.hpp"
#include "runtime/base/PercentEncoding.hpp"

namespace portal::links {

std::string percentEncode(std::string_view value) {
    return rt::percentEncode(value, "-._~");  // the unreserved characters of an address
}

std::string root(std::string_view host) {
    return PortalSettings::embedded().scheme + "://" + std::string(host);
}

std::string campaignTag() {
    // Starts with "?", so it must follow an address that has no query yet. Encoding keeps a name
    // such as "a&b" as one value, "a%26b".
    return std::string("?utm_medium=brandedgames_") + "external" +
           "&utm_campaign=" + percentEncode(GameInfo::name) +
           "&utm_source=" + percentEncode(DomainInfo::instance().domainAb());
}

std::string contentParameter(std::string_view value) {
    return "&utm_content=" + percentEncode(value);
}

}  // namespace portal::links
