/*
 * Checks the split of a moment, counted from the start of 1970 in UTC, into calendar fields. A
 * table drives the microsecond form, and one further test holds the form for whole seconds against
 * a row of that table.
 */
#include "platform/utc_time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace velmo {
namespace {

struct UtcCase {
    long long microseconds;
    int year;
    // Months and days count from 1, weekdays from 0 for Sunday: the first day of 1970, a Thursday,
    // has 4.
    unsigned month, day, weekday;
    int hour, minute, second;
    long long microsecond;
};

class UtcTimeTest : public testing::TestWithParam<UtcCase> {};

TEST_P(UtcTimeTest, SplitsTheMomentIntoItsCalendarFields) {
    const UtcCase& c = GetParam();
    const UtcTime time = UtcTimeOf(std::chrono::sys_time<std::chrono::microseconds>{
        std::chrono::microseconds{c.microseconds}});
    EXPECT_EQ(time.year, c.year);
    EXPECT_EQ(time.month, c.month);
    EXPECT_EQ(time.day, c.day);
    EXPECT_EQ(time.weekday, c.weekday);
    EXPECT_EQ(time.hour, c.hour);
    EXPECT_EQ(time.minute, c.minute);
    EXPECT_EQ(time.second, c.second);
    EXPECT_EQ(time.microsecond, c.microsecond);
}

// The row with -1 needs rounding down to the day; division that cuts toward zero would stay on 1
// January 1970 with a negative time.
INSTANTIATE_TEST_SUITE_P(
    Moments, UtcTimeTest,
    testing::Values(UtcCase{0, 1970, 1, 1, 4, 0, 0, 0, 0},
                    // A leap day, a Tuesday, a microsecond before its end.
                    UtcCase{951868799999999LL, 2000, 2, 29, 2, 23, 59, 59, 999999},
                    // Before 1970 the day still starts at midnight.
                    UtcCase{-1, 1969, 12, 31, 3, 23, 59, 59, 999999},
                    UtcCase{1797762600123456LL, 2026, 12, 20, 0, 10, 30, 0, 123456}));

// The same moment as the table's last row without its 123456 microseconds.
TEST(UtcTimeOfSecondsTest, MatchesTheMicrosecondForm) {
    const UtcTime time = UtcTimeOfSeconds(1797762600);
    EXPECT_EQ(time.year, 2026);
    EXPECT_EQ(time.day, 20u);
    EXPECT_EQ(time.hour, 10);
    EXPECT_EQ(time.minute, 30);
    EXPECT_EQ(time.microsecond, 0);
}

}  // namespace
}  // namespace velmo
