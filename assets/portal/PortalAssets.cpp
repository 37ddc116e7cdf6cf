/*
 * Turns the embedded country table into the "Logo" clip, a strip of still frames with one drawn
 * badge per portal host. hostsWithSections() parses the table into distinct hosts; portalHosts()
 * exposes their names, and registerPortalAssets() builds one frame per host in that same order, so
 * names and frames agree index by index. Each frame holds a factory instead of a finished picture,
 * and wordmark() draws the badge when that factory runs. Nothing is cached between calls: both
 * public functions parse the table afresh.
 */
#include "assets/portal/PortalAssets.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include <pugixml.hpp>

#include "assets/EmbeddedData.hpp"
#include "assets/kit/Text.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

namespace assets {
namespace {

struct Host {
    std::string name;
    std::string section;  // the first section that uses it, for its colour
};

std::vector<Host> hostsWithSections() {
    pugi::xml_document doc;
    const auto table = assets::data::portal_settings_xml();
    // The parse result is false on malformed XML, so a damaged table ends in an exception and not
    // in an empty host list.
    if (!doc.load_buffer(table.data(), table.size()))
        throw rt::Error("The embedded country table cannot be read");
    std::vector<Host> hosts;
    for (pugi::xml_node section : doc.document_element().children()) {
        if (section.type() != pugi::node_element) continue;
        for (pugi::xml_node row : section.children("country")) {
            std::string host = row.attribute("domain").value();
            // A linear search keeps the hosts in table order, which the frame numbers follow; a
            // sorted set would reorder them.
            bool known =
                std::any_of(hosts.begin(), hosts.end(), [&](const Host& h) { return h.name == host; });
            if (!known) hosts.push_back({host, section.name()});
        }
    }
    return hosts;
}

std::uint32_t colourOf(const Host& host) {
    static const std::map<std::string, std::uint32_t> bySection = {
        {"family", 0x2f6fb5}, {"tween", 0xe0731f},  {"girl", 0xd2478f},
        {"teen", 0x3c9b4a},   {"pibbon", 0x7a4cc2}, {"wendle", 0x1f9c9c},
    };
    // A host starting with "cn." is red whatever its section, so this test has to precede the
    // lookup. A section missing from the map falls back to grey.
    if (host.name.rfind("cn.", 0) == 0) return 0xc8302c;
    auto it = bySection.find(host.section);
    return it == bySection.end() ? 0x555555 : it->second;
}

// "de.zidazo-family.example" reads "zidazo family".
std::string brandOf(const std::string& host) {
    std::size_t last = host.rfind('.');
    // Without the test for 0, last - 1 would wrap round to npos and the search would find the same
    // leading dot again. "zidazo.example" has no earlier dot, so its brand is the text before the
    // only one, "zidazo".
    std::size_t before =
        last == std::string::npos || last == 0 ? std::string::npos : host.rfind('.', last - 1);
    std::string brand = last == std::string::npos     ? host
                        : before == std::string::npos ? host.substr(0, last)
                                                      : host.substr(before + 1, last - before - 1);
    std::replace(brand.begin(), brand.end(), '-', ' ');
    return brand;
}

// A line of the badge in the game's label face.
std::shared_ptr<rt::TextField> line(const std::string& text, double size, std::uint32_t colour) {
    auto field = std::make_shared<rt::TextField>();
    field->setDefaultTextFormat(kit::labelFormat(size, colour));
    field->setAutoSize(rt::TextField::AutoSize::Left);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setText(text);
    return field;
}

// The portal's brand in large letters over its host, on a rounded badge of the portal's colour.
std::shared_ptr<rt::DisplayObject> wordmark(const Host& host) {
    auto art = std::make_shared<rt::Sprite>();
    auto brand = line(brandOf(host.name), 30, 0xffffff);
    auto address = line(host.name, 13, 0xf2f2f2);
    const double padX = 16, padY = 6;
    const double w = std::max(brand->width(), address->width()) + 2 * padX;
    const double h = brand->height() + address->height() + 2 * padY;
    auto& g = art->graphics();
    g.beginFill(colourOf(host));
    g.drawRoundRect(0, 0, w, h, 22, 22);
    g.endFill();
    g.lineStyle(2, 0xffffff, 0.55);
    g.drawRoundRect(4, 4, w - 8, h - 8, 16, 16);
    brand->setX((w - brand->width()) / 2);
    brand->setY(padY);
    address->setX((w - address->width()) / 2);
    address->setY(padY + brand->height());
    art->addChild(brand);
    art->addChild(address);
    return art;
}

std::shared_ptr<rt::DisplayObject> displayArea() {
    auto area = std::make_shared<rt::MovieClip>();
    area->graphics().lineStyle(1, 0x999999);
    area->graphics().beginFill(0xffffff, 0.2);
    area->graphics().drawRect(0, 0, 200, 50);
    area->graphics().endFill();
    return area;
}

}  // namespace

std::vector<std::string> portalHosts() {
    std::vector<std::string> names;
    for (const auto& host : hostsWithSections()) names.push_back(host.name);
    return names;
}

void registerPortalAssets(rt::AssetLibrary& library) {
    rt::ClipDefinition logo;
    logo.className = "Logo";
    const auto hosts = hostsWithSections();
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        rt::FrameDefinition frame;
        frame.label = hosts[i].name;
        frame.stop = true;
        // The host is captured by value because the local vector is gone once this function
        // returns. Ids start at 100, clear of the 1 given to "displayArea_mc".
        frame.children.push_back(
            {static_cast<int>(100 + i), "", [host = hosts[i]] { return wordmark(host); }});
        if (i == 0) frame.children.push_back({1, "displayArea_mc", displayArea});
        logo.frames.push_back(std::move(frame));
    }
    library.addClip("Logo", std::move(logo));
}

}  // namespace assets
