#include "portal/display/TranText.hpp"

#include "portal/country/CountryInfo.hpp"
#include "portal/display/Dispatcher.hpp"

namespace portal {

TranText::TranText(rt::ClipDefinitionPtr definition)
    : AbstractBindingDisplay(std::move(definition), "TranText") {
    constructed();
}

void TranText::initEvent(rt::Event* event) {
    showLanguage();
    listen(Dispatcher::dispatcher(), Dispatcher::LANGUAGE_CHANGED, [this](rt::Event&) {
        if (change_) showLanguage();
    });
    AbstractBindingDisplay::initEvent(event);
}

void TranText::showLanguage() {
    int language = CountryInfo::instance().language();
    // A language the clip has no frame for leaves it where it is.
    if (language >= 1 && language <= totalFrames())
        gotoAndStop(language);
    else
        stop();
}

}  // namespace portal
