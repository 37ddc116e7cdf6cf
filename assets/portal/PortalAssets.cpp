#include "assets/portal/PortalAssets.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/base/Errors.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

extern const unsigned char vf_data_portal_settings_xml[];
extern const std::size_t vf_data_portal_settings_xml_size;

namespace assets {
namespace {

struct Host {
    std::string name;
    std::string section;  // the first section that uses it, for its colour
};

std::vector<Host> hostsWithSections() {
    pugi::xml_document doc;
    if (!doc.load_buffer(vf_data_portal_settings_xml, vf_data_portal_settings_xml_size))
        throw rt::Error("The embedded country table cannot be read");
    std::vector<Host> hosts;
    for (pugi::xml_node section : doc.document_element().children()) {
        if (section.type() != pugi::node_element) continue;
        for (pugi::xml_node row : section.children("country")) {
            std::string host = row.attribute("domain").value();
            bool known = std::any_of(hosts.begin(), hosts.end(), [&](const Host& h) { return h.name == host; });
            if (!known) hosts.push_back({host, section.name()});
        }
    }
    return hosts;
}

std::uint32_t colourOf(const Host& host) {
    static const std::map<std::string, std::uint32_t> bySection = {
        {"family", 0x2f6fb5}, {"tween", 0xe0731f}, {"girl", 0xd2478f},
        {"teen", 0x3c9b4a},   {"pibbon", 0x7a4cc2}, {"wendle", 0x1f9c9c},
    };
    if (host.name.rfind("cn.", 0) == 0) return 0xc8302c;
    auto it = bySection.find(host.section);
    return it == bySection.end() ? 0x555555 : it->second;
}

// The host's name in white on a rounded badge of its portal's colour.
std::shared_ptr<rt::DisplayObject> wordmark(const Host& host) {
    auto art = std::make_shared<rt::Sprite>();
    auto text = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = 22;
    format.bold = true;
    format.color = 0xffffff;
    text->setDefaultTextFormat(format);
    text->setAutoSize(rt::TextField::AutoSize::Left);
    text->setSelectable(false);
    text->setMouseEnabled(false);
    text->setText(host.name);
    const double padX = 14, padY = 7;
    const double w = text->width() + 2 * padX, h = text->height() + 2 * padY;
    const std::uint32_t colour = colourOf(host);
    auto& g = art->graphics();
    g.beginFill(colour);
    g.drawRoundRect(0, 0, w, h, 18, 18);
    g.endFill();
    g.lineStyle(2, 0xffffff, 0.6);
    g.drawRoundRect(3, 3, w - 6, h - 6, 12, 12);
    text->setX(padX);
    text->setY(padY);
    art->addChild(text);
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
        frame.children.push_back({static_cast<int>(100 + i), "", [host = hosts[i]] { return wordmark(host); }});
        if (i == 0) frame.children.push_back({1, "displayArea_mc", displayArea});
        logo.frames.push_back(std::move(frame));
    }
    library.addClip("Logo", std::move(logo));
}

}  // namespace assets
