/*
 * Pins down the text that textOf gives for numbers, booleans, nulls, strings and JSON values. The
 * number cases cover the switch between plain and exponent form at both ends, and the JSON cases
 * cover how containers turn into text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/base/TextForm.hpp"

namespace {

TEST(TextForm, NumbersAsThePlatformWritesThem) {
    struct Case {
        double value;
        const char* text;
    };
    // Literals are rounded to a double before the call: 9007199254740993 is 2^53 + 1, which no
    // double can hold, so its text ends in 992.
    const Case cases[] = {
        {3, "3"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {123456789012, "123456789012"},
        {100000, "100000"},  // whole numbers stay plain below 1e21, however short their exponent form
        {1e6, "1000000"},
        {1e20, "100000000000000000000"},
        {1.2345678901234567e20, "123456789012345670000"},
        {9007199254740993.0, "9007199254740992"},
        {123.456, "123.456"},
        {0.0001, "0.0001"},  // and fractions down to 1e-6
        {-0.00012, "-0.00012"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-1.5e300, "-1.5e+300"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {-0.0, "0"},
        {0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::textOf(c.value), c.text) << c.text;
}

TEST(TextForm, OtherValues) {
    EXPECT_EQ(rt::textOf(true), "true");
    EXPECT_EQ(rt::textOf(false), "false");
    EXPECT_EQ(rt::textOf(nullptr), "null");
    // The cast gives a null of type const char*, a different argument type from the nullptr above,
    // yet the text is the same.
    EXPECT_EQ(rt::textOf(static_cast<const char*>(nullptr)), "null");
    EXPECT_EQ(rt::textOf(42), "42");
    EXPECT_EQ(rt::textOf(std::string("text")), "text");
    // Elements are joined by commas without brackets, and a null inside an array leaves an empty
    // slot, although a lone null reads "null".
    EXPECT_EQ(rt::textOf(nlohmann::json::parse(R"([1, 2.5, "a", null, true])")), "1,2.5,a,,true");
    EXPECT_EQ(rt::textOf(nlohmann::json::parse(R"({"a": 1})")), "[object Object]");
    EXPECT_EQ(rt::textOf(nlohmann::json()), "null");
}

}  // namespace
