#pragma once

#include <string>
#include <string_view>

namespace rt {

/// Percent-encodes every byte except ASCII letters, digits and the characters in `alsoKept`
/// ("%2F" for "/", upper-case hex digits).
[[nodiscard]] std::string percentEncode(std::string_view text, std::string_view alsoKept);

}  // namespace rt
