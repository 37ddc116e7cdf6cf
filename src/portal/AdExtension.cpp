/*
 * Keeps one program-wide slot for an extension: `install` fills or clears it, and `current`
 * answers what it holds or, while it is empty, a shared fallback whose methods do nothing.
 */
#include "portal/AdExtension.hpp"

namespace portal {
namespace {

/// No ad network exists on the desktop.
class NoAdExtension final : public AdExtension {
  public:
    void init(const std::string&) override {}
    void showAd(Horizontal, Vertical) override {}
    void setVisibility(bool) override {}
    void addFailedListener(const rt::Listener&) override {}
};

std::shared_ptr<AdExtension>& installed() {
    static std::shared_ptr<AdExtension> extension;
    return extension;
}

}  // namespace

// Fetch the reference anew for each use, since a later `install` may destroy the extension behind
// it.
AdExtension& AdExtension::current() {
    static NoAdExtension platform;
    auto& e = installed();
    return e ? *e : static_cast<AdExtension&>(platform);
}

void AdExtension::install(std::shared_ptr<AdExtension> extension) {
    installed() = std::move(extension);
}

}  // namespace portal
