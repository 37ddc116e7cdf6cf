#include "runtime/display/TextLayout.hpp"

#include <algorithm>
#include <climits>

#include "runtime/render/Font.hpp"

namespace rt {

struct TextLayout::Paragraph {
    std::string text;
    std::shared_ptr<PangoLayout> pango;
    std::vector<Line> lines;
    std::size_t chars = 0;
};

namespace {

// Pango cuts a text short at a NUL and draws a malformed byte as a box of its own; both are shown as
// U+FFFD instead, one for every byte.
std::string_view shownText(std::string_view text, std::string& repaired) {
    if (text.empty() || g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    repaired = valid;
    g_free(valid);
    return repaired;
}

// Wider wrap widths than this would overflow Pango's units; no line is that long.
constexpr double kMaxWrapWidth = 1e6;

double pixels(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

std::size_t characters(const char* text, std::size_t bytes) {
    return static_cast<std::size_t>(g_utf8_strlen(text, static_cast<gssize>(bytes)));
}

std::shared_ptr<const TextLayout::Paragraph> layOut(std::string_view text,
                                                    const PangoFontDescription* description,
                                                    double wrapWidth) {
    auto made = std::make_shared<TextLayout::Paragraph>();
    made->text = text;
    PangoLayout* pl = pango_layout_new(font::context());
    made->pango.reset(pl, g_object_unref);
    pango_layout_set_font_description(pl, description);
    pango_layout_set_text(pl, made->text.data(),
                          static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)));
    const bool wrapping = wrapWidth > 0;
    if (wrapping) {
        pango_layout_set_width(pl, static_cast<int>(std::min(wrapWidth, kMaxWrapWidth) * PANGO_SCALE));
        pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
    }
    // Pango owns the text it was given; the lines index into that copy.
    const char* laidOut = pango_layout_get_text(pl);
    std::size_t charsBefore = 0, bytesCounted = 0;
    for (GSList* item = pango_layout_get_lines_readonly(pl); item; item = item->next) {
        auto* pline = static_cast<PangoLayoutLine*>(item->data);
        const auto start = static_cast<std::size_t>(pline->start_index);
        std::size_t length = static_cast<std::size_t>(pline->length);
        charsBefore += characters(laidOut + bytesCounted, start - bytesCounted);
        bytesCounted = start;
        // A wrapped line ends with the blanks it was broken at; they take no room at the end of a line.
        if (wrapping)
            while (length > 0 && (laidOut[start + length - 1] == ' ' || laidOut[start + length - 1] == '\t'))
                --length;
        // Blanks that did not fit at the end of the line before make no line of their own.
        if (wrapping && length == 0 && pline->length > 0 && !pline->is_paragraph_start) continue;
        TextLayout::Line line;
        line.text.assign(laidOut + start, length);
        line.firstChar = charsBefore;
        line.line = pline;
        if (length > 0) {
            int* ranges = nullptr;
            int count = 0;
            pango_layout_line_get_x_ranges(pline, static_cast<int>(start), static_cast<int>(start + length),
                                           &ranges, &count);
            if (count > 0) {
                int lo = ranges[0], hi = ranges[1];
                for (int i = 1; i < count; ++i) {
                    lo = std::min(lo, ranges[2 * i]);
                    hi = std::max(hi, ranges[2 * i + 1]);
                }
                line.left = pixels(lo);
                line.width = pixels(hi - lo);
            }
            g_free(ranges);
        }
        made->lines.push_back(std::move(line));
    }
    if (made->lines.empty()) made->lines.push_back({});
    made->chars = characters(laidOut, made->text.size());
    return made;
}

}  // namespace

TextLayout TextLayout::build(std::string_view original, const TextFormat& format, double wrapWidth,
                             const TextLayout* previous) {
    std::string repaired;
    const std::string_view text = shownText(original, repaired);
    const font::Description description = font::describe(format);

    TextLayout layout;
    layout.format = format;
    layout.wrapWidth = wrapWidth;
    const font::Metrics metrics = font::metricsOf(format, description.get());
    layout.ascent = metrics.ascent;
    const double height = metrics.ascent + metrics.descent;
    // A negative leading may pull lines together, never onto each other.
    layout.lineHeight = std::max(height + format.leading, std::max(1.0, height / 4));
    if (previous && !(previous->format == format && previous->wrapWidth == wrapWidth)) previous = nullptr;

    std::size_t start = 0, charsBefore = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view para =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::size_t index = layout.paragraphs.size();
        std::shared_ptr<const Paragraph> p;
        if (previous && index < previous->paragraphs.size() && previous->paragraphs[index]->text == para)
            p = previous->paragraphs[index];
        else
            p = layOut(para, description.get(), wrapWidth);
        for (const Line& line : p->lines) {
            layout.lines.push_back(line);
            layout.lines.back().firstChar += charsBefore;
            layout.textWidth = std::max(layout.textWidth, line.width);
        }
        charsBefore += p->chars;
        layout.paragraphs.push_back(std::move(p));
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
        charsBefore += start - end;  // the break is one or two characters
    }
    layout.length = charsBefore;
    layout.textHeight = text.empty() ? 0 : layout.lineHeight * static_cast<double>(layout.lines.size());
    return layout;
}

std::size_t TextLayout::caretIndexAt(std::size_t index, double x) const {
    if (index >= lines.size()) return length;
    const Line& line = lines[index];
    if (!line.line || line.text.empty()) return line.firstChar;
    int byte = 0, trailing = 0;
    const double units = std::clamp(x, -kMaxWrapWidth, kMaxWrapWidth) * PANGO_SCALE;
    pango_layout_line_x_to_index(line.line, static_cast<int>(units), &byte, &trailing);
    const char* text = pango_layout_get_text(line.line->layout);
    const auto start = static_cast<std::size_t>(line.line->start_index);
    const std::size_t before = byte > line.line->start_index ? characters(text + start, byte - start) : 0;
    // Never past the shown text: a caret does not sit among the blanks a line was broken at.
    return line.firstChar + std::min(before + static_cast<std::size_t>(trailing),
                                     characters(line.text.data(), line.text.size()));
}

double TextLayout::measure(std::string_view text, const TextFormat& format) {
    return build(text, format).textWidth;
}

}  // namespace rt
