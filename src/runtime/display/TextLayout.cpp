#include "runtime/display/TextLayout.hpp"

#include <algorithm>

#include "runtime/render/Font.hpp"

namespace rt {
namespace {

double advance(cairo_t* cr, const std::string& s) {
    if (s.empty()) return 0;
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// Length of the UTF-8 sequence that starts with byte `c` (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char c) {
    if (c >= 0xf0) return 4;
    if (c >= 0xe0) return 3;
    if (c >= 0xc0) return 2;
    return 1;
}

// Greedy word wrap of one paragraph; a word wider than the line is split between characters.
void wrapParagraph(cairo_t* cr, std::string_view para, double wrapWidth, std::vector<TextLayout::Line>& out) {
    std::string line;
    std::size_t i = 0;
    auto flush = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back({line, advance(cr, line)});
        line.clear();
    };
    while (i < para.size()) {
        std::size_t spaceEnd = i;
        while (spaceEnd < para.size() && para[spaceEnd] == ' ') ++spaceEnd;
        std::size_t wordEnd = spaceEnd;
        while (wordEnd < para.size() && para[wordEnd] != ' ') ++wordEnd;
        std::string spaces(para.substr(i, spaceEnd - i));
        std::string word(para.substr(spaceEnd, wordEnd - spaceEnd));
        i = wordEnd;
        if (advance(cr, line + spaces + word) <= wrapWidth) {
            line += spaces + word;
            continue;
        }
        if (!line.empty()) flush();
        // The word starts a line; split it while it is too wide by itself.
        std::size_t pos = 0;
        while (pos < word.size()) {
            std::string piece;
            std::size_t p = pos;
            while (p < word.size()) {
                std::size_t len =
                    std::min(sequenceLength(static_cast<unsigned char>(word[p])), word.size() - p);
                std::string next = piece + word.substr(p, len);
                if (!piece.empty() && advance(cr, next) > wrapWidth) break;
                piece = std::move(next);
                p += len;
            }
            pos = p;
            line = piece;
            if (pos < word.size()) flush();
        }
    }
    flush();
}

}  // namespace

TextLayout TextLayout::build(std::string_view original, const TextFormat& format, double wrapWidth) {
    const std::string valid = font::validUtf8(original);
    std::string_view text = valid;
    cairo_t* cr = font::measuringContext();
    font::apply(cr, format);
    TextLayout layout;
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    layout.ascent = fe.ascent;
    layout.lineHeight = fe.ascent + fe.descent;

    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrapWidth > 0) {
            wrapParagraph(cr, para, wrapWidth, layout.lines);
        } else {
            std::string s(para);
            double w = advance(cr, s);
            layout.lines.push_back({std::move(s), w});
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    for (const auto& l : layout.lines) layout.textWidth = std::max(layout.textWidth, l.width);
    layout.textHeight = text.empty() ? 0 : layout.lineHeight * static_cast<double>(layout.lines.size());
    return layout;
}

double TextLayout::measure(std::string_view text, const TextFormat& format) {
    cairo_t* cr = font::measuringContext();
    font::apply(cr, format);
    return advance(cr, font::validUtf8(text));
}

}  // namespace rt
