#include "portal/Admobad.hpp"

#include "portal/AdExtension.hpp"
#include "portal/data/PortalSettings.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"

namespace portal {

void Admobad::admobshow() {
    static const rt::Listener failed(&Admobad::onFailedReceiveAd);
    try {
        AdExtension& extension = AdExtension::current();
        extension.init(PortalSettings::embedded().adPublisherId);
        extension.showAd(AdExtension::Horizontal::Center, AdExtension::Vertical::Bottom);
        extension.addFailedListener(failed);
    } catch (...) {
        // The message may come from the settings or the extension; it is not repeated, so that the
        // publisher identifier can never reach the log.
        rt::logRaw("The advertising extension could not start; no banner this run");
    }
}

void Admobad::setVisibility(bool visible) {
    rt::logRaw(rt::textOf(admoberr));
    rt::logRaw(rt::textOf(visible));
    if (admoberr == 0) AdExtension::current().setVisibility(visible);
}

void Admobad::onFailedReceiveAd(rt::Event&) {
    admoberr = 1;
}

}  // namespace portal
