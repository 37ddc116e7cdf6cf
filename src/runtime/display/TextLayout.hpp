#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/TextField.hpp"

namespace rt {

/// Lines of a text broken for one format and box, measured with the font the renderer draws with.
/// Text fields keep 2 pixels of gutter on each side of the text; the measures here exclude it.
struct TextLayout {
    static constexpr double kGutter = 2;

    struct Line {
        std::string text;  ///< UTF-8, without the line break
        double width = 0;  ///< advance width in pixels
    };
    std::vector<Line> lines;  ///< at least one (an empty text has one empty line)
    double ascent = 0;        ///< baseline below the top of a line
    double lineHeight = 0;    ///< distance between baselines
    double textWidth = 0;     ///< widest line
    double textHeight = 0;    ///< all lines

    /// Breaks `text` at "\n", "\r" and "\r\n"; with `wrapWidth` > 0 also between words (and inside a word
    /// that is wider than the line by itself). Bytes that are not well-formed UTF-8 become U+FFFD.
    [[nodiscard]] static TextLayout build(std::string_view text, const TextFormat& format,
                                          double wrapWidth = 0);

    /// Advance width of one line of text.
    [[nodiscard]] static double measure(std::string_view text, const TextFormat& format);
};

}  // namespace rt
