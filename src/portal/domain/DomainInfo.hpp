#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/SharedInstance.hpp"
#include "portal/Version.hpp"

namespace portal {

/// Where the program runs: the hosting domain the runtime reports, its short form for campaign tags and
/// whether it is one of the internal hosts. Fixed when the singleton is built.
class DomainInfo : public framework::SharedInstance<DomainInfo> {
  public:
    /// From the runtime's hosting domain and the internal hosts of the settings: how `instance` makes it
    /// on first use (a new one reads the domain again).
    DomainInfo();
    DomainInfo(std::string domain, const std::vector<std::string>& internalHosts);

    [[nodiscard]] const std::string& domain() const { return domain_; }
    [[nodiscard]] const std::string& domainAb() const { return domainAb_; }
    [[nodiscard]] bool allowed() const { return allowed_; }

    /// "offline_play" for "localhost" and for the empty domain; the last two dot-separated labels joined by
    /// "." otherwise ("a.b.c" gives "b.c"); a name without a dot gives itself.
    [[nodiscard]] static std::string shortDomain(std::string_view domain);

  private:
    std::string domain_;
    std::string domainAb_;
    bool allowed_ = false;
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
