#pragma once

#include <string>
#include <string_view>

namespace portal::links {

/// Percent-encodes every byte but the unreserved characters (letters, digits, "-", ".", "_", "~"), so that
/// a value cannot change the structure of the address it is put into.
[[nodiscard]] std::string percentEncode(std::string_view value);

/// The scheme of the settings, "://" and the host, with no path.
[[nodiscard]] std::string root(std::string_view host);

/// "?utm_medium=brandedgames_external&utm_campaign=<game name>&utm_source=<short domain>".
[[nodiscard]] std::string campaignTag();

/// "&utm_content=<value>"; it always follows a campaign tag.
[[nodiscard]] std::string contentParameter(std::string_view value);

}  // namespace portal::links
