#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/SharedInstance.hpp"
#include "portal/Version.hpp"
#include "portal/country/Countries.hpp"

namespace portal {

/// The portal type and country chosen for this run, and the outbound addresses built from them.
/// The getters that read the current row raise "Please set portal" or "Please set country" until
/// both are chosen.
class CountryInfo : public framework::SharedInstance<CountryInfo> {
  public:
    /// From the embedded country table: how `instance` makes it on first use, with nothing selected.
    CountryInfo();
    explicit CountryInfo(std::string_view document);

    [[nodiscard]] const std::optional<std::string>& portal() const { return countries_.portal(); }
    void setPortal(const std::string& value) { countries_.setPortal(value); }
    [[nodiscard]] const std::string& country() const { return countries_.current().name; }
    void setCountry(const std::string& code) { countries_.setCountry(code); }
    [[nodiscard]] int language() const { return countries_.current().language; }
    [[nodiscard]] const std::string& domain() const { return countries_.current().domain; }
    [[nodiscard]] const std::vector<std::string>& countryGroup() const { return countries_.countryGroup(); }
    [[nodiscard]] const CountryItem& current() const { return countries_.current(); }

    /// The portal's list of games: "/moregames/" on a cn row, the host's root elsewhere, with the
    /// campaign tag off the internal hosts.
    [[nodiscard]] std::string moreGameLink() const;
    /// This game's page under the row's page word, with the campaign tag off the internal hosts.
    [[nodiscard]] std::string thisGameLink() const;
    /// The home address; reads no row, so it never raises.
    [[nodiscard]] std::string homeLink() const;
    /// This game's page with "send_to_friend" as content, off the internal hosts and cn rows.
    [[nodiscard]] std::string sendToFriendLink() const;

  private:
    Countries countries_;
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
