/*
 * Checks the conversion of a date-time text into the year and day of a two-line element set: two
 * digits of year, then the day of the year in three digits with eight decimals. A table of cases
 * covers leap years, rounding, the day-of-year form and texts that must be refused. A second test
 * sweeps times and lengths of the second's decimals, working out each expected day in exact
 * integer arithmetic, so that the converter is compared with a result that no floating-point step
 * has touched.
 */
#include "elements/omm_epoch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace velmo {
namespace {

// A null year marks a text that must give no epoch; the day is then not looked at.
struct EpochCase {
    const char* text;
    const char* year;
    const char* day;
};

class EpochTest : public ::testing::TestWithParam<EpochCase> {};

TEST_P(EpochTest, GivesYearAndDayOfTheTwoLineForm) {
    const EpochCase& c = GetParam();
    std::optional<TwoLineEpoch> epoch = TwoLineEpochOf(c.text);
    // A refused text has no year or day to compare, so the case ends here.
    if (c.year == nullptr) {
        EXPECT_FALSE(epoch) << c.text;
        return;
    }
    // Asserted rather than expected, since the lines below dereference the optional.
    ASSERT_TRUE(epoch) << c.text;
    EXPECT_EQ(epoch->Year, c.year) << c.text;
    EXPECT_EQ(epoch->Day, c.day) << c.text;
}

// Worked from the first case: 243 days up to the end of August and 7 more give day 250, and
// 14:41:24.252864 is 52884.252864 s, which over 86400 gives .61208626. March 1 is day 61 in 2000
// but day 60 in 1900, which is no leap year.
INSTANTIATE_TEST_SUITE_P(
    Epochs, EpochTest,
    ::testing::Values(EpochCase{"2026-09-07T14:41:24.252864", "26", "250.61208626"},
                      EpochCase{"2026-09-07T09:27:34.056288", "26", "250.39414417"},
                      EpochCase{"2025-01-01T00:00:00", "25", "001.00000000"},
                      EpochCase{"2024-12-31T12:00:00.000000Z", "24", "366.50000000"},
                      EpochCase{"2025-12-31T12:00:00", "25", "365.50000000"},
                      EpochCase{"2000-03-01T00:00:00", "00", "061.00000000"},
                      EpochCase{"1900-03-01T00:00:00", "00", "060.00000000"},
                      // Halves of the last decimal round up: 0.000432 s is 5E-9 days exactly.
                      EpochCase{"2025-01-01T00:00:00.000432", "25", "001.00000001"},
                      EpochCase{"2025-01-01T00:00:00.000431", "25", "001.00000000"},
                      EpochCase{"2025-01-01T00:00:00.0004319999999", "25", "001.00000000"},
                      EpochCase{"2025-01-01T23:59:59.9999999", "25", "002.00000000"},
                      EpochCase{"2025-250T06:00:00.5", "25", "250.25000579"},
                      EpochCase{" 2026-09-07T14:41:24.252864 ", "26", "250.61208626"},
                      EpochCase{"2025-02-29T00:00:00", nullptr, nullptr},
                      EpochCase{"2025-13-01T00:00:00", nullptr, nullptr},
                      EpochCase{"2025-01-01T24:00:00", nullptr, nullptr},
                      EpochCase{"2025-01-01T00:60:00", nullptr, nullptr},
                      EpochCase{"2025-366T00:00:00", nullptr, nullptr},
                      EpochCase{"2025-01-01", nullptr, nullptr},
                      EpochCase{"2025-01-01T00:00", nullptr, nullptr},
                      EpochCase{"2025-01-01T00:00:00.", nullptr, nullptr},
                      EpochCase{"2025-01-01T00:00:00+01:00", nullptr, nullptr},
                      EpochCase{"25001.50000000", nullptr, nullptr},
                      EpochCase{"", nullptr, nullptr}));

// The largest numerator below is near 86400 * 10^16 * 10^8, or 8.64E28, far past what 64 bits
// hold. The __extension__ keeps pedantic builds from warning about the type.
__extension__ typedef unsigned __int128 Wide;

// The fraction of the day rounded half up from the time exactly, in 128-bit
// arithmetic, against the reader's for every count of the second's decimals.
TEST(EpochFractionTest, RoundsTheExactTimeWithAnyNumberOfDecimals) {
    // Sixteen digits, cut to each length from none to all; the first is then replaced, which puts
    // the fraction near zero, on both sides of a half, and near one.
    const std::string digits = "4999999999999999";
    const std::string times[] = {"00:00:00", "13:37:21", "23:59:59", "06:00:00", "12:00:00"};
    for (const std::string& time : times) {
        for (size_t decimals = 0; decimals <= digits.size(); ++decimals) {
            for (char first : {'0', '4', '5', '9'}) {
                std::string fraction = digits.substr(0, decimals);
                if (!fraction.empty())
                    fraction[0] = first;
                const std::string text =
                    "2025-03-04T" + time + (fraction.empty() ? "" : "." + fraction);
                // The decimals become part / unit without loss: ".49" gives part 49 and unit 100.
                Wide unit = 1;
                Wide part = 0;
                for (char c : fraction) {
                    unit *= 10;
                    part = part * 10 + static_cast<unsigned>(c - '0');
                }
                const unsigned seconds = std::stoul(time.substr(0, 2)) * 3600 +
                                         std::stoul(time.substr(3, 2)) * 60 +
                                         std::stoul(time.substr(6, 2));
                const Wide numerator = (seconds * unit + part) * 100000000u;
                const Wide denominator = 86400 * unit;
                // Adding half the denominator before the division, with both sides doubled to stay
                // whole, rounds halves up. For 06:00:00 it gives 25000000, the decimals of a
                // quarter of a day.
                uint64_t rounded =
                    static_cast<uint64_t>((2 * numerator + denominator) / (2 * denominator));
                // March 4 of 2025 is day 31 + 28 + 4.
                int day = 63;
                // 23:59:59.9999 is about 1.2E-9 of a day short of midnight, less than half the
                // last decimal, so it rounds to a whole day and must carry into day 64.
                if (rounded == 100000000u) {
                    rounded = 0;
                    ++day;
                }
                char expected[16];
                std::snprintf(expected, sizeof expected, "%03d.%08llu", day,
                              static_cast<unsigned long long>(rounded));
                std::optional<TwoLineEpoch> epoch = TwoLineEpochOf(text);
                ASSERT_TRUE(epoch) << text;
                EXPECT_EQ(epoch->Day, expected) << text;
            }
        }
    }
}

}  // namespace
}  // namespace velmo
