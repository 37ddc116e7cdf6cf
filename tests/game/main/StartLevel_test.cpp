/*
 * Runs the start level parser over accepted and refused texts; only the form counts, so "12-4"
 * passes although the shipped gates end at 8.
 */
#include <gtest/gtest.h>

#include "game/main/StartLevel.hpp"

namespace {

TEST(StartLevel, ReadsGateAndLevelAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        int gate, level;  // 0: refused
    };
    for (Case c :
         {Case{"1-3", 1, 3}, Case{"8-3", 8, 3}, Case{"12-4", 12, 4}, Case{"0-1", 0, 0}, Case{"1-0", 0, 0},
          Case{"1", 0, 0}, Case{"-1-2", 0, 0}, Case{"1-2-3", 0, 0}, Case{"a-b", 0, 0}, Case{"1-", 0, 0},
          Case{" 1-2", 0, 0}, Case{"1-2 ", 0, 0}, Case{"100-1", 0, 0}, Case{"", 0, 0}, Case{"+1-2", 0, 0}}) {
        SCOPED_TRACE(c.text);
        auto parsed = game::StartLevel::parse(c.text);
        // Gate 0 marks a refusal in the table, so "0-1" and "1-0" must both yield no value.
        ASSERT_EQ(parsed.has_value(), c.gate != 0);
        if (!parsed) continue;
        EXPECT_EQ(parsed->gate, c.gate);
        EXPECT_EQ(parsed->level, c.level);
    }
}

}  // namespace
