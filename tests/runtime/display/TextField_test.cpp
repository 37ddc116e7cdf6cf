/*
 * Drives a text field through its setters and checks what its layout, box, scroll position,
 * selection and version counter report back. The fields stand alone except in the last test, which
 * puts one on a stage so that a press can reach it through click and step. Expected sizes are
 * built from measured widths and line heights, or given as loose ranges, so that they hold without
 * knowing the font's exact metrics. State carries over within a test: a later check often depends
 * on the text, box or selection that earlier steps left behind.
 */
#include "runtime/display/TextField.hpp"

#include <gtest/gtest.h>

#include "runtime/display/TextLayout.hpp"
#include "runtime/time/Runtime.hpp"

namespace rt {
namespace {

TextFormat sized(double size, bool bold = false) {
    TextFormat f;
    f.size = size;
    f.bold = bold;
    return f;
}

TEST(TextFieldTest, MeasuresGrowWithTextSizeAndBoldness) {
    TextField t;
    t.setDefaultTextFormat(sized(12));
    t.setText("Hello");
    double w12 = t.textWidth();
    // The range is loose because the exact width depends on the face; w12 then serves as the
    // yardstick for the checks below.
    EXPECT_GT(w12, 20);
    EXPECT_LT(w12, 50);
    EXPECT_GT(t.textHeight(), 12);
    EXPECT_LT(t.textHeight(), 18);

    t.setText("Hello Hello");
    // Two copies of the word and the blank between them, hence strictly more than twice w12.
    EXPECT_GT(t.textWidth(), 2 * w12);
    t.setText("Hello");
    // The text is already in place, so this also requires a new default format to reach existing
    // text and measure it again.
    t.setDefaultTextFormat(sized(24));
    EXPECT_NEAR(t.textWidth(), 2 * w12, 0.5) << "unhinted measures scale with the size";
    t.setDefaultTextFormat(sized(12, true));
    EXPECT_GT(t.textWidth(), w12);
    // A layout of empty text still has one empty line, so a height of 0 means textHeight is not
    // simply lines times line height.
    t.setText("");
    EXPECT_EQ(t.textWidth(), 0);
    EXPECT_EQ(t.textHeight(), 0);
}

TEST(TextFieldTest, BoxKeepsItsSizeUnlessAutoSized) {
    TextField t;
    t.setText("A long line of text that is wider than the box");
    // A new field is 100 by 100, and text that overflows it leaves the box alone.
    EXPECT_EQ(t.width(), 100);
    EXPECT_EQ(t.height(), 100);

    t.setAutoSize(TextField::AutoSize::Left);
    // The box is the text plus 4 pixels in each direction, the same allowance that leaves 76 of an
    // 80 pixel box to a line in the wrapping test.
    EXPECT_DOUBLE_EQ(t.boxWidth(), t.textWidth() + 4);
    EXPECT_DOUBLE_EQ(t.boxHeight(), t.textHeight() + 4);
    EXPECT_EQ(t.x(), 0);

    t.setWidth(50);  // autoSize wins over a width set by hand
    EXPECT_EQ(t.boxWidth(), t.textWidth() + 4);
    EXPECT_EQ(t.scaleX(), 1);
}

TEST(TextFieldTest, AutoSizeKeepsTheNamedSideInPlace) {
    struct Case {
        TextField::AutoSize mode;
        double centreShift;  // how far the box's centre moves per pixel of growth
    };
    // With Right, the right edge is fixed: if the text grows by 30, the left edge moves by -30 and
    // the centre by -15, which is 30 * -0.5. With Left the signs turn round, and with Center both
    // edges move by 15 and the centre stays.
    for (auto c : {Case{TextField::AutoSize::Left, 0.5}, Case{TextField::AutoSize::Center, 0},
                   Case{TextField::AutoSize::Right, -0.5}}) {
        TextField t;
        t.setAutoSize(c.mode);
        t.setX(200);
        // The reference position is taken after "ab" is laid out, so the growth measured is that
        // from "ab" to the longer text alone.
        t.setText("ab");
        double centre = t.x() + t.width() / 2, width = t.width();
        t.setText("abcdefghijklmnop");
        double grown = t.width() - width;
        EXPECT_GT(grown, 20);
        EXPECT_NEAR(t.x() + t.width() / 2, centre + grown * c.centreShift, 1e-6) << int(c.mode);
    }
}

TEST(TextFieldTest, WidthSetsTheBoxWithoutScaling) {
    TextField t;
    t.setWidth(250);
    t.setHeight(40);
    EXPECT_EQ(t.boxWidth(), 250);
    EXPECT_EQ(t.boxHeight(), 40);
    EXPECT_EQ(t.scaleX(), 1);
    EXPECT_EQ(t.scaleY(), 1);
    EXPECT_EQ(t.width(), 250);
}

TEST(TextFieldTest, LineBreaksAndWordWrap) {
    TextField t;
    // All three forms of line break appear. "\r\n" must count as one break, or there would be five
    // lines and "three" would not be at index 2.
    t.setText("one\ntwo\r\nthree\rfour");
    EXPECT_EQ(t.numLines(), 4);
    EXPECT_EQ(t.layout().lines[2].text, "three");

    t.setBoxSize(80, 100);
    t.setText("the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(t.numLines(), 1) << "no wrapping without wordWrap";
    t.setWordWrap(true);
    EXPECT_GT(t.numLines(), 2);
    std::string joined;
    for (const auto& line : t.layout().lines) {
        // 76 is the box width of 80 less the 4 pixels kept free at the sides.
        EXPECT_LE(line.width, 76) << line.text;
        EXPECT_FALSE(line.text.starts_with(' ') || line.text.ends_with(' ')) << '"' << line.text << '"';
        // Blanks at a break belong to neither line, so one blank is put back between lines; the
        // result equals the sentence only if no word was lost or split.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, "the quick brown fox jumps over the lazy dog");

    t.setText("Supercalifragilisticexpialidocious");  // one word wider than the box is split
    EXPECT_GT(t.numLines(), 1);
    std::string word;
    for (const auto& line : t.layout().lines) word += line.text;
    EXPECT_EQ(word, "Supercalifragilisticexpialidocious");

    t.setText("größer äöü ñandú 漢字かな");  // splits never cut a character in two
    // The box is narrowed after the text is set, so the existing text must wrap again. The
    // expected string has no blanks because at this width every one of them falls at a break.
    t.setBoxSize(20, 100);
    std::string all;
    for (const auto& line : t.layout().lines) all += line.text;
    EXPECT_EQ(all, "größeräöüñandú漢字かな");
}

TEST(TextFieldTest, MalformedTextIsShownWithReplacementCharacters) {
    TextField bad;
    // The length 11 is given because the literal is raw bytes, and the zero byte is added
    // separately. Each bad byte yields one replacement character: ff and the unfinished c3 give
    // two, the encoded surrogate three, and the overlong pair with the zero byte three more.
    bad.setText(std::string("ab\xff\xc3 \xed\xa0\x80 \xc0\xaf", 11) + std::string(1, '\0') + "cd");
    ASSERT_EQ(bad.numLines(), 1);
    const std::string shown = bad.layout().lines[0].text;
    EXPECT_EQ(shown, "ab\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFDcd");
    EXPECT_GT(bad.textWidth(), 0);

    TextField good;  // measuring still works afterwards
    good.setText("cd");
    EXPECT_GT(good.textWidth(), 5);
    EXPECT_LT(good.textWidth(), bad.textWidth());
}

TEST(TextFieldTest, ScrollVStaysWithinTheLinesThatFit) {
    TextField t;
    t.setDefaultTextFormat(sized(10));
    double lineHeight = t.layout().lineHeight;
    // Room for exactly three lines, plus the 4 pixels the box keeps free.
    t.setBoxSize(100, 3 * lineHeight + 4);
    t.setText("1\n2\n3\n4\n5\n6\n7");
    EXPECT_EQ(t.visibleLines(), 3);
    EXPECT_EQ(t.maxScrollV(), 5);
    t.setScrollV(9);
    EXPECT_EQ(t.scrollV(), 5);
    t.setScrollV(0);
    EXPECT_EQ(t.scrollV(), 1);
    t.setScrollV(4);
    t.setText("1\n2");
    EXPECT_EQ(t.maxScrollV(), 1);
    EXPECT_EQ(t.scrollV(), 1) << "a shorter text pulls the scroll back";
}

TEST(TextFieldTest, EveryVisibleChangeBumpsTheContentVersion) {
    TextField t;
    t.setText("x");
    auto v = t.contentVersion();
    t.setText("x");
    EXPECT_EQ(t.contentVersion(), v) << "the same text is no change";
    t.appendText("y");
    EXPECT_EQ(t.text(), "xy");
    EXPECT_GT(t.contentVersion(), v);
    v = t.contentVersion();
    TextFormat f;
    f.color = 0xff0000;
    // Only the colour differs, so the version must rise even when no measure changes.
    t.setTextFormat(f);
    EXPECT_GT(t.contentVersion(), v);
    v = t.contentVersion();
    t.setBoxSize(50, 50);
    EXPECT_GT(t.contentVersion(), v);
}

TEST(TextFieldTest, SelectionStaysWithinTheTextAndFollowsAnEndCaretOnAppend) {
    TextField t;
    EXPECT_EQ(t.selectionBeginIndex(), 0);
    EXPECT_EQ(t.selectionEndIndex(), 0);
    // The caret of an empty field is at 0, which is also its end, so it moves along. The word is 8
    // bytes in UTF-8 but 6 characters.
    t.appendText("größer");  // a caret at the end stays at the end, counted in characters
    EXPECT_EQ(t.length(), 6);
    EXPECT_EQ(t.selectionEndIndex(), 6);

    struct Case {
        int begin, end;
        int wantBegin, wantEnd;
    };
    // Reversed ends are put in order, and ends outside the text are clamped to 0 and 6.
    const Case cases[] = {{1, 3, 1, 3}, {4, 2, 2, 4}, {-5, 99, 0, 6}, {6, 6, 6, 6}};
    for (const auto& c : cases) {
        t.setSelection(c.begin, c.end);
        EXPECT_EQ(t.selectionBeginIndex(), c.wantBegin) << c.begin << " " << c.end;
        EXPECT_EQ(t.selectionEndIndex(), c.wantEnd) << c.begin << " " << c.end;
    }

    t.setSelection(2, 6);  // the end at the end moves on, the begin stays
    // The break and four letters add 5 characters, so the end goes from 6 to 11.
    t.appendText("\nmore");
    EXPECT_EQ(t.selectionBeginIndex(), 2);
    EXPECT_EQ(t.selectionEndIndex(), 11);
    t.setSelection(1, 3);  // a selection inside the text stays where it is
    t.appendText("!");
    EXPECT_EQ(t.selectionEndIndex(), 3);

    t.setSelection(5, 12);
    t.setText("ab");  // a shorter text pulls the selection in
    EXPECT_EQ(t.selectionBeginIndex(), 2);
    EXPECT_EQ(t.selectionEndIndex(), 2);
    t.setText(std::string("a\xff", 2));  // a malformed byte is one character
    EXPECT_EQ(t.length(), 2);
}

TEST(TextFieldTest, ThePointFindsTheCaretPositionNearestToIt) {
    TextField t;
    t.setDefaultTextFormat(sized(20));
    t.setBoxSize(300, 50);  // lower than the four lines: it scrolls
    // Two letters and a break per line make the lines start at characters 0, 3, 6 and 9. A point
    // right of "cd" therefore gives 3 + 2 = 5.
    t.setText("ab\ncd\nef\ngh");
    const double g = TextLayout::kGutter, lh = t.layout().lineHeight;
    const double a = TextLayout::measure("a", sized(20)), ab = TextLayout::measure("ab", sized(20));
    struct Case {
        double x, y;
        int scrollV;
        TextFormat::Align align;
        int caret;
    };
    const Case cases[] = {
        {0, 0, 1, TextFormat::Align::Left, 0},
        {g + a - 1, g + lh / 2, 1, TextFormat::Align::Left, 1},  // nearer the end of "a"
        {g + a + 1, g + lh / 2, 1, TextFormat::Align::Left, 1},
        {g + ab - 1, g + lh / 2, 1, TextFormat::Align::Left, 2},
        {290, g + lh / 2, 1, TextFormat::Align::Left, 2},  // beyond the end of the line
        {-50, g + lh * 1.5, 1, TextFormat::Align::Left, 3},
        {290, g + lh * 1.5, 1, TextFormat::Align::Left, 5},
        {0, 500, 1, TextFormat::Align::Left, 9},               // below the text: the last line
        {290, -20, 1, TextFormat::Align::Left, 2},             // above it: the first shown line
        {0, g + lh / 2, 3, TextFormat::Align::Left, 6},        // scrolled: the top row shows line 3
        {150, g + lh / 2, 1, TextFormat::Align::Center, 1},    // the middle of a centred "ab"
        {g + ab, g + lh / 2, 1, TextFormat::Align::Right, 0},  // left of a right-aligned line
    };
    for (const auto& c : cases) {
        TextFormat f = sized(20);
        f.align = c.align;
        t.setDefaultTextFormat(f);
        // Set for every case, so that none inherits the scroll position of the one before.
        t.setScrollV(c.scrollV);
        EXPECT_EQ(t.caretIndexAt(c.x, c.y), c.caret) << c.x << ", " << c.y << " from line " << c.scrollV;
    }
}

TEST(TextFieldTest, APressOnASelectableFieldPutsTheCaretThere) {
    Runtime runtime;
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(sized(20));
    t->setText("ab\ncd");
    t->setSelection(0, 5);
    t->setX(100);
    t->setY(100);
    runtime.stage().addChild(t);
    const double lh = t->layout().lineHeight;
    // Midway down the second line and still inside the default box of 100 by 100.
    runtime.click(100 + 90, 100 + TextLayout::kGutter + lh * 1.5);  // right of "cd"
    runtime.step();
    EXPECT_EQ(t->selectionBeginIndex(), 5);
    EXPECT_EQ(t->selectionEndIndex(), 5);
    t->setSelectable(false);
    // On a selectable field this point would give caret 0, so an unchanged 5 shows that the press
    // was ignored.
    runtime.click(100 + 1, 100 + 3);
    runtime.step();
    EXPECT_EQ(t->selectionEndIndex(), 5) << "not selectable: the caret stays";
}

}  // namespace
}  // namespace rt
