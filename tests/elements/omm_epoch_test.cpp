#include "elements/omm_epoch.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

struct EpochCase {
    const char* text;
    const char* year;
    const char* day;
};

class EpochTest : public ::testing::TestWithParam<EpochCase> {};

TEST_P(EpochTest, GivesYearAndDayOfTheTwoLineForm) {
    const EpochCase& c = GetParam();
    std::optional<TwoLineEpoch> epoch = TwoLineEpochOf(c.text);
    if (c.year == nullptr) {
        EXPECT_FALSE(epoch) << c.text;
        return;
    }
    ASSERT_TRUE(epoch) << c.text;
    EXPECT_EQ(epoch->Year, c.year) << c.text;
    EXPECT_EQ(epoch->Day, c.day) << c.text;
}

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

}  // namespace
}  // namespace velmo
