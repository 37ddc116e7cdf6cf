#pragma once

#include <optional>
#include <string_view>

namespace game {

/// Reads a decimal number as the level files write them: an optional sign, digits with an optional
/// fraction, an optional exponent, blanks around it allowed. Anything else (empty text, "NaN",
/// "Infinity", hexadecimal, trailing characters) is not a number.
[[nodiscard]] std::optional<double> parseDecimal(std::string_view text);

/// The text without the blanks (space, tab, line breaks) around it.
[[nodiscard]] std::string_view trimBlanks(std::string_view text);

}  // namespace game
