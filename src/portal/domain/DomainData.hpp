#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "portal/Version.hpp"
#include "portal/data/PortalSettings.hpp"

namespace portal {

/// The internal hosts, in order: the publisher's games host, the maker's test host, the publisher's
/// development host and its sandbox host.
struct DomainData {
    [[nodiscard]] static const std::vector<std::string>& allowedDomain() {
        return PortalSettings::embedded().internalHosts;
    }

  private:
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
