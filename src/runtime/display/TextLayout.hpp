#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/TextField.hpp"

using PangoLayout = struct _PangoLayout;
using PangoLayoutLine = struct _PangoLayoutLine;

namespace rt {

/// A text laid out by Pango for one format and box: shaped (kerning, ligatures), with characters the
/// font lacks taken from another font, and broken into lines at the text's line breaks and, with a wrap
/// width, between words (inside a word wider than the line by itself). Text fields keep 2 pixels of
/// gutter on each side of the text; the measures here exclude it.
///
/// Each paragraph (the text between line breaks) is a Pango layout of its own, so that a text that grows
/// by whole lines, a log, lays out only what changed (see `build`'s `previous`).
struct TextLayout {
    static constexpr double kGutter = 2;

    struct Line {
        std::string text;                 ///< UTF-8 as shown, without the line break or trailing blanks
        double width = 0;                 ///< width in pixels, without trailing blanks
        double left = 0;                  ///< where the shown text starts, from the line's origin
        std::size_t firstChar = 0;        ///< index of the line's first character in the text
        PangoLayoutLine* line = nullptr;  ///< Pango's line, kept alive by `paragraphs`
    };
    /// One paragraph's Pango layout and lines (their first characters counted from the paragraph's start).
    struct Paragraph;

    std::vector<Line> lines;  ///< at least one (an empty text has one empty line)
    double ascent = 0;        ///< baseline below the top of a line
    double lineHeight = 0;    ///< distance between baselines (the font's height and the format's leading)
    double textWidth = 0;     ///< widest line
    double textHeight = 0;    ///< all lines
    std::size_t length = 0;   ///< characters in the text as shown
    std::vector<std::shared_ptr<const Paragraph>> paragraphs;
    TextFormat format;
    double wrapWidth = 0;

    /// Breaks `text` at "\n", "\r" and "\r\n"; with `wrapWidth` > 0 also where it is wider than that.
    /// Bytes that are not well-formed UTF-8, and NUL, are shown as U+FFFD. Paragraphs of `previous` (a
    /// layout of an earlier text) are taken over where they are the same.
    [[nodiscard]] static TextLayout build(std::string_view text, const TextFormat& format,
                                          double wrapWidth = 0, const TextLayout* previous = nullptr);

    /// The caret position (a character index from 0 to `length`) nearest to `x` pixels from the origin
    /// of line `line`.
    [[nodiscard]] std::size_t caretIndexAt(std::size_t line, double x) const;

    /// Width of one line of text.
    [[nodiscard]] static double measure(std::string_view text, const TextFormat& format);
};

}  // namespace rt
