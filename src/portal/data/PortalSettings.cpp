/*
 * Turns the root attributes of the settings document into a checked PortalSettings. `parse` goes
 * through the attributes one by one, and the small helpers throw through `refuse` at the first
 * that is missing or malformed, so a caller never receives a half-filled record. `embedded` runs
 * this once over the compiled-in document, while the host check also serves the country table.
 */
#include "portal/data/PortalSettings.hpp"

#include <pugixml.hpp>

#include "portal/data/CountriesData.hpp"
#include "runtime/base/Errors.hpp"

namespace portal {
namespace {

[[noreturn]] void refuse(const std::string& what) {
    throw rt::ArgumentError("Portal settings: " + what);
}

// Refuses only an absent attribute. An empty one is returned as it is and left to the caller's own
// check.
std::string required(const pugi::xml_node& root, const char* name) {
    pugi::xml_attribute a = root.attribute(name);
    if (!a) refuse(std::string("missing ") + name);
    return a.value();
}

std::string host(const pugi::xml_node& root, const char* name) {
    std::string value = required(root, name);
    if (!isBareHost(value)) refuse(std::string(name) + " is not a bare host name: \"" + value + "\"");
    return value;
}

std::string identifier(const pugi::xml_node& root, const char* name, std::size_t digits) {
    std::string value = required(root, name);
    if (!isLowerHex(value, digits))
        refuse(std::string(name) + " must be " + std::to_string(digits) + " lowercase hexadecimal digits");
    return value;
}

// Plain ASCII ranges keep the result independent of the locale and accept negative `char` values,
// which `std::isalnum` does not.
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// Walks the labels between dots. For "a.example" the dot at index 1 gives the label "a", `start`
// becomes 2, and "example" is the last label, so the result is true. A leading, doubled or
// trailing dot produces an empty label and is refused, as is a label such as "-a" that starts or
// ends with a hyphen.
bool isBareHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        if (label.empty() || label.size() > 63) return false;
        if (!isAlnum(label.front()) || !isAlnum(label.back())) return false;
        for (char c : label)
            if (!isAlnum(c) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool isLowerHex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

PortalSettings PortalSettings::parse(std::string_view document) {
    pugi::xml_document doc;
    if (!doc.load_buffer(document.data(), document.size())) refuse("the document is not well-formed XML");
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "data") refuse("the root element is not data");

    PortalSettings s;
    s.scheme = required(root, "scheme");
    if (s.scheme != "http" && s.scheme != "https") refuse("scheme must be http or https");
    s.cnPortalHost = host(root, "cnPortalHost");
    s.homeHost = host(root, "homeHost");
    std::string list = required(root, "internalHosts");
    // Splits at commas without trimming. "a.example,b.example" gives two names, while a blank
    // after the comma or a trailing comma yields a piece that the host check refuses.
    for (std::size_t start = 0;;) {
        std::size_t comma = list.find(',', start);
        std::string one = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!isBareHost(one)) refuse("internalHosts holds a name that is not a bare host: \"" + one + "\"");
        s.internalHosts.push_back(one);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Repeated names are counted separately, since the loop does not look for duplicates.
    if (s.internalHosts.size() != 4) refuse("internalHosts must name four hosts");
    s.adPublisherId = identifier(root, "adPublisherId", 15);
    s.corvelId = identifier(root, "corvelId", 32);
    return s;
}

const PortalSettings& PortalSettings::embedded() {
    // If `parse` throws, the static stays uninitialised and the next call tries again.
    static const PortalSettings settings = parse(CountriesData::DATA());
    return settings;
}

}  // namespace portal
