#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/base/TextForm.hpp"

namespace framework {

/// The channel filter of `Trace`: false shows every line, true hides every line, a list hides the
/// lines whose channel equals one of its entries ("|MLC|" hides what was written on "||MLC||").
using HideConsoleSetting = std::variant<bool, std::vector<std::string>>;
inline HideConsoleSetting HideConsole = false;

namespace detail {

/// One argument of a `Trace` call in its text form; `isText` marks arguments that were texts, since
/// only a text can name a channel.
struct TraceWord {
    bool isText = false;
    std::string text;
};

template <typename T>
TraceWord traceWord(const T& value);

template <typename T>
std::string traceText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (requires { rt::textOf(value); }) {
        return rt::textOf(value);
    } else if constexpr (requires { value.toString(); }) {
        return std::string(value.toString());
    } else if constexpr (requires { value.className(); }) {
        return "[object " + std::string(value.className()) + "]";
    } else if constexpr (
        requires { value.get(); } && requires { static_cast<bool>(value); }) {
        return value ? traceText(*value) : std::string("null");  // shared_ptr, unique_ptr
    } else if constexpr (requires { value.lock(); }) {
        auto locked = value.lock();
        return locked ? traceText(*locked) : std::string("null");
    } else if constexpr (std::is_pointer_v<V>) {
        return value ? traceText(*value) : std::string("null");
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value ? traceText(*value) : std::string("null");
    } else if constexpr (std::ranges::range<const V>) {
        // Arrays show their elements joined by commas, as the platform's own text form does.
        std::string out;
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            out += traceText(element);
        }
        return out;
    } else {
        static_assert(sizeof(V) == 0, "Trace cannot show this type");
    }
}

inline TraceWord traceWord(const char* value) {
    if (!value) return {false, "null"};
    return {true, value};
}

template <typename T>
TraceWord traceWord(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return {false, "null"};
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
        return traceWord(static_cast<const char*>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return {true, std::string(std::string_view(value))};
    } else {
        return {false, traceText(value)};
    }
}

void traceLine(std::vector<TraceWord> words);

}  // namespace detail

/// Writes one log line, through the one ordered log output (rt::logRaw), unless `HideConsole` hides its
/// channel. A first argument that is a text beginning and ending with two bars names the channel:
/// "||MFW||" gives "|MFW|", and the line is the channel followed directly by the other arguments in the
/// shared text form, joined with single blanks. While the debug console is up (`TcShow`), every line,
/// hidden or not, is also handed to it. Never fails.
template <typename... Args>
void Trace(const Args&... args) {
    detail::traceLine({detail::traceWord(args)...});
}

}  // namespace framework
