/*
 * Reads numbers strictly in three steps: strip the blanks, check the grammar by hand, then let
 * `std::from_chars` compute the value. None of the steps depends on the locale, so the decimal
 * sign is always a dot.
 */
#include "game/model/NumberText.hpp"

#include <charconv>
#include <cmath>

namespace game {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars also takes "inf", "nan" and hexadecimal forms, so the decimal grammar is checked first.
bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits before and after the dot share one count, so "5." and ".5" pass while "." and "-"
    // fail.
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        // An exponent sign needs digits after it: "1e-3" passes, "1e" does not.
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    // Text of blanks only has to leave here, because `substr` throws when its start is `npos`.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<double> parseDecimal(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (!isDecimal(s)) return std::nullopt;
    // `from_chars` accepts a leading minus but no plus. The grammar check has already ruled out
    // empty text, so `front` is valid.
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The grammar sets no limit on size: "1e999" gets this far and is refused as out of range.
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace game
