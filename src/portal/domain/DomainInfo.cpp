/*
 * Derives the short domain and the internal-host flag once, at construction, from the full domain.
 */
#include "portal/domain/DomainInfo.hpp"

#include <algorithm>

#include "portal/domain/DomainData.hpp"
#include "runtime/services/RuntimeInfo.hpp"

namespace portal {

DomainInfo::DomainInfo() : DomainInfo(rt::RuntimeInfo::domain(), DomainData::allowedDomain()) {}

// The members are initialised in declaration order: domain_ takes the moved text first, and the
// other two read the member, not the emptied parameter.
DomainInfo::DomainInfo(std::string domain, const std::vector<std::string>& internalHosts)
    : domain_(std::move(domain)),
      domainAb_(shortDomain(domain_)),
      allowed_(std::find(internalHosts.begin(), internalHosts.end(), domain_) != internalHosts.end()) {}

std::string DomainInfo::shortDomain(std::string_view domain) {
    if (domain == "localhost" || domain.empty()) return "offline_play";
    std::size_t last = domain.rfind('.');
    if (last == std::string_view::npos) return std::string(domain);
    // With the only dot at index 0, last - 1 would wrap round and search the whole text again; the
    // guard makes ".com" come back whole.
    std::size_t before = last == 0 ? std::string_view::npos : domain.rfind('.', last - 1);
    return std::string(before == std::string_view::npos ? domain : domain.substr(before + 1));
}

}  // namespace portal
