#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.hpp"

namespace rt {

struct TextLayout;

/// How a text looks. The font is a family name that fontconfig knows (or "_sans", "_serif",
/// "_typewriter"); a family that is not installed, and characters the family lacks, are drawn with DejaVu
/// Sans or another font that has them.
struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;  ///< pixels
    bool bold = false;
    std::uint32_t color = 0x000000;
    enum class Align { Left, Center, Right } align = Align::Left;
    bool italic = false;
    double leading = 0;  ///< extra pixels between lines
    [[nodiscard]] bool operator==(const TextFormat&) const = default;
};

/// A text box, laid out and drawn with Pango. Without autoSize it keeps its width and height (100 by 100
/// by default) and clips its text; with autoSize Left it grows to fit the text.
class TextField : public DisplayObject {
  public:
    enum class AutoSize { None, Left, Center, Right };

    TextField();

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    void appendText(const std::string& more);

    [[nodiscard]] const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& f);
    /// Applies a format to the whole text (per-character runs are not kept).
    void setTextFormat(const TextFormat& f);

    [[nodiscard]] AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    [[nodiscard]] bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    [[nodiscard]] bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    [[nodiscard]] bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    /// Characters in the text as shown (a malformed byte counts as one).
    [[nodiscard]] int length() const;
    /// The selection, as character indexes from 0 to `length`; begin and end are the same for a caret.
    /// A new field has its caret at 0. Appending text keeps a selection that ended at the end of the text
    /// at the end; other changes of the text keep it within the text.
    [[nodiscard]] int selectionBeginIndex() const { return selectionBegin_; }
    [[nodiscard]] int selectionEndIndex() const { return selectionEnd_; }
    /// Selects from `begin` to `end` (in either order), each kept within the text.
    void setSelection(int begin, int end);
    /// The caret position nearest to a point in the field's own space (as shown, scrolled): a press of
    /// the mouse on a selectable field puts the caret there.
    [[nodiscard]] int caretIndexAt(double x, double y) const;
    /// Whether the mouse wheel over the field scrolls it (by the wheel's delta in lines).
    [[nodiscard]] bool mouseWheelEnabled() const { return mouseWheelEnabled_; }
    void setMouseWheelEnabled(bool v) { mouseWheelEnabled_ = v; }

    /// The box's own size (before scaling).
    [[nodiscard]] double boxWidth() const { return boxWidth_; }
    [[nodiscard]] double boxHeight() const { return boxHeight_; }
    void setBoxSize(double w, double h);
    /// Width and height set the box (the text is not scaled).
    void setWidth(double v) override;
    void setHeight(double v) override;

    /// Size of the laid-out text in pixels.
    [[nodiscard]] double textWidth() const;
    [[nodiscard]] double textHeight() const;
    [[nodiscard]] int numLines() const;
    /// First visible line (from 1) and the largest first line that still fills the box.
    [[nodiscard]] int scrollV() const { return scrollV_; }
    void setScrollV(int line);
    [[nodiscard]] int maxScrollV() const;

    [[nodiscard]] bool isInteractive() const override { return true; }
    [[nodiscard]] std::uint64_t contentVersion() const override { return version_; }
    [[nodiscard]] Rectangle contentBounds() const override;

    /// The text broken into lines as it is drawn (the renderer and the measures share it).
    [[nodiscard]] const TextLayout& layout() const;
    /// Lines that fit in the box at once (at least 1).
    [[nodiscard]] int visibleLines() const;
    /// Where line `index` of the layout starts, in the field's own space, as its alignment puts it.
    [[nodiscard]] double lineOriginX(std::size_t index) const;

  private:
    void changed();
    void fit();  // applies autoSize to the box

    std::string text_;
    TextFormat format_;
    AutoSize autoSize_ = AutoSize::None;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    bool mouseWheelEnabled_ = true;
    double boxWidth_ = 100, boxHeight_ = 100;
    int scrollV_ = 1;
    int selectionBegin_ = 0, selectionEnd_ = 0;
    std::uint64_t version_ = 1;
    mutable std::shared_ptr<const TextLayout> layout_;  // for layoutVersion_
    mutable std::uint64_t layoutVersion_ = 0;
};

}  // namespace rt
