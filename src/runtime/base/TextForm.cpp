/*
 * Turns values into the text used for logs and `toString`, with one overload per kind of value.
 * Numbers carry the real work: the shortest digits are produced first and then laid out afresh.
 * The JSON overload picks by the stored type, hands booleans and floating-point numbers to the
 * other overloads, and calls itself for array elements.
 */
#include "runtime/base/TextForm.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

std::string textOf(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so it loses its sign here.
    if (value == 0) return "0";
    // The shortest digits that read back to the same double, as d.ddde±x; then laid out the way the
    // platform writes numbers: plain decimals from 1e-6 up to below 1e21, exponent form outside.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    // Collects the digits without sign and point: -1234.5 arrives as "-1.2345e+03" and leaves
    // "12345", with exponent 3.
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    const char* first = sci.data() + e + 1;
    // std::from_chars does not accept a leading plus sign.
    if (*first == '+') ++first;
    std::from_chars(first, sci.data() + sci.size(), exponent);

    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // the decimal point sits after n digits
    // Built by appending only: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string when optimising.
    std::string out = negative ? "-" : "";
    // A whole number, padded with zeros up to the point: 100 has digits "1" and n = 3, so two
    // zeros follow.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        // A single digit takes no point: 1e21 gives "1e+21", while 1.5e-7 gives "1.5e-7".
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    }
    return out;
}

std::string textOf(bool value) {
    return value ? "true" : "false";
}
std::string textOf(std::string_view value) {
    return std::string(value);
}
// Without this overload a string literal would convert to bool and print as "true". It also
// catches null, which must not reach std::string.
std::string textOf(const char* value) {
    return value ? std::string(value) : std::string("null");
}
std::string textOf(const std::string& value) {
    return value;
}
std::string textOf(std::nullptr_t) {
    return "null";
}

std::string textOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return "null";
        case nlohmann::json::value_t::boolean:
            return textOf(value.get<bool>());
        // Integers skip the double form, so large 64-bit values keep all their digits.
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float:
            return textOf(value.get<double>());
        case nlohmann::json::value_t::string:
            return value.get<std::string>();
        case nlohmann::json::value_t::array: {
            std::string out;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i) out += ',';
                // A null element leaves its place empty, unlike a null on its own: [1,null,2]
                // gives "1,,2". Nested arrays run together, so [1,[2,3]] gives "1,2,3".
                out += value[i].is_null() ? std::string() : textOf(value[i]);
            }
            return out;
        }
        default:
            return "[object Object]";
    }
}

}  // namespace rt
