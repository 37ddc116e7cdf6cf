#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace rt {

/// The one text form of values that every log line and `toString` uses:
/// 3 not 3.0, the shortest decimal that reads back to the same double, "NaN", "Infinity",
/// "-Infinity", -0 as "0", "true"/"false", and "null" for an absent value.
std::string textOf(double value);
std::string textOf(bool value);
std::string textOf(std::string_view value);
std::string textOf(const char* value);
std::string textOf(const std::string& value);
std::string textOf(std::nullptr_t);
/// Arrays join their elements with commas, objects show "[object Object]", like the platform's own form.
std::string textOf(const nlohmann::json& value);

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) std::string textOf(T value) {
    return std::to_string(value);
}

}  // namespace rt
