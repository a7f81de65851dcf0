/*
 * Checks the quantities worked out from the text fields of an element set, mostly against exact
 * values and printed text. The mean motion text gives a period, the period and the gravitational
 * constant give the semi-major axis, and the axis with the eccentricity text gives the perigee and
 * apogee heights. The epoch's year and day texts give a date, a day number and an age. Single
 * precision results are widened to double and compared exactly, so a change in rounding or in the
 * order of operations can fail a test. Input out of range must end in a named failure, which
 * FailureOf turns into text.
 */
#include "elements/orbit_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "channels/number_format.h"
#include "elements/day_numbers.h"
#include "elements/element_lines.h"
#include "elements/element_set.h"
#include "elements/orbit_constants.h"
#include "platform/failure.h"
#include "support/bulletins.h"
#include "support/failure_of.h"

namespace velmo {
namespace {

using testing::FailureOf;

// The comma groups thousands and the underscore itself is not printed: 22252 comes out as "
// 22,252. miles".
constexpr const char* Miles = "######,._ miles";
// Five characters with one decimal. A longer number is not cut but printed in full behind a "%".
constexpr const char* Tenths = "###.#";

// The printed number brings its own space on both sides, so the unit is added with no separator: "
// 120 " and "minutes".
std::string PeriodText(float orbitPeriod) {
    ShownPeriod shown = PeriodInUnits(orbitPeriod);
    return SinglePrintItem(shown.value) + std::string(shown.unit);
}

struct NumberCase {
    const char* text;
    double value;
};

class FieldNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Compared exactly, not within a tolerance. The brackets in the message make blank and empty
// fields visible.
TEST_P(FieldNumberTest, ReadsTheNumberAtTheStartOfTheField) {
    EXPECT_EQ(FieldNumber(GetParam().text), GetParam().value) << "[" << GetParam().text << "]";
}

// Blanks and tabs are skipped even between digits, so "1 2.\t5" is 12.5. Reading stops at the
// first character that cannot go on the number, so "12x34" is 12 and "1.2.3" is 1.2. A field with
// no digits is 0, not an error. D marks an exponent as E does, and a marker with no digits after
// it counts for nothing: "3E+" is 3.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldNumberTest,
    ::testing::Values(NumberCase{"14.12345678", 14.12345678}, NumberCase{".0012345", 0.0012345},
                      NumberCase{"123.4567890", 123.456789}, NumberCase{" 1.00273790", 1.0027379},
                      NumberCase{"", 0}, NumberCase{".", 0}, NumberCase{"   ", 0},
                      NumberCase{"abc", 0}, NumberCase{"-", 0}, NumberCase{"+.5", 0.5},
                      NumberCase{"-14.5", -14.5}, NumberCase{"1 2.\t5", 12.5},
                      NumberCase{"- 3", -3}, NumberCase{"12x34", 12}, NumberCase{"1.2.3", 1.2},
                      NumberCase{"1E3", 1000}, NumberCase{"1d-2", 0.01}, NumberCase{"2 E +2", 200},
                      NumberCase{"3E", 3}, NumberCase{"3E+", 3}, NumberCase{"&H1F", 0},
                      NumberCase{".\t", 0}));

// The two ends differ: too large a number fails, while one too small to hold quietly becomes 0.
TEST(FieldNumber, ANumberBeyondDoublePrecisionOverflows) {
    EXPECT_EQ(FailureOf([] { FieldNumber("1E999"); }), FailureKindText(FailureKind::Overflow));
    EXPECT_EQ(FieldNumber("1E-999"), 0);
}

// The set of the element-line example and a today's date three days after it.
class WorkedExample : public ::testing::Test {
  protected:
    // Runs anew before each test of the fixture. The spacing inside the two lines matters, since
    // element lines have fixed columns: the mean motion 14.12345678 runs straight into the digits
    // after it, and only the column tells them apart.
    void SetUp() override {
        CutLineOne("1 15427U 84123A   93123.45678901  .00000123  00000-0  12345-3 0  1238", set);
        CutLineTwo("2 15427  98.9123 123.4567 0012345 123.4567 236.7890 14.12345678123455", set);
    }
    ElementSet set;
    // Month, day, year: 6 May 1993.
    std::string today = "05-06-1993";
};

TEST_F(WorkedExample, EpochIsTheThirdOfMay1993) {
    EXPECT_EQ(EpochYearStartText(set.EpochYear), "01-01-1993");
    EXPECT_EQ(EpochYearStartDayNumber(set.EpochYear), 4750);
    // Day 1 of the year is its first of January, so the sum is 4750 + 123 - 1 = 4872. The fraction
    // of the epoch day is dropped.
    EXPECT_EQ(EpochDayNumber(set.EpochYear, set.EpochDay), 4872);
    EXPECT_EQ(EpochDate(set.EpochYear, set.EpochDay), "05-03-1993");
}

TEST_F(WorkedExample, PeriodAndSemiMajorAxisAreExactSingleValues) {
    float period = OrbitPeriod(set.MeanMotion);
    // The literal is the single precision value written out in full, so the comparison holds only
    // if every bit is right. The period is in days, 1 / 14.12345678.
    EXPECT_EQ(static_cast<double>(period), 0.07080419361591339);
    float axis = SemiMajorAxis(period, EarthConstants.earthGM);
    EXPECT_EQ(static_cast<double>(axis), 4493.7255859375);
}

TEST_F(WorkedExample, HeightsAreShownInWholeMiles) {
    float axis = SemiMajorAxis(OrbitPeriod(set.MeanMotion), EarthConstants.earthGM);
    double perigee = PerigeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles);
    double apogee = ApogeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles);
    // The heights lie the same distance either side of the axis less the earth's radius. They
    // differ by twice the axis times the eccentricity: 2 * 4493.7256 * 0.0012345 is about 11.095
    // miles.
    EXPECT_NEAR(perigee, 531.618023, 1e-6);
    EXPECT_NEAR(apogee, 542.713031, 1e-6);
    EXPECT_EQ(FormatField(Miles, perigee, Precision::Double), "    532. miles");
    EXPECT_EQ(FormatField(Miles, apogee, Precision::Double), "    543. miles");
}

TEST_F(WorkedExample, AgeCountsDaysFromTheEpochToTheStartOfToday) {
    float age = AgeOfData(set.EpochYear, set.EpochDay, today);
    // 6 May is day 4875 and the epoch is 4872.456789, which leaves 2.543211. The time of day today
    // is not counted.
    EXPECT_EQ(static_cast<double>(age), 2.543210983276367);
    EXPECT_EQ(FormatField(Tenths, age, Precision::Single), "  2.5");
}

TEST_F(WorkedExample, PeriodIsShownInMinutes) {
    ShownPeriod shown = PeriodInUnits(OrbitPeriod(set.MeanMotion));
    // 0.0708042 days times 1440. The text below shows seven digits without the trailing zero.
    EXPECT_EQ(static_cast<double>(shown.value), 101.95803833007812);
    EXPECT_EQ(shown.unit, "minutes");
    EXPECT_EQ(PeriodText(OrbitPeriod(set.MeanMotion)), " 101.958 minutes");
}

TEST_F(WorkedExample, UsesTheWorkingCopiesOfTheConstantsItIsGiven) {
    float period = OrbitPeriod(set.MeanMotion);
    // Only shows that the constant passed in is really used; the exact axis is checked above.
    EXPECT_NE(SemiMajorAxis(period, 2 * EarthConstants.earthGM),
              SemiMajorAxis(period, EarthConstants.earthGM));
    // A radius ten miles larger is exact in single precision and lowers the height by ten.
    float axis = SemiMajorAxis(period, EarthConstants.earthGM);
    EXPECT_NEAR(PerigeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles + 10.0f),
                PerigeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles) - 10.0,
                1e-9);
}

struct PeriodCase {
    const char* meanMotion;
    // The exact value of a single, in days, held as a double so that it can be compared without
    // rounding.
    double period;
    const char* shown;
};

class PeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTest, ShowsThePeriodInDaysHoursOrMinutes) {
    float period = OrbitPeriod(GetParam().meanMotion);
    EXPECT_EQ(static_cast<double>(period), GetParam().period) << GetParam().meanMotion;
    EXPECT_EQ(PeriodText(period), GetParam().shown) << GetParam().meanMotion;
}

INSTANTIATE_TEST_SUITE_P(MeanMotions, PeriodTest,
                         ::testing::Values(
                             // Just above 1/12 day, so just above two hours.
                             PeriodCase{"12.00000000", 0.0833333358168602, " 2 hours"},
                             PeriodCase{" 1.00273790", 0.9972695708274841, " 23.93447 hours"},
                             PeriodCase{" 0.50000000", 2, " 2 days"},
                             PeriodCase{"16.00000000", 0.0625, " 90 minutes"},
                             // Exactly one day is not above one day.
                             PeriodCase{" 1.00000000", 1, " 24 hours"},
                             PeriodCase{"15.49496548", 0.06453709304332733, " 92.93341 minutes"}));

TEST(PeriodInUnits, TwoHoursOrLessIsShownInMinutes) {
    // The single nearest to 1/12 lies slightly above it and would count as hours, so the test
    // steps down to the next single.
    float belowTwelfth = std::nextafter(1.0f / 12.0f, 0.0f);
    ShownPeriod shown = PeriodInUnits(belowTwelfth);
    EXPECT_EQ(shown.unit, "minutes");
    // 119.99999237 at seven digits.
    EXPECT_EQ(SinglePrintItem(shown.value), " 120 ");
    // The smallest single above 1 is already shown in days.
    EXPECT_EQ(PeriodInUnits(std::nextafter(1.0f, 2.0f)).unit, "days");
}

// With this eccentricity the two heights are only about 0.64 miles apart, so both round to the
// same mile.
TEST(GeostationaryOrbit, BothHeightsShow22252Miles) {
    float axis = SemiMajorAxis(OrbitPeriod(" 1.00273790"), EarthConstants.earthGM);
    EXPECT_EQ(FormatField(Miles, PerigeeHeight(axis, ".0000123", EarthConstants.earthRadiusMiles),
                          Precision::Double),
              " 22,252. miles");
    EXPECT_EQ(FormatField(Miles, ApogeeHeight(axis, ".0000123", EarthConstants.earthRadiusMiles),
                          Precision::Double),
              " 22,252. miles");
}

// Nothing is clamped or refused. At eccentricity 0.9 the perigee is 4000 * 0.1 less a radius of
// about 3956.56, so -3557 miles. At 1.5 the factor itself turns negative: -2000 less the radius is
// -5957.
TEST(Heights, AreShownAsTheyComeOutForOrbitsBelowTheSurfaceOrNotClosed) {
    float axis = 4000.0f;
    EXPECT_EQ(FormatField(Miles, PerigeeHeight(axis, ".9000000", EarthConstants.earthRadiusMiles),
                          Precision::Double),
              " -3,557. miles");
    EXPECT_EQ(FormatField(Miles, PerigeeHeight(axis, "1.5", EarthConstants.earthRadiusMiles),
                          Precision::Double),
              " -5,957. miles");
    EXPECT_EQ(FormatField(Miles, ApogeeHeight(axis, "1.5", EarthConstants.earthRadiusMiles),
                          Precision::Double),
              "  6,043. miles");
    // An empty eccentricity field reads as 0: a circular orbit.
    EXPECT_EQ(PerigeeHeight(axis, ".", EarthConstants.earthRadiusMiles),
              ApogeeHeight(axis, ".", EarthConstants.earthRadiusMiles));
}

struct EpochCase {
    const char* epochYear;
    const char* epochDay;
    const char* date;
};

class EpochDateTest : public ::testing::TestWithParam<EpochCase> {};

TEST_P(EpochDateTest, DayOneIsTheFirstOfJanuary) {
    EXPECT_EQ(EpochDate(GetParam().epochYear, GetParam().epochDay), GetParam().date)
        << GetParam().epochYear << " " << GetParam().epochDay;
}

// The day count decides the date, so day 366 is 31 December in the leap year 1992 but 1 January
// 1994 when counted from 1993. A fraction is cut off, not rounded: 123.9999999 is still 3 May.
INSTANTIATE_TEST_SUITE_P(
    Epochs, EpochDateTest,
    ::testing::Values(
        EpochCase{"93", "001.0000000", "01-01-1993"}, EpochCase{"92", "366.5000000", "12-31-1992"},
        EpochCase{"93", "366.5000000", "01-01-1994"}, EpochCase{"93", "123.9999999", "05-03-1993"},
        // Two-digit years before 57 lie in the 2000s.
        EpochCase{"26", "150.5174822", "05-30-2026"}, EpochCase{"00", "060.0000000", "02-29-2000"},
        EpochCase{"05", "001.0000000", "01-01-2005"}, EpochCase{"56", "366.0000000", "12-31-2056"},
        EpochCase{"57", "004.7500000", "01-04-1957"}, EpochCase{"99", "365.0000000", "12-31-1999"},
        // A year that is not two digits is put after "19" unchanged; a
        // single digit is no date, and the epoch lies before the dated range.
        EpochCase{"5", "001.0000000", "%%%%%%%%%%"},
        // An empty year reads the "19" of the text as the year 1919.
        EpochCase{"", "001.0000000", "01-01-1919"}));

// Both characters must be digits for the century to be chosen. " 5" and "5A" are two characters
// long but simply follow the "19".
TEST(EpochYearStartText, ChangesCenturyOnlyForTwoDigits) {
    EXPECT_EQ(EpochYearStartText("56"), "01-01-2056");
    EXPECT_EQ(EpochYearStartText("57"), "01-01-1957");
    EXPECT_EQ(EpochYearStartText("5"), "01-01-195");
    EXPECT_EQ(EpochYearStartText(" 5"), "01-01-19 5");
    EXPECT_EQ(EpochYearStartText("5A"), "01-01-195A");
    // "01-01-195" is no date, so the day number is the marker for an invalid one, not a failure.
    EXPECT_EQ(EpochYearStartDayNumber("5"), InvalidDayNumber);
}

TEST(AgeOfData, CountsFromAnEpochInThe2000s) {
    // Had 05 been read as 1905, the age would be 36525 days larger.
    float age = AgeOfData("05", "123.4567890", "05-06-2005");
    EXPECT_EQ(static_cast<double>(age), 2.543210983276367);
    EXPECT_EQ(FormatField(Tenths, age, Precision::Single), "  2.5");
    // 31 December 1999 to 1 January 2000 is one day, although the epoch's two-digit year is the
    // larger.
    EXPECT_EQ(FormatField(Tenths, AgeOfData("99", "365.0000000", "01-01-2000"), Precision::Single),
              "  1.0");
}

// Thirty years with seven leap days make 10957 days, and 2.54 more give 10959.5, two characters
// wider than the field.
TEST(AgeOfData, AnOldEpochWidensTheField) {
    float age = AgeOfData("93", "123.4567890", "05-06-2023");
    EXPECT_EQ(FormatField(Tenths, age, Precision::Single), "%10959.5");
}

TEST(AgeOfData, AnEpochYearThatIsNoDateCountsFromDayMinus32768) {
    float age = AgeOfData("5", "001.0000000", "01-01-1980");
    // 1 January 1980 is day 1, and 1 - (-32768) = 32769, which a single holds exactly.
    EXPECT_EQ(age, 32769.0f);
}

// 6 May is day 126 of 1993, and 126 - 130.5 = -4.5. A future epoch is not treated as an error.
TEST(AgeOfData, AnEpochAfterTodayIsNegative) {
    float age = AgeOfData("93", "130.5000000", "05-06-1993");
    EXPECT_EQ(FormatField(Tenths, age, Precision::Single), " -4.5");
}

// Each of these texts reads as 0, the unreadable and empty ones included, so the failure comes
// from the division and not from reading the field.
TEST(Failures, AZeroOrMissingMeanMotionDividesByZero) {
    for (const char* meanMotion : {"0", "0.00000000", "", "abc", ".", "-0"})
        EXPECT_EQ(FailureOf([&] { OrbitPeriod(meanMotion); }),
                  FailureKindText(FailureKind::DivisionByZero))
            << meanMotion;
}

// The negative period itself is returned without complaint. The failure comes one step later, when
// the axis raises it to a fractional power.
TEST(Failures, ANegativeMeanMotionFailsAtTheTwoThirdsPower) {
    float period = OrbitPeriod("-14.12345678");
    EXPECT_LT(period, 0);
    EXPECT_EQ(FailureOf([&] { SemiMajorAxis(period, EarthConstants.earthGM); }),
              FailureKindText(FailureKind::IllegalFunctionCall));
}

// The period is the reciprocal: 1E-39 gives 1E39, above the largest single of about 3.4E38, while
// 3E-39 gives 3.33E38 and still fits.
TEST(Failures, APeriodBeyondSinglePrecisionOverflows) {
    EXPECT_EQ(FailureOf([] { OrbitPeriod("1E-39"); }), FailureKindText(FailureKind::Overflow));
    EXPECT_EQ(FailureOf([] { OrbitPeriod("-1E-39"); }), FailureKindText(FailureKind::Overflow));
    // Just inside the range it does not.
    EXPECT_EQ(FailureOf([] { OrbitPeriod("3E-39"); }), "no failure");
}

TEST(Failures, AnEpochDayNumberBeyondSixteenBitsOverflows) {
    // 4750 + 99999 - 1 = 104748 is above 32767. The date below fails at the other end, with 4750 -
    // 99999 - 1 = -95250.
    EXPECT_EQ(FailureOf([] { EpochDayNumber("93", "99999.00000"); }),
              FailureKindText(FailureKind::Overflow));
    EXPECT_EQ(FailureOf([] { EpochDate("93", "-99999.0000"); }),
              FailureKindText(FailureKind::Overflow));
    // An epoch year that is no date and an epoch day below 1: -32768 + 0 - 1.
    EXPECT_EQ(FailureOf([] { EpochDate("5", "000.5000000"); }),
              FailureKindText(FailureKind::Overflow));
    // The largest day number still fits: 2056 begins on day 27760.
    EXPECT_EQ(EpochDayNumber("56", "5008.0000000"), 32767);
    EXPECT_EQ(FailureOf([] { EpochDayNumber("56", "5009.0000000"); }),
              FailureKindText(FailureKind::Overflow));
}

// The eccentricity itself still fits a double. Multiplied by the axis it reaches about 3.6E311,
// which does not.
TEST(Failures, HeightsBeyondDoublePrecisionOverflow) {
    EXPECT_EQ(FailureOf([] { PerigeeHeight(4000.0f, ".9E+308", EarthConstants.earthRadiusMiles); }),
              FailureKindText(FailureKind::Overflow));
}

TEST(CurrentBulletin, SpaceStationEpochAndAgeComeOutInTheRightCentury) {
    auto path = testing::SharedBulletinPath("celestrak-stations-2026-crlf.txt");
    // The bulletin is a shared file that may be absent, so its absence skips the test instead of
    // failing it.
    if (!path)
        GTEST_SKIP() << "shared bulletins not present";
    std::ifstream file(*path);
    std::string name, lineOne, lineTwo;
    // The name line is read only to get past it to the two element lines.
    std::getline(file, name);
    std::getline(file, lineOne);
    std::getline(file, lineTwo);
    // getline leaves the CR of a CR LF line end in the string. A line of nothing but blanks
    // becomes empty, because npos + 1 wraps round to 0.
    for (std::string* line : {&lineOne, &lineTwo})
        line->erase(line->find_last_not_of(" \r") + 1);
    ElementSet set;
    CutLineOne(lineOne, set);
    CutLineTwo(lineTwo, set);
    // An assertion, because the numbers that follow belong to this one epoch and would only
    // mislead if the file held another.
    ASSERT_EQ(set.EpochYear, "26");
    ASSERT_EQ(set.EpochDay, "150.5174822");
    EXPECT_EQ(EpochDate(set.EpochYear, set.EpochDay), "05-30-2026");
    // 1 June is day 152 of 2026, and 152 - 150.5174822 is about 1.48, shown as 1.5.
    float age = AgeOfData(set.EpochYear, set.EpochDay, "06-01-2026");
    EXPECT_EQ(FormatField(Tenths, age, Precision::Single), "  1.5");
    EXPECT_EQ(PeriodText(OrbitPeriod(set.MeanMotion)), " 92.93341 minutes");
    float axis = SemiMajorAxis(OrbitPeriod(set.MeanMotion), EarthConstants.earthGM);
    EXPECT_EQ(
        FormatField(Miles, PerigeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles),
                    Precision::Double),
        "    265. miles");
    EXPECT_EQ(
        FormatField(Miles, ApogeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles),
                    Precision::Double),
        "    271. miles");
}

}  // namespace
}  // namespace velmo
