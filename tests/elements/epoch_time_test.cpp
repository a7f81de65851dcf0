/*
 * Checks two conversions from a two-digit year and a day of the year with its fraction to a UTC
 * date text, one to the second and one to the microsecond. Both suites share one case type and
 * differ in the function called and the form expected. Day 1.0 is midnight at the start of 1
 * January, and rounding may carry a result into the next year. Input that gives no epoch must
 * yield an empty optional.
 */
#include "elements/epoch_time.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

struct EpochCase {
    const char* year;
    const char* day;
    const char* expected;  // nullptr: no epoch
};

class EpochUtcTextTest : public testing::TestWithParam<EpochCase> {};

TEST_P(EpochUtcTextTest, GivesTheEpochToTheNearestSecond) {
    std::optional<std::string> text = EpochUtcText(GetParam().year, GetParam().day);
    // A std::string must not be built from a null pointer, so the refused cases need their own
    // branch.
    if (GetParam().expected == nullptr)
        EXPECT_EQ(text, std::nullopt);
    else
        EXPECT_EQ(text, std::optional<std::string>(GetParam().expected));
}

// The rows for 57 and 56 mark the turn of the century: 57 is 1957, 56 is 2056. In the first row
// 0.45678901 of a day is 10:57:46.57, which rounds up to 47. Day 366 is refused for 2023, which
// has 365 days, and 0.5 because days count from 1.
INSTANTIATE_TEST_SUITE_P(
    Epochs, EpochUtcTextTest,
    testing::Values(EpochCase{"93", "123.45678901", "1993-05-03 10:57:47 UTC"},
                    EpochCase{"26", "001.00000000", "2026-01-01 00:00:00 UTC"},
                    EpochCase{"57", "001.5", "1957-01-01 12:00:00 UTC"},
                    EpochCase{"56", "366.99998843", "2056-12-31 23:59:59 UTC"},
                    // 29 February in a leap year, and its day 60 in another year.
                    EpochCase{"24", "060.25", "2024-02-29 06:00:00 UTC"},
                    EpochCase{"23", "060.25", "2023-03-01 06:00:00 UTC"},
                    // The last half second of a year rounds into the next.
                    EpochCase{"99", "365.999999999", "2000-01-01 00:00:00 UTC"},
                    EpochCase{"00", " 32.0", "2000-02-01 00:00:00 UTC"},
                    EpochCase{"23", "366.0", nullptr}, EpochCase{"23", "0.5", nullptr},
                    EpochCase{"23", "", nullptr}, EpochCase{"2023", "1.0", nullptr},
                    EpochCase{"2", "1.0", nullptr}, EpochCase{"A3", "1.0", nullptr},
                    EpochCase{"23", "1E999", nullptr}));

class EpochIsoTextTest : public testing::TestWithParam<EpochCase> {};

TEST_P(EpochIsoTextTest, GivesTheEpochToTheNearestMicrosecondFromItsDigits) {
    std::optional<std::string> text = EpochIsoText(GetParam().year, GetParam().day);
    if (GetParam().expected == nullptr)
        EXPECT_EQ(text, std::nullopt);
    else
        EXPECT_EQ(text, std::optional<std::string>(GetParam().expected));
}

// Day 365.999999999, which rounds into 2000 above, stays in 1999 here: it is 86.4 microseconds
// short of midnight. The longer row of nines is short by far less than half a microsecond, so it
// does carry over. 1E2 is refused although day 100 exists, so an exponent is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Epochs, EpochIsoTextTest,
    testing::Values(
        // 0.45678901 of a day is 39466.570464 s exactly.
        EpochCase{"93", "123.45678901", "1993-05-03T10:57:46.570464Z"},
        // A binary double of 350.5208333 is not exact; its digits are: 44999.99712 s.
        EpochCase{"26", "350.5208333", "2026-12-16T12:29:59.997120Z"},
        EpochCase{"26", "350.52083333", "2026-12-16T12:29:59.999712Z"},
        EpochCase{"26", "350.5", "2026-12-16T12:00:00.000000Z"},
        EpochCase{"26", "350", "2026-12-16T00:00:00.000000Z"},
        EpochCase{"24", "060.25", "2024-02-29T06:00:00.000000Z"},
        EpochCase{"57", "  1.000000001", "1957-01-01T00:00:00.000086Z"},
        // Past the eighth digit a day's fraction is rounded to the microsecond.
        EpochCase{"99", "365.999999999", "1999-12-31T23:59:59.999914Z"},
        EpochCase{"99", "365.9999999999999", "2000-01-01T00:00:00.000000Z"},
        EpochCase{"23", "366.0", nullptr}, EpochCase{"23", "0.5", nullptr},
        EpochCase{"23", "", nullptr}, EpochCase{"2A", "1.0", nullptr},
        EpochCase{"23", "1E2", nullptr}, EpochCase{"23", "-1.5", nullptr},
        EpochCase{"23", "1.5.2", nullptr}));

}  // namespace
}  // namespace velmo
