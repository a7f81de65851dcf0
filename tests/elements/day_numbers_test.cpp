/*
 * Checks the conversion between dates written month first and 16-bit day numbers, in which
 * 01-01-1980 is 1. DateToDayNumber is lenient about separators, days past a month's end and
 * trailing text, and returns InvalidDayNumber for what it refuses. DayNumberToDate covers a
 * narrower range and writes percent signs outside it. Both use a calendar that has a 29 February
 * 1900, and the last test holds them against std::chrono and against each other.
 */
#include "elements/day_numbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace velmo {
namespace {

struct DateCase {
    const char* text;
    int16_t dayNumber;
};

class DateToDayNumberTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateToDayNumberTest, CountsDaysFromTheFirstOf1980) {
    EXPECT_EQ(DateToDayNumber(GetParam().text), GetParam().dayNumber) << GetParam().text;
}

// The day is held to 0 to 31 whatever the month, and the count simply runs on: 02-30-1990 and
// 03-02-1990 are both 3714, and day 00 is the day before the first. A two-digit year belongs to
// the 1900s, so 05 is 1905 and not 2005.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateToDayNumberTest,
    ::testing::Values(DateCase{"01-01-1980", 1}, DateCase{"12-31-1979", 0},
                      DateCase{"01-01-1900", -29219}, DateCase{"02-29-1900", -29160},
                      DateCase{"03-01-1900", -29159}, DateCase{"01-01-2000", 7306},
                      DateCase{"01-01-80", 1}, DateCase{"01-01-05", -27392},
                      DateCase{"01-00-1990", 3653}, DateCase{"01-01-1990", 3654},
                      DateCase{"05-06-1993", 4875}, DateCase{"01-01-1993", 4750},
                      DateCase{"02-30-1990", 3714}, DateCase{"03-02-1990", 3714},
                      DateCase{"09-16-2069", 32767}, DateCase{"11-17-2065", 31368},
                      DateCase{"03-01-2000", 7366}, DateCase{"12-31-1999", 7305}));

// Separators may be left out, and points are skipped. Text after a four-digit year is ignored, so
// 12-25-199012 is still 1990.
INSTANTIATE_TEST_SUITE_P(Forms, DateToDayNumberTest,
                         ::testing::Values(DateCase{"12/25/90", 4012}, DateCase{"12-25-90", 4012},
                                           DateCase{"122590", 4012}, DateCase{"12.25.1990", 4012},
                                           DateCase{"12/.25-.1990", 4012},
                                           DateCase{"12-25-1990 and more", 4012},
                                           DateCase{"12-25-199012", 4012}));

// Month 0 or 13, day 32 and years before 1900 are refused, as is text that ends early. A year
// needs two characters or at least four: the three in 01-01-199 are neither.
INSTANTIATE_TEST_SUITE_P(
    Refused, DateToDayNumberTest,
    ::testing::Values(DateCase{"13-01-1990", InvalidDayNumber},
                      DateCase{"00-01-1990", InvalidDayNumber},
                      DateCase{"01-32-1990", InvalidDayNumber}, DateCase{"", InvalidDayNumber},
                      DateCase{"01-01-199", InvalidDayNumber},
                      DateCase{"01-01-1899", InvalidDayNumber},
                      DateCase{"01-01-", InvalidDayNumber}, DateCase{"01-0", InvalidDayNumber},
                      DateCase{"1", InvalidDayNumber}, DateCase{"01-01-19-", InvalidDayNumber},
                      // Only one "/" or "-" is skipped; the second is taken as a digit.
                      DateCase{"12//25/1990", InvalidDayNumber}));

// Characters are not tested for being digits: their codes less that of "0" count,
// modulo 256.
INSTANTIATE_TEST_SUITE_P(
    NonDigits, DateToDayNumberTest,
    ::testing::Values(
        // ":" counts as 10: month 0*10+10.
        DateCase{"0:-01-1990", DateToDayNumber("10-01-1990")},
        // A blank is 32 - 48 = -16, that is 240; 240*10 + 5 = 2405, modulo 256 is 101.
        DateCase{"01-01-19 5", DateToDayNumber("01-01-2001")},
        // "A" is 17 and "B" 18: the year pair is 188, the year 2088, beyond 16 bits.
        DateCase{"01-01-19AB", static_cast<int16_t>((188 - 80) * 365 + (188 - 77) / 4 + 1)},
        // A character below "0" is a large digit, and the month is refused.
        DateCase{"/1-01-1990", InvalidDayNumber}));

TEST(DayNumberToDate, WritesTheDateOfADayNumber) {
    const std::pair<int16_t, const char*> cases[] = {
        {1, "01-01-1980"},      {0, "12-31-1979"},      {-365, "12-31-1978"},
        {-730, "12-31-1977"},   {-1095, "12-31-1976"},  {-1096, "12-30-1976"},
        {7305, "12-31-1999"},   {7366, "03-01-2000"},   {7365, "02-29-2000"},
        {-29219, "01-01-1900"}, {-29160, "02-29-1900"}, {-29159, "03-01-1900"},
        {31368, "11-17-2065"},  {4872, "05-03-1993"},   {366, "12-31-1980"},
    };
    for (const auto& [dayNumber, date] : cases)
        EXPECT_EQ(DayNumberToDate(dayNumber), date) << dayNumber;
}

// 31369 and -29220 lie one day outside the range on either side. The two functions differ here:
// 09-16-2069 gives 32767, but 32767 gives no date back.
TEST(DayNumberToDate, WritesPercentSignsOutsideItsRange) {
    for (int16_t dayNumber : {31369, -29220, -32768, 32767})
        EXPECT_EQ(DayNumberToDate(dayNumber), "%%%%%%%%%%") << dayNumber;
}

// The Gregorian date of a day number; this calendar has a 29 February 1900,
// so earlier dates lie one day later in the Gregorian count.
std::string GregorianDate(int dayNumber) {
    using namespace std::chrono;
    // Day -29161 is 02-28-1900 here; the Gregorian count puts that date at -29160, so 1 is added.
    // From 03-01-1900, day -29159, the two counts agree.
    int shift = dayNumber <= -29160 ? 1 : 0;
    // 31 December 1979 is day 0.
    year_month_day date{sys_days{1979y / December / 31} + days{dayNumber + shift}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", unsigned(date.month()), unsigned(date.day()),
                  int(date.year()));
    return text;
}

TEST(DayNumbers, EveryDatedDayNumberRoundTripsThroughItsDate) {
    for (int n = FirstDatedDayNumber; n <= LastDatedDayNumber; ++n) {
        std::string date = DayNumberToDate(static_cast<int16_t>(n));
        // The Gregorian calendar has no 29 February 1900, so GregorianDate would give 03-01-1900
        // for this day; its date is written out instead.
        std::string expected = n == -29160 ? "02-29-1900" : GregorianDate(n);
        ASSERT_EQ(date, expected) << n;
        // The way back must give the same number, so no two days in the range may share a date.
        ASSERT_EQ(DateToDayNumber(date), n) << date;
    }
}

}  // namespace
}  // namespace velmo
