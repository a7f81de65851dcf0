/*
 * Checks a fast semi-major axis computation against an extended-precision one. The results are
 * compared as floats for exact equality, with no tolerance. The periods come from sweeps over
 * representable floats and from real bulletin lines, and a few fixed values pin down the edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "elements/orbit_constants.h"
#include "elements/orbit_quantities.h"
#include "platform/failure.h"
#include "support/bulletins.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

float NextUp(float value) {
    return std::nextafter(value, HUGE_VALF);
}

// The number of periods from `from` to `to` (inclusive) taken `stride` floats
// apart whose semi-major axis differs between the two ways.
long Differences(float from, float to, int stride) {
    long differences = 0;
    // Stepping through representable floats visits values that a fixed increment would skip, and
    // always moves forward. The stride must be at least 1, or the period never changes and the
    // loop never ends.
    for (float period = from; period <= to;) {
        if (SemiMajorAxis(period, EarthConstants.earthGM) !=
            SemiMajorAxisInExtendedPrecision(period, EarthConstants.earthGM))
            ++differences;
        for (int i = 0; i < stride; ++i)
            period = NextUp(period);
    }
    return differences;
}

TEST(SemiMajorAxisTest, EveryPeriodOfLowOrbitsGivesTheExtendedPrecisionResult) {
    // Every single-precision period from 11 to 17 revolutions a day.
    EXPECT_EQ(Differences(1.0f / 17, 1.0f / 11, 1), 0);
}

TEST(SemiMajorAxisTest, PeriodsFromMinutesToYearsGiveTheExtendedPrecisionResult) {
    // Every 29th single-precision period from 100 revolutions a day to one in 1000 days.
    EXPECT_EQ(Differences(0.01f, 1000.0f, 29), 0);
}

TEST(SemiMajorAxisTest, NegativeAndZeroPeriodsBehaveAsInExtendedPrecision) {
    EXPECT_EQ(SemiMajorAxis(0.0f, EarthConstants.earthGM), 0.0f);
    // A negative period is refused with a Failure, while zero is accepted and gives zero.
    EXPECT_THROW(SemiMajorAxis(-0.07f, EarthConstants.earthGM), Failure);
    EXPECT_EQ(SemiMajorAxis(0.07080419361591339f, EarthConstants.earthGM), 4493.7255859375f);
}

TEST(SemiMajorAxisTest, EveryPeriodOfTheSharedBulletinsGivesTheExtendedPrecisionResult) {
    std::optional<fs::path> catalogue =
        testing::SharedBulletinPath("catalog-spacetrack-3le-2022.txt");
    if (!catalogue)
        GTEST_SKIP() << "the shared bulletins are not here";
    long periods = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(catalogue->parent_path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // The period field takes 11 characters from offset 52, so a line needs 52 + 11 = 63
            // characters to hold it whole.
            if (line.size() < 63 || line.compare(0, 2, "2 ") != 0)
                continue;
            float period = 0;
            try {
                period = OrbitPeriod(line.substr(52, 11));
            } catch (const Failure&) {
                // A line whose field cannot be read is passed over and not counted.
                continue;
            }
            ++periods;
            ASSERT_EQ(SemiMajorAxis(period, EarthConstants.earthGM),
                      SemiMajorAxisInExtendedPrecision(period, EarthConstants.earthGM))
                << entry.path().filename() << ": " << line;
        }
    }
    // Without this floor the test would pass even if no line had been compared.
    EXPECT_GT(periods, 24000);
}

}  // namespace
}  // namespace velmo
