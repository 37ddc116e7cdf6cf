#include "portal/navigate/Links.hpp"

#include "portal/data/GameInfo.hpp"
#include "portal/data/PortalSettings.hpp"
#include "portal/domain/DomainInfo.hpp"

namespace portal::links {

std::string percentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string root(std::string_view host) {
    return PortalSettings::embedded().scheme + "://" + std::string(host);
}

std::string campaignTag() {
    return std::string("?utm_medium=brandedgames_") + "external" +
           "&utm_campaign=" + percentEncode(GameInfo::name) +
           "&utm_source=" + percentEncode(DomainInfo::instance().domainAb());
}

std::string contentParameter(std::string_view value) {
    return "&utm_content=" + percentEncode(value);
}

}  // namespace portal::links
