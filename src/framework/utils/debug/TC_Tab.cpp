/*
 * Draws one console tab: a coloured title that can be clicked and a text body in the same colour
 * below it. The constructor sets up both parts and leaves the title's size and place to
 * `updateTabTitle`, which the console calls again for every tab when one is added. The tab does
 * not place its sprites on the display list or handle clicks; the console does both.
 */
#include "framework/utils/debug/TC_Tab.hpp"

#include <algorithm>

#include "runtime/events/Event.hpp"

namespace framework::debug {

const std::array<std::uint32_t, 60>& TC_Tab::colors() {
    static const std::array<std::uint32_t, 60> table = [] {
        constexpr std::uint32_t six[] = {0xDDE1FF, 0x99CC99, 0xFFFFCC, 0xCCFFCC, 0xFF3399, 0x6666CC};
        std::array<std::uint32_t, 60> t{};
        // Six colours repeat ten times, so index 7 gets the second one, 0x99CC99. As 60 is a
        // multiple of 6, the wrap in `colorOf` continues the same cycle.
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = six[i % 6];
        return t;
    }();
    return table;
}

std::uint32_t TC_Tab::colorOf(std::size_t index) {
    return colors()[index % colors().size()];
}

TC_Tab::TC_Tab(std::string name, int width, int height, std::size_t index, std::size_t count)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      title_(std::make_shared<rt::Sprite>()),
      titleText_(std::make_shared<rt::TextField>()),
      body_(std::make_shared<rt::Sprite>()),
      text_(std::make_shared<rt::TextField>()) {
    title_->setName(name_);
    title_->setButtonMode(true);
    // Makes the title sprite itself, not the text inside it, the target of a click.
    title_->setMouseChildren(false);
    titleText_->setSelectable(false);
    titleText_->setMouseEnabled(false);
    titleText_->setText(name_);
    title_->addChild(titleText_);

    // Two rows of title height stay free above the body, with the tab titles in the second. A
    // console too low for that gets a body of height 0, not a negative one.
    const int bodyHeight = std::max(0, height_ - 2 * TabTitleHeight);
    body_->setY(2 * TabTitleHeight);
    body_->graphics().beginFill(colorOf(index));
    body_->graphics().drawRect(0, 0, width_, bodyHeight);
    body_->graphics().endFill();
    text_->setMultiline(true);
    text_->setWordWrap(true);
    text_->setBoxSize(width_, bodyHeight);
    body_->addChild(text_);  // the text field scrolls with the mouse wheel by itself
    updateTabTitle(index, count);
}

void TC_Tab::setName(std::string name) {
    name_ = std::move(name);
    title_->setName(name_);
    titleText_->setText(name_);
}

// The body follows new lines while its selection ends at the end of the text (a new body's caret is
// there, and appending keeps it there); a selection placed earlier keeps the line the reader was on.
void TC_Tab::show(const std::string& text) {
    const int firstLine = text_->scrollV();
    text_->appendText(text);
    const bool following = text_->selectionEndIndex() == text_->length();
    text_->setScrollV(following ? text_->maxScrollV() : firstLine);
}

void TC_Tab::updateTabTitle(std::size_t index, std::size_t count) {
    // An equal share of the width, capped at `maxWidth`; a count of 0 is treated as 1 to avoid
    // dividing by zero. With width 600 and 4 tabs the share is 150, so index 2 starts at x = 300
    // if the cap is not lower.
    const double w =
        std::min(static_cast<double>(width_) / static_cast<double>(std::max<std::size_t>(count, 1)),
                 static_cast<double>(maxWidth));
    auto& g = title_->graphics();
    // The title is redrawn with each new tab, and without this the old, wider bar would remain
    // under the new one.
    g.clear();
    g.beginFill(colorOf(index));
    g.drawRect(0, 0, w, TabTitleHeight);
    g.endFill();
    title_->setX(w * static_cast<double>(index));
    title_->setY(TabTitleHeight);
    titleText_->setBoxSize(w, TabTitleHeight);
}

}  // namespace framework::debug
