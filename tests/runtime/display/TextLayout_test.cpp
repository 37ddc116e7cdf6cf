#include "runtime/display/TextLayout.hpp"

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/render/Font.hpp"

namespace rt {
namespace {

TextFormat format(const char* font, double size = 24, bool bold = false) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.bold = bold;
    return f;
}

std::vector<std::string> linesOf(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) out.push_back(line.text);
    return out;
}

TEST(TextLayoutTest, KernedPairsAreNarrowerThanTheirGlyphsApart) {
    const TextFormat f = format("DejaVu Sans", 40);
    for (const char* pair : {"AV", "To", "Wa"}) {
        const std::string first(pair, 1), second(pair + 1, 1);
        const double apart = TextLayout::measure(first, f) + TextLayout::measure(second, f);
        EXPECT_LT(TextLayout::measure(pair, f), apart - 1) << pair;
    }
    // A pair the font does not kern keeps its glyphs' widths.
    EXPECT_NEAR(TextLayout::measure("HH", f), 2 * TextLayout::measure("H", f), 0.01);
}

// Wrap widths are made from measures of parts of the text, so each case says where a line must end
// whatever the font's exact widths.
TEST(TextLayoutTest, WrapsWhereTheLineIsFull) {
    const TextFormat f = format("DejaVu Sans", 12);
    struct Case {
        const char* text;
        const char* fits;  // the widest piece that must fit on a line (the wrap width is its width + 0.5)
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", "one two three", {"one two three"}},
        {"one two three", "one two", {"one two", "three"}},
        {"one two three", "three", {"one", "two", "three"}},
        {"one   two", "one", {"one", "two"}},
        {"one two", "one  ", {"one", "two"}},  // blanks at a break take no room
        {"well-known words", "well-known", {"well-known", "words"}},
        {"well-known", "known", {"well-", "known"}},         // a break after a hyphen
        {"漢字漢字漢字", "漢字", {"漢字", "漢字", "漢字"}},  // between ideographs, without blanks
        {"a\n\nb", "a", {"a", "", "b"}},                     // line breaks stay
        {"end\n", "end", {"end", ""}},
        {"", "x", {""}},
    };
    for (const auto& c : cases) {
        const double wrap = TextLayout::measure(c.fits, f) + 0.5;
        const TextLayout layout = TextLayout::build(c.text, f, wrap);
        EXPECT_EQ(linesOf(layout), c.lines) << c.text << " in " << wrap;
        for (const auto& line : layout.lines) EXPECT_LE(line.width, wrap) << c.text << ": " << line.text;
    }
}

TEST(TextLayoutTest, AWordWiderThanTheLineBreaksInsideIt) {
    const TextFormat f = format("DejaVu Sans", 12);
    const std::string word = "Supercalifragilisticexpialidocious";
    struct Case {
        const char* fits;
        std::size_t atLeast;  // lines
    };
    for (const Case c : {Case{"Super", 4}, Case{"Supercalifragi", 2}}) {
        const double wrap = TextLayout::measure(c.fits, f) + 0.5;
        const TextLayout layout = TextLayout::build(word, f, wrap);
        EXPECT_GE(layout.lines.size(), c.atLeast) << c.fits;
        std::string joined;
        for (const auto& line : layout.lines) {
            EXPECT_LE(line.width, wrap) << line.text;
            EXPECT_FALSE(line.text.empty());
            joined += line.text;
        }
        EXPECT_EQ(joined, word);
    }
    // Narrower than one letter: still one letter a line, never an empty line.
    const TextLayout tight = TextLayout::build("abc", f, 1);
    EXPECT_EQ(linesOf(tight), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLayoutTest, LinesKnowWhereTheyStartInCharacters) {
    const TextFormat f = format("DejaVu Sans", 12);
    const double widestWord = std::max(
        {TextLayout::measure("größer", f), TextLayout::measure("äöü", f), TextLayout::measure("ñandú", f)});
    const TextLayout layout = TextLayout::build("größer\näöü ñandú", f, widestWord + 0.5);
    ASSERT_EQ(linesOf(layout), (std::vector<std::string>{"größer", "äöü", "ñandú"}));
    EXPECT_EQ(layout.lines[0].firstChar, 0u);
    EXPECT_EQ(layout.lines[1].firstChar, 7u);
    EXPECT_EQ(layout.lines[2].firstChar, 11u);
    EXPECT_EQ(layout.length, 16u);
}

// A layout built on an earlier one must come out as if laid out afresh, whatever changed.
TEST(TextLayoutTest, ALayoutTakingOverAnEarlierOneMatchesAFreshOne) {
    const TextFormat f = format("DejaVu Sans", 12);
    TextFormat bold = f;
    bold.bold = true;
    struct Case {
        const char* before;
        const char* after;
        TextFormat format;   // of the new layout (the earlier one has f)
        double wrap;         // of the new layout (the earlier one has 60)
        std::size_t shared;  // paragraphs the new layout takes over
    };
    const Case cases[] = {
        {"one\ntwo\n", "one\ntwo\nthree four five six\n", f, 60, 2},
        {"one\ntwo", "one\nzwei", f, 60, 1},
        {"ä\r\nö\rü", "ä\r\nö\rü\n", f, 60, 3},
        {"one\ntwo", "one\ntwo", bold, 60, 0},
        {"one two three\ntwo", "one two three\ntwo", f, 30, 0},
        {"a\nb\nc", "x\nb\nc", f, 60, 2},
    };
    auto same = [](const TextLayout& a, const TextLayout& b) {
        if (a.lines.size() != b.lines.size() || a.length != b.length || a.textWidth != b.textWidth)
            return false;
        for (std::size_t i = 0; i < a.lines.size(); ++i)
            if (a.lines[i].text != b.lines[i].text || a.lines[i].width != b.lines[i].width ||
                a.lines[i].firstChar != b.lines[i].firstChar)
                return false;
        return true;
    };
    for (const auto& c : cases) {
        const TextLayout earlier = TextLayout::build(c.before, f, 60);
        const TextLayout grown = TextLayout::build(c.after, c.format, c.wrap, &earlier);
        EXPECT_TRUE(same(grown, TextLayout::build(c.after, c.format, c.wrap)))
            << c.before << " -> " << c.after;
        std::size_t shared = 0;
        for (const auto& p : grown.paragraphs)
            shared += std::count(earlier.paragraphs.begin(), earlier.paragraphs.end(), p);
        EXPECT_EQ(shared, c.shared) << c.before << " -> " << c.after;
    }
}

// Whatever the script or the width, lines hold every character of the text in order (less the blanks
// and line breaks between them) and count them right.
TEST(TextLayoutTest, LinesKeepEveryCharacterOfAnyScript) {
    const TextFormat f = format("Quicksand", 14);
    const char* texts[] = {
        "plain words and\ttabs",
        "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD and English mixed",        // right to left
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645",  // joined letters
        "e\u0301 n\u0303 a\u0308\u0301",                                              // combining marks
        "\U0001F600 \U0001F469\u200D\U0001F467 \u2605\u2665",                         // emoji, joiners
        "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a",               // no blanks at all
        "  leading and trailing  ",
    };
    auto visible = [](std::string_view s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '\t' && c != '\n') out += c;
        return out;
    };
    for (const char* text : texts) {
        for (double wrap : {0.0, 1.0, 40.0}) {
            const TextLayout layout = TextLayout::build(text, f, wrap);
            std::string joined;
            for (const auto& line : layout.lines) joined += line.text;
            EXPECT_EQ(visible(joined), visible(text)) << text << " in " << wrap;
            EXPECT_EQ(layout.length, static_cast<std::size_t>(g_utf8_strlen(text, -1))) << text;
            for (std::size_t i = 1; i < layout.lines.size(); ++i)
                EXPECT_GT(layout.lines[i].firstChar, layout.lines[i - 1].firstChar) << text << " in " << wrap;
        }
    }
}

TEST(TextLayoutTest, LeadingAddsToTheLineHeight) {
    TextFormat f = format("DejaVu Sans", 12);
    const TextLayout plain = TextLayout::build("a\nb\nc", f);
    f.leading = 5;
    const TextLayout spaced = TextLayout::build("a\nb\nc", f);
    EXPECT_DOUBLE_EQ(spaced.lineHeight, plain.lineHeight + 5);
    EXPECT_DOUBLE_EQ(spaced.textHeight, 3 * (plain.lineHeight + 5));
    f.leading = -100;  // lines may come closer, never onto each other
    EXPECT_GT(TextLayout::build("a\nb", f).lineHeight, 0);
}

// The family, weight and slant that Pango picks for a format, as fontconfig names them.
std::string faceFor(const TextFormat& f) {
    const font::Description d = font::describe(f);
    PangoFont* font =
        pango_font_map_load_font(pango_context_get_font_map(font::context()), font::context(), d.get());
    if (!font) return "none";
    PangoFontFace* face = pango_font_get_face(font);
    std::string name = std::string(pango_font_family_get_name(pango_font_face_get_family(face))) + " " +
                       pango_font_face_get_face_name(face);
    g_object_unref(font);
    return name;
}

TEST(TextLayoutTest, TheFormatsFamilyAndWeightSelectTheInstalledFace) {
    struct Case {
        TextFormat format;
        const char* face;
    };
    TextFormat italic = format("DejaVu Sans");
    italic.italic = true;
    const Case cases[] = {
        {format("Cherry Bomb"), "Cherry Bomb Regular"},
        {format("Quicksand"), "Quicksand Regular"},
        {format("Quicksand", 24, true), "Quicksand Bold"},
        {format("DejaVu Sans"), "DejaVu Sans Book"},
        {format("_sans", 24, true), "DejaVu Sans Bold"},
        {format("_typewriter"), "DejaVu Sans Mono Book"},
        {italic, "DejaVu Sans Oblique"},
        {format("No Such Family"), "DejaVu Sans Book"},
    };
    for (const auto& c : cases) EXPECT_EQ(faceFor(c.format), c.face) << c.format.font;

    // And the text is measured with that face: each display font gives its own width, a missing family
    // the width of the one it falls back to.
    const double dejavu = TextLayout::measure("Level Complete", format("DejaVu Sans"));
    const double cherry = TextLayout::measure("Level Complete", format("Cherry Bomb"));
    const double quick = TextLayout::measure("Level Complete", format("Quicksand"));
    const double quickBold = TextLayout::measure("Level Complete", format("Quicksand", 24, true));
    EXPECT_GT(std::abs(cherry - dejavu), 5);
    EXPECT_GT(std::abs(quick - dejavu), 5);
    EXPECT_GT(quickBold, quick + 3);
    EXPECT_DOUBLE_EQ(TextLayout::measure("Level Complete", format("No Such Family")), dejavu);
}

TEST(TextLayoutTest, UnusableSizesFallBackAndMeasuresScaleWithTheSize) {
    const double at12 = TextLayout::measure("Hello", format("DejaVu Sans", 12));
    for (double bad : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_DOUBLE_EQ(TextLayout::measure("Hello", format("DejaVu Sans", bad)), at12) << bad;
    EXPECT_NEAR(TextLayout::measure("Hello", format("DejaVu Sans", 36)), 3 * at12, 0.05);
    EXPECT_GT(TextLayout::measure("Hello", format("DejaVu Sans", 1e9)), 1000) << "huge sizes are capped";
}

}  // namespace
}  // namespace rt
