/*
 * Runs parseDecimal over a table of texts and compares each result exactly, with nullopt expected
 * for text that is no finite decimal number.
 */
#include "game/model/NumberText.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

TEST(NumberTextTest, ReadsDecimalNumbersAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Blanks may surround a number but not split it, as " 12\t" and "1 2" show. Trailing junk
    // fails the whole text instead of yielding the leading part, and 1e999 is refused as too large
    // for a double.
    const Case cases[] = {
        {"14", 14},
        {"-3.7", -3.7},
        {"+0.24", 0.24},
        {" 12\t", 12},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {"007", 7},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"0x1A", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"inf", std::nullopt},
        {"1,5", std::nullopt},
        {"--1", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
        {"1e999", std::nullopt},
        {"3px", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace game
