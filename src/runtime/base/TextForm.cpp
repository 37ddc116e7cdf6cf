#include "runtime/base/TextForm.hpp"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace rt {

std::string textOf(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, end);
    // to_chars picks scientific form for large and tiny magnitudes with an "e+NN"/"e-NN" exponent;
    // the platform writes "1e+21" and "1e-7" the same way, so only a leading-zero exponent needs trimming.
    if (auto e = s.find('e'); e != std::string::npos) {
        std::size_t digits = e + 2;
        while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
    }
    return s;
}

std::string textOf(bool value) { return value ? "true" : "false"; }
std::string textOf(std::string_view value) { return std::string(value); }
std::string textOf(const char* value) { return value ? std::string(value) : std::string("null"); }
std::string textOf(const std::string& value) { return value; }
std::string textOf(std::nullptr_t) { return "null"; }

std::string textOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return "null";
        case nlohmann::json::value_t::boolean:
            return textOf(value.get<bool>());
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
                out += value[i].is_null() ? std::string() : textOf(value[i]);
            }
            return out;
        }
        default:
            return "[object Object]";
    }
}

}  // namespace rt
