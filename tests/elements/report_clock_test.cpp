#include "elements/report_clock.h"

#include <gtest/gtest.h>

#include "elements/day_numbers.h"
#include "support/stand_ins.h"

namespace velmo {
namespace {

// A run that passes midnight reports the later sets with the new date's day number.
TEST(ReportClockTest, DayNumberFollowsTheDateTextAsItChanges) {
    testing::FixedClock fixedClock("05-06-1993");
    ReportClock clock(fixedClock);
    for (const char* date :
         {"05-06-1993", "05-06-1993", "05-07-1993", "01-01-2000", "05-06-1993"}) {
        SCOPED_TRACE(date);
        fixedClock.SetDate(date);
        const std::string today = clock.DateText();
        EXPECT_EQ(today, date);
        EXPECT_EQ(clock.DayNumber(today), DateToDayNumber(date));
    }
}

// Two runs' clocks keep their own dates: neither answers with the other's day.
TEST(ReportClockTest, EachClockKeepsItsOwnDate) {
    testing::FixedClock first("05-06-1993");
    testing::FixedClock second("12-31-1999");
    ReportClock one(first);
    ReportClock other(second);
    EXPECT_EQ(one.DayNumber(one.DateText()), DateToDayNumber("05-06-1993"));
    EXPECT_EQ(other.DayNumber(other.DateText()), DateToDayNumber("12-31-1999"));
    EXPECT_EQ(one.DayNumber(one.DateText()), DateToDayNumber("05-06-1993"));
}

}  // namespace
}  // namespace velmo
