/*
 * Drives the banner through `rt::AdExtension`. `admobshow` starts the extension, asks for the
 * banner and registers `onFailedReceiveAd`, which sets the shared flag `admoberr`; `setVisibility`
 * stops passing requests on once that flag is set.
 */
#include "portal/Admobad.hpp"

#include "portal/data/PortalSettings.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"
#include "runtime/services/AdExtension.hpp"

namespace portal {

void Admobad::admobshow() {
    // Static, so the listener outlives this call and a repeated call registers the same one.
    static const rt::Listener failed(&Admobad::onFailedReceiveAd);
    try {
        rt::AdExtension& extension = rt::AdExtension::instance();
        extension.init(PortalSettings::embedded().adPublisherId);
        extension.showBanner(rt::AdExtension::Horizontal::Center, rt::AdExtension::Vertical::Bottom);
        extension.addEventListener(rt::AdExtension::FAILED_TO_RECEIVE_AD, failed);
    } catch (...) {
        // Nothing of the failure is repeated: it may name the publisher identifier.
        rt::logRaw("The advertising extension could not start; no banner this run");
    }
}

void Admobad::setVisibility(bool visible) {
    rt::logRaw(rt::textOf(admoberr));
    rt::logRaw(rt::textOf(visible));
    if (admoberr == 0) rt::AdExtension::instance().setVisibility(visible);
}

void Admobad::onFailedReceiveAd(rt::Event&) {
    admoberr = 1;
}

}  // namespace portal
