#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace portal {

/// The portal's fixed settings: the web scheme of every outbound address, the hosts that are not rows of
/// the country table, and the two publisher identifiers. They sit on the root element of the embedded
/// settings document, above the country table (see `CountriesData`).
struct PortalSettings {
    std::string scheme;                      ///< "http" or "https"
    std::string cnPortalHost;                ///< host of the cn rows of family, tween and girl
    std::string homeHost;                    ///< host of the home address
    std::vector<std::string> internalHosts;  ///< the publisher's own hosts, where links carry no campaign tag
    std::string adPublisherId;               ///< 15 lowercase hexadecimal digits; never logged
    std::string corvelId;                    ///< 32 lowercase hexadecimal digits; never logged

    /// Reads and checks the settings of a settings document. Raises rt::ArgumentError naming the setting
    /// that is missing or malformed (an identifier's value is never part of the message).
    [[nodiscard]] static PortalSettings parse(std::string_view document);
    /// The settings compiled into the program, read once.
    [[nodiscard]] static const PortalSettings& embedded();
};

/// A host name with no scheme, port, path or blank: dot-separated labels of letters, digits and inner
/// hyphens.
[[nodiscard]] bool isBareHost(std::string_view host);
/// Exactly `digits` characters from 0-9 and a-f.
[[nodiscard]] bool isLowerHex(std::string_view text, std::size_t digits);

}  // namespace portal
