/*
 * Encodes text byte by byte, so a multi-byte UTF-8 character becomes several escapes: "é" turns
 * into "%C3%A9".
 */
#include "runtime/base/PercentEncoding.hpp"

namespace rt {

std::string percentEncode(std::string_view text, std::string_view alsoKept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // A zero byte is encoded even when `alsoKept` contains one.
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          (c != '\0' && alsoKept.find(static_cast<char>(c)) != std::string_view::npos);
        if (kept) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: 0x2F gives '2', then 'F'.
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace rt
