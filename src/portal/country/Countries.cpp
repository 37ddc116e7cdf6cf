/*
 * Parses the country table once and then keeps a selection over it. The constructor fills the
 * sections and refuses the whole table at the first bad row. `setPortal` copies the chosen section
 * into a lookup map and an ordered code list, and `setCountry` and `current` work on those copies.
 * Portal and country may be set in either order, so each setter checks against the other only when
 * that one is already present.
 */
#include "portal/country/Countries.hpp"

#include <algorithm>
#include <charconv>

#include <pugixml.hpp>

#include "framework/Trace.hpp"
#include "portal/data/PortalSettings.hpp"
#include "runtime/base/Errors.hpp"

namespace portal {
namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ',';
        out += item;
    }
    return out;
}

[[noreturn]] void badRow(const std::string& section, const std::string& code, const std::string& why) {
    throw rt::ArgumentError("Country table: row \"" + code + "\" of " + section + " " + why);
}

// pugixml gives an empty string for an absent attribute, so missing and empty values fail the same
// checks. The code is tested first because the later messages name the row by it.
CountryItem readRow(const std::string& section, const pugi::xml_node& node) {
    CountryItem row;
    row.name = node.attribute("name").value();
    row.domain = node.attribute("domain").value();
    row.game = node.attribute("game").value();
    if (row.name.empty()) badRow(section, row.name, "has no code");
    if (!isBareHost(row.domain))
        badRow(section, row.name, "has a host that is not bare: \"" + row.domain + "\"");
    std::string_view language = node.attribute("language").value();
    // `from_chars` stops at the first character that is not part of a number, so success alone is
    // not enough: "3x" yields 3 but leaves `end` before the x and is refused. An empty value gives
    // an error, and "0" fails the lower bound.
    auto [end, error] = std::from_chars(language.data(), language.data() + language.size(), row.language);
    if (error != std::errc() || end != language.data() + language.size() || row.language < 1)
        badRow(section, row.name, "has no valid language number");
    return row;
}

}  // namespace

Countries::Countries(std::string_view document) {
    pugi::xml_document doc;
    if (!doc.load_buffer(document.data(), document.size()))
        throw rt::ArgumentError("Country table: the document is not well-formed XML");
    for (pugi::xml_node section : doc.document_element().children()) {
        if (section.type() != pugi::node_element) continue;
        std::string name = section.name();
        if (sections_.count(name))
            throw rt::ArgumentError("Country table: section " + name + " appears twice");
        // The entry is created before any row is read, so a section without country elements is
        // still known and can be selected.
        auto& rows = sections_[name];
        for (pugi::xml_node node : section.children("country")) {
            CountryItem row = readRow(name, node);
            if (std::any_of(rows.begin(), rows.end(),
                            [&](const CountryItem& r) { return r.name == row.name; }))
                badRow(name, row.name, "appears twice");
            rows.push_back(std::move(row));
        }
        sectionNames_.push_back(std::move(name));
    }
}

const std::vector<CountryItem>& Countries::rows(const std::string& section) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::vector<CountryItem> none;
    auto it = sections_.find(section);
    return it == sections_.end() ? none : it->second;
}

void Countries::setPortal(const std::string& value) {
    // The lookup comes before any assignment, so an unknown name leaves the old portal, map and
    // codes untouched.
    auto it = sections_.find(value);
    if (it == sections_.end())
        throw rt::ArgumentError("Please set portal with value : " + joined(sectionNames_));
    portal_ = value;
    rowsByCode_.clear();
    codes_.clear();
    for (const auto& row : it->second) {
        rowsByCode_[row.name] = row;
        codes_.push_back(row.name);
    }
    // The new section is already in place when this throws, and the old code stays in `country_`.
    // Until a fitting code or section is set, `current` raises "Please set country".
    if (country_ && !rowsByCode_.count(*country_))
        throw rt::ArgumentError("Please reset country with value : " + joined(codes_));
}

void Countries::setCountry(const std::string& code) {
    // A code given before any portal is stored unchecked and tested later by `setPortal`. The last
    // condition guards `front()`: in a section without rows, whatever code is given is stored and
    // `current` raises instead.
    if (portal_ && !rowsByCode_.count(code) && !codes_.empty()) {
        country_ = codes_.front();
        framework::Trace("||MFW||",
                         "Error in the country value,set country with default value : " + codes_.front());
        framework::Trace("||MFW||", "Please set country with value : " + joined(codes_));
        return;
    }
    country_ = code;
}

// The result refers into `rowsByCode_`, which `setPortal` clears, so copy the row if it must
// survive a change of portal.
const CountryItem& Countries::current() const {
    if (!portal_) throw rt::ArgumentError("Please set portal");
    if (!country_) throw rt::ArgumentError("Please set country");
    auto it = rowsByCode_.find(*country_);
    // A code left over from another section (after "Please reset country") has no row here.
    if (it == rowsByCode_.end()) throw rt::ArgumentError("Please set country");
    return it->second;
}

const std::vector<std::string>& Countries::countryGroup() const {
    if (!portal_) throw rt::ArgumentError("Please set portal");
    return codes_;
}

}  // namespace portal
