#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "portal/Version.hpp"
#include "portal/country/CountryItem.hpp"

namespace portal {

/// The country table and the current selection in it: a portal type picks a section, a country code a
/// row of that section. Every comparison is exact, letter case included.
class Countries {
  public:
    /// Reads the sections and rows of a country-table document. Raises rt::ArgumentError when the
    /// document cannot be read or a row is malformed.
    explicit Countries(std::string_view document);

    /// The section names in table order.
    [[nodiscard]] const std::vector<std::string>& sections() const { return sectionNames_; }
    /// The rows of one section in table order (empty for an unknown name).
    [[nodiscard]] const std::vector<CountryItem>& rows(const std::string& section) const;

    [[nodiscard]] const std::optional<std::string>& portal() const { return portal_; }
    /// Selects a section. An unknown name raises "Please set portal with value : <sections>" and keeps the
    /// selection. When the current code is not in the new section, the section stays selected and
    /// "Please reset country with value : <codes>" is raised.
    void setPortal(const std::string& value);

    /// Takes the code as it is, unless a section is selected and lacks it: then the section's first code
    /// becomes current and two lines say so on the framework channel.
    void setCountry(const std::string& code);

    /// The current row. Raises "Please set portal" without a section and "Please set country" without a
    /// code of that section.
    [[nodiscard]] const CountryItem& current() const;
    /// The selected section's codes in table order; raises "Please set portal" without a section.
    [[nodiscard]] const std::vector<std::string>& countryGroup() const;

  private:
    std::vector<std::string> sectionNames_;
    std::map<std::string, std::vector<CountryItem>> sections_;
    std::optional<std::string> portal_;
    std::map<std::string, CountryItem> rowsByCode_;  // of the selected section
    std::vector<std::string> codes_;                 // of the selected section, in table order
    std::optional<std::string> country_;
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
