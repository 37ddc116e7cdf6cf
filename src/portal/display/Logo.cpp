#include "portal/display/Logo.hpp"

#include <algorithm>

#include "framework/Trace.hpp"
#include "framework/utils/math/mVector.hpp"
#include "portal/country/CountryInfo.hpp"
#include "portal/display/Dispatcher.hpp"
#include "portal/navigate/Handler.hpp"

namespace portal {

Logo::Logo(rt::ClipDefinitionPtr definition) : AbstractBindingDisplay(std::move(definition), "Logo") {
    setButtonMode(true);
    setUseHandCursor(true);
    hitArea_ = std::make_shared<rt::Sprite>();
    hitArea_->graphics().beginFill(0x336699, 0);
    hitArea_->graphics().drawRect(0, 0, 10, 10);
    hitArea_->graphics().endFill();
    addChild(hitArea_);
    if (auto area = getChildByName("displayArea_mc")) area->setVisible(false);
    for (int frame = 1; frame <= totalFrames(); ++frame) addFrameScript(frame, [this] { fit(); });
    constructed();
}

void Logo::setMaxWidth(double value) {
    maxWidth_ = std::clamp(value, 0.0, MAX_WIDTH);
}

void Logo::setMaxHeight(double value) {
    maxHeight_ = std::clamp(value, 0.0, Max_HEIGHT);
}

void Logo::initEvent(rt::Event* event) {
    showHost();
    listen(*this, rt::MouseEvent::CLICK, [this](rt::Event&) { Handler::click_moregames(position_); });
    listen(Dispatcher::dispatcher(), Dispatcher::LANGUAGE_CHANGED, [this](rt::Event&) { showHost(); });
    fit();
    AbstractBindingDisplay::initEvent(event);
}

void Logo::delEvent(rt::Event* event) {
    stop();
    AbstractBindingDisplay::delEvent(event);
}

void Logo::showHost() {
    const std::string& host = CountryInfo::instance().domain();
    if (frameOfLabel(host) == 0) {
        framework::Trace("||MFW||", "Logo has no frame for the host " + host);
        stop();
        return;
    }
    gotoAndStop(host);
}

void Logo::fit() {
    if (numChildren() == 0) return;
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildAt(0));
    if (!art) return;
    art->setScaleX(1);
    art->setScaleY(1);
    auto wh = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art->getChildByName("wh"));
    framework::mVector size =
        wh ? framework::mVector(wh->width(), wh->height()) : framework::mVector(art->width(), art->height());
    if (size.x > 0 && size.y > 0) {
        double k = std::min(maxHeight_ / size.y, maxWidth_ / size.x);
        size.x *= k;
        size.y *= k;
        art->setScaleX(k);
        art->setScaleY(k);
    }
    if (alignHorizontal_ == "Left")
        art->setX(0);
    else if (alignHorizontal_ == "Right")
        art->setX(MAX_WIDTH - size.x);
    else if (alignHorizontal_ == "Center")
        art->setX((MAX_WIDTH - size.x) / 2);
    if (alignVertical_ == "Up")
        art->setY(0);
    else if (alignVertical_ == "Down")
        art->setY(Max_HEIGHT - size.y);
    else if (alignVertical_ == "Center")
        art->setY((Max_HEIGHT - size.y) / 2);
    hitArea_->setWidth(size.x);
    hitArea_->setHeight(size.y);
    hitArea_->setX(art->x());
    hitArea_->setY(art->y());
}

}  // namespace portal
