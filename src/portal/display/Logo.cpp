/*
 * Shows the frame labelled with the current host, then scales and aligns that frame's art. Both
 * initEvent and the language signal call showHost to pick the frame, and a script on every frame
 * calls fit, because each frame may bring different art. The setters only store values, so they
 * take effect at the next fit.
 */
#include "portal/display/Logo.hpp"

#include <algorithm>
#include <optional>

#include "framework/Trace.hpp"
#include "framework/utils/math/mVector.hpp"
#include "portal/country/CountryInfo.hpp"
#include "portal/display/Dispatcher.hpp"
#include "portal/navigate/Handler.hpp"

namespace portal {
namespace {

// Where art of `size` starts in a box of `box` along one axis; none for a word that is not an alignment.
std::optional<double> aligned(const std::string& word, const char* start, const char* end, double box,
                              double size) {
    // For a box of 200 and art of 150, the start word gives 0, the end word 50 and "Center" 25.
    if (word == start) return 0;
    if (word == end) return box - size;
    if (word == "Center") return (box - size) / 2;
    return std::nullopt;
}

}  // namespace

Logo::Logo(rt::ClipDefinitionPtr definition) : AbstractBindingDisplay(std::move(definition), "Logo") {
    setButtonMode(true);
    setUseHandCursor(true);
    hitArea_ = std::make_shared<rt::Sprite>();
    // Alpha 0 keeps the rectangle invisible; its 10 by 10 size is only a start, as fit resizes it
    // to the art.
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
    // Runs after showHost so that the art measured belongs to the chosen frame.
    fit();
    AbstractBindingDisplay::initEvent(event);
}

void Logo::delEvent(rt::Event* event) {
    stop();
    AbstractBindingDisplay::delEvent(event);
}

void Logo::showHost() {
    const std::string& host = CountryInfo::instance().domain();
    // Frame 0 means that no frame has this label; the clip then stays on its current frame instead
    // of jumping to an unknown one.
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
    // The scale left by an earlier fit is undone first, or the art's own width and height would be
    // measured already scaled.
    art->setScaleX(1);
    art->setScaleY(1);
    auto wh = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art->getChildByName("wh"));
    // A child named "wh" overrides the art's measured size, so art can declare the area that
    // counts for fitting.
    framework::mVector size =
        wh ? framework::mVector(wh->width(), wh->height()) : framework::mVector(art->width(), art->height());
    if (size.x > 0 && size.y > 0) {
        // The smaller ratio keeps the proportions and respects both limits. With limits of 150 by
        // 40, art of 300 by 100 gives min(0.4, 0.5) = 0.4, so it becomes 120 by 40 and, centred,
        // starts at x 40 and y 5.
        double k = std::min(maxHeight_ / size.y, maxWidth_ / size.x);
        size.x *= k;
        size.y *= k;
        art->setScaleX(k);
        art->setScaleY(k);
    }
    if (auto x = aligned(alignHorizontal_, "Left", "Right", MAX_WIDTH, size.x)) art->setX(*x);
    if (auto y = aligned(alignVertical_, "Up", "Down", Max_HEIGHT, size.y)) art->setY(*y);
    hitArea_->setWidth(size.x);
    hitArea_->setHeight(size.y);
    hitArea_->setX(art->x());
    hitArea_->setY(art->y());
}

}  // namespace portal
