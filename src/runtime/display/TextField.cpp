/*
 * Keeps a text, its format and its box, and derives line counts, scroll limits and caret positions
 * from a layout built on demand. A change to text, format or box goes through changed(), which
 * raises version_, refits the box and then pulls scroll and selection back into range. layout()
 * rebuilds when layoutVersion_ differs from version_, so code that alters the picture but not the
 * lines moves both numbers together.
 */
#include "runtime/display/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/display/TextLayout.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace rt {

TextField::TextField() {
    setClassName("TextField");
    // The field holds this registration, so it never outlives the field.
    addEventListener(MouseEvent::MOUSE_DOWN, Listener([this](Event& e) {
                         if (!selectable_) return;
                         // The dispatch sets localX and localY in this field's space, which is
                         // what caretIndexAt expects.
                         const auto& press = eventAs<MouseEvent>(e);
                         const int at = caretIndexAt(press.localX, press.localY);
                         setSelection(at, at);
                     }));
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void TextField::appendText(const std::string& more) {
    if (more.empty()) return;
    const int before = length();
    // Must be read before the text grows. With "hello", a caret at 5 counts as at the end and
    // moves to 8 when "abc" is appended, while one at 3 stays.
    const bool beginAtEnd = selectionBegin_ >= before, endAtEnd = selectionEnd_ >= before;
    text_ += more;
    changed();
    const int after = length();
    if (beginAtEnd) selectionBegin_ = after;
    if (endAtEnd) selectionEnd_ = after;
}

int TextField::length() const {
    return static_cast<int>(layout().length);
}

void TextField::setSelection(int begin, int end) {
    const int n = length();
    // On a text of 5 characters, setSelection(7, 2) selects 2 to 5.
    selectionBegin_ = std::clamp(std::min(begin, end), 0, n);
    selectionEnd_ = std::clamp(std::max(begin, end), 0, n);
}

double TextField::lineOriginX(std::size_t index) const {
    const TextLayout& l = layout();
    if (index >= l.lines.size()) return TextLayout::kGutter;
    const auto& line = l.lines[index];
    const double inner = boxWidth_ - 2 * TextLayout::kGutter;
    double x = TextLayout::kGutter - line.left;
    if (format_.align == TextFormat::Align::Center) x += (inner - line.width) / 2;
    if (format_.align == TextFormat::Align::Right) x += inner - line.width;
    return x;
}

int TextField::caretIndexAt(double x, double y) const {
    const TextLayout& l = layout();
    if (l.lineHeight <= 0 || !std::isfinite(x) || !std::isfinite(y)) return 0;
    // Row 0 is the top visible line and scrollV_ counts from 1, so row 0 at scrollV_ 3 is line
    // index 2. The clamp runs on doubles, before the cast, so a far-off point picks the first or
    // last line instead of overflowing.
    const double row = std::floor((y - TextLayout::kGutter) / l.lineHeight);
    const auto last = static_cast<double>(l.lines.size() - 1);
    const auto index = static_cast<std::size_t>(std::clamp(row + scrollV_ - 1, 0.0, last));
    return static_cast<int>(l.caretIndexAt(index, x - lineOriginX(index)));
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}

void TextField::setTextFormat(const TextFormat& f) {
    setDefaultTextFormat(f);
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    changed();
}

void TextField::setMultiline(bool v) {
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
}

void TextField::setBoxSize(double w, double h) {
    // With 0.0 as the first argument, NaN becomes 0 just as a negative size does.
    w = std::max(0.0, w);
    h = std::max(0.0, h);
    if (w == boxWidth_ && h == boxHeight_) return;
    boxWidth_ = w;
    boxHeight_ = h;
    changed();
}

void TextField::setWidth(double v) {
    // The value is a scaled width: 200 at scaleX 2 makes a box of 100. A scale of 0 cannot be
    // divided by, so the value is then used as it is.
    setBoxSize(scaleX() != 0 ? v / std::abs(scaleX()) : v, boxHeight_);
}

void TextField::setHeight(double v) {
    setBoxSize(boxWidth_, scaleY() != 0 ? v / std::abs(scaleY()) : v);
}

const TextLayout& TextField::layout() const {
    if (!layout_ || layoutVersion_ != version_) {
        // Build takes 0 as no wrapping, so a box narrower than its gutters still wraps, at 1
        // pixel.
        double wrap = wordWrap_ ? std::max(1.0, boxWidth_ - 2 * TextLayout::kGutter) : 0;
        // The lines of the text before are taken over where they stay, so a log grows cheaply.
        layout_ = std::make_shared<const TextLayout>(TextLayout::build(text_, format_, wrap, layout_.get()));
        layoutVersion_ = version_;
    }
    return *layout_;
}

double TextField::textWidth() const {
    return layout().textWidth;
}
double TextField::textHeight() const {
    return layout().textHeight;
}
int TextField::numLines() const {
    return static_cast<int>(layout().lines.size());
}

int TextField::visibleLines() const {
    const TextLayout& l = layout();
    if (l.lineHeight <= 0) return 1;
    // The small addend keeps a line that fits exactly from being lost to rounding.
    int n = static_cast<int>(std::floor((boxHeight_ - 2 * TextLayout::kGutter) / l.lineHeight + 1e-9));
    return std::max(1, n);
}

int TextField::maxScrollV() const {
    // With 10 lines and 6 visible the result is 5, which puts the last line at the bottom.
    return std::max(1, numLines() - visibleLines() + 1);
}

void TextField::setScrollV(int line) {
    int v = std::clamp(line, 1, maxScrollV());
    if (v == scrollV_) return;
    scrollV_ = v;
    // The picture changes, the lines do not: a long text is not broken into lines again for a scroll.
    const bool laidOut = layout_ && layoutVersion_ == version_;
    // contentVersion() reports this number, so a scroll has to raise it to count as a change.
    ++version_;
    if (laidOut) layoutVersion_ = version_;
}

Rectangle TextField::contentBounds() const {
    return {0, 0, boxWidth_, boxHeight_};
}

void TextField::changed() {
    // The order matters: fit() needs the new lines, and maxScrollV() needs the height fit() sets.
    ++version_;
    fit();
    scrollV_ = std::clamp(scrollV_, 1, maxScrollV());
    const int n = length();
    selectionBegin_ = std::min(selectionBegin_, n);
    selectionEnd_ = std::min(selectionEnd_, n);
}

void TextField::fit() {
    if (autoSize_ == AutoSize::None) return;
    const TextLayout& l = layout();
    double h = l.lineHeight * static_cast<double>(l.lines.size()) + 2 * TextLayout::kGutter;
    double w = wordWrap_ ? boxWidth_ : l.textWidth + 2 * TextLayout::kGutter;
    double grow = w - boxWidth_;
    // With word wrap only the height follows the text; otherwise the side named by autoSize stays put.
    if (!wordWrap_ && grow != 0) {
        // Growth is in the field's own units, hence the scale. Shrinking from 100 to 60 at scale 1
        // moves x by 20 here, by 40 for Right.
        if (autoSize_ == AutoSize::Center) setX(x() - grow / 2 * scaleX());
        if (autoSize_ == AutoSize::Right) setX(x() - grow * scaleX());
    }
    if (w != boxWidth_ || h != boxHeight_) {
        boxWidth_ = w;
        boxHeight_ = h;
        ++version_;
        layoutVersion_ = version_;  // the lines stay: a wrapped box keeps its width
    }
}

}  // namespace rt
