/*
 * Turns a sample set into a SetRecord and checks its values field by field, then tries the readers
 * that make numbers and designators out of fixed-width text. A record is indexed in step with
 * RecordFieldNames, so names and values must keep the same order. A value that cannot be read or
 * computed is an empty RecordValue in a record and nullopt from a reader, which keeps it apart
 * from a real zero.
 */
#include "app/set_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "elements/bulletin_sets.h"
#include "elements/set_finder.h"
#include "support/cut_set.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

using testing::Cut;

// Gives a fresh copy on every call, so a test can damage its lines without touching another's.
FoundSet SampleLines() {
    FoundSet found;
    found.name = "SAMPLESAT";
    found.lineOne = std::string(testing::SampleLineOne);
    found.lineTwo = std::string(testing::SampleLineTwo);
    return found;
}

// Finds a value by its position in RecordFieldNames. An unknown name must add a failure of its
// own: the empty value returned for it would otherwise pass for a field that is rightly none.
RecordValue Field(const SetRecord& record, std::string_view name) {
    for (size_t i = 0; i < RecordFieldNames.size(); ++i)
        if (RecordFieldNames[i] == name)
            return record[i];
    ADD_FAILURE() << "no field " << name;
    return {};
}

TEST(SetRecordTest, TheSampleSetHoldsItsFieldsAndTheNumbersOfItsReport) {
    const FoundSet lines = SampleLines();
    // The epoch field is worked out from year 93 and day 123.456789: day 123 of 1993 is May 3, and
    // 0.456789 of 86400 seconds is 39466.5696 seconds, or 10:57:46.5696.
    const SetRecord record = MakeSetRecord(Cut(lines), &lines, "05-06-1993");
    // Its report: epoch day 123.4567890, perigee 532. and apogee 543. miles, age of
    // data 2.5 days as of 05-06-1993, period 101.958 minutes.
    const std::vector<std::pair<std::string_view, RecordValue>> expected = {
        {"name", std::string("SAMPLESAT")},
        {"catalog_number", 15427LL},
        {"classification", std::string("U")},
        {"international_designator", std::string("1984-123A")},
        {"epoch_year", 93LL},
        {"epoch_day", 123.456789},
        {"inclination", 98.9123},
        {"ra_of_node", 123.4567},
        {"eccentricity", 0.0012345},
        {"argument_of_perigee", 123.4567},
        {"mean_anomaly", 236.789},
        {"mean_motion", 14.12345678},
        {"mean_motion_dot", 0.00000123},
        {"mean_motion_ddot", 0.0},
        {"bstar", 0.00012345},
        {"revolution_number", 12345LL},
        {"ephemeris_type", 0LL},
        // The report's epoch day leaves out the bulletin's last digit.
        {"epoch", std::string("1993-05-03T10:57:46.569600Z")},
        {"age_days", 2.5},
        {"period_minutes", 101.958},
        {"perigee_miles", 532.0},
        {"apogee_miles", 543.0},
        {"perigee_km", 856.0},
        {"apogee_km", 873.0},
        {"checksum_ok", true},
    };
    // Stops the test on a difference in length, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(expected.size(), RecordFieldNames.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(RecordFieldNames[i], expected[i].first);
        // Values are equal only if their types are too: the integer 93 would not match the number
        // 93.0.
        EXPECT_EQ(record[i], expected[i].second) << expected[i].first;
    }
}

TEST(SetRecordTest, ASetOfAnOmmRecordHasNoCheckAndNoClassification) {
    const FoundSet lines = SampleLines();
    // The same set with null lines loses the classification as well as the check, so both come
    // from the raw lines and not from the ElementSet.
    const SetRecord record = MakeSetRecord(Cut(lines), nullptr, "05-06-1993");
    EXPECT_EQ(Field(record, "checksum_ok"), RecordValue{});
    EXPECT_EQ(Field(record, "classification"), RecordValue{});
    EXPECT_EQ(Field(record, "catalog_number"), RecordValue{15427LL});
}

TEST(SetRecordTest, ABadCheckDigitOnEitherLineMakesTheChecksumFalse) {
    // A pointer to member lets one loop damage line one first and line two after it.
    for (std::string FoundSet::*line : {&FoundSet::lineOne, &FoundSet::lineTwo}) {
        // Fresh lines on each turn keep the other line sound, so one bad digit alone has to make
        // the result false. The sound digits are 8 and 5, so '0' is wrong on both.
        FoundSet lines = SampleLines();
        (lines.*line)[68] = '0';
        EXPECT_EQ(Field(MakeSetRecord(Cut(lines), &lines, "05-06-1993"), "checksum_ok"),
                  RecordValue{false});
    }
}

TEST(SetRecordTest, ValuesThatCannotBeComputedOrReadAreNone) {
    const FoundSet lines = SampleLines();
    // The set is changed after it was cut, and the raw lines stay as they were, so the values
    // checked below must come from the set.
    ElementSet set = Cut(lines);
    set.MeanMotion = "0.00000000";  // a period of 1/0
    // An unreadable year takes the epoch with it, since the date needs both year and day.
    set.EpochYear = "9X";
    set.Inclination = "98.9X23";
    set.CatalogNumber = "     ";
    // Blank launch year: the designator is none although number and piece are still there.
    set.LaunchYear = "  ";
    const SetRecord record = MakeSetRecord(set, &lines, "05-06-1993");
    for (std::string_view name :
         {"epoch_year", "epoch", "period_minutes", "perigee_miles", "apogee_miles", "perigee_km",
          "apogee_km", "inclination", "catalog_number", "international_designator"})
        EXPECT_EQ(Field(record, name), RecordValue{}) << name;
    // Zero is a readable mean motion and stays 0.0; only the values derived from it are none.
    EXPECT_EQ(Field(record, "mean_motion"), RecordValue{0.0});
    // The age is the one the report shows, worked out from the year as it stands.
    EXPECT_TRUE(std::holds_alternative<double>(Field(record, "age_days")));
}

TEST(SetRecordTest, AnAlphaFiveCatalogNumberIsItsValue) {
    const FoundSet lines = SampleLines();
    ElementSet set = Cut(lines);
    // The letter stands for the leading digits, A being 10: 10 x 10000 + 1 = 100001.
    set.CatalogNumber = "A0001";
    EXPECT_EQ(Field(MakeSetRecord(set, &lines, "05-06-1993"), "catalog_number"),
              RecordValue{100001LL});
}

// A text and the number it should read as; nullopt marks a text that must be refused as a whole,
// not read up to its first bad character.
struct NumberCase {
    std::string text;
    std::optional<double> value;
};

class DecimalFieldValueTest : public ::testing::TestWithParam<NumberCase> {};
// The comparison is exact, so a reader has to give the same double as the compiler does for the
// literal.
TEST_P(DecimalFieldValueTest, ReadsFixedDecimalsOnly) {
    EXPECT_EQ(DecimalFieldValue(GetParam().text), GetParam().value) << GetParam().text;
}
// Leading blanks, either sign and a missing digit on one side of the point are accepted. A text
// without a digit, an exponent, a second point or a blank after the sign or between digits is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalFieldValueTest,
    ::testing::Values(NumberCase{" 51.6400", 51.64}, NumberCase{"-.00002182", -0.00002182},
                      NumberCase{" .00011776", 0.00011776}, NumberCase{".0004567", 0.0004567},
                      NumberCase{"+1.5", 1.5}, NumberCase{"350", 350.0}, NumberCase{"265.", 265.0},
                      NumberCase{"15.49496548", 15.49496548}, NumberCase{"", std::nullopt},
                      NumberCase{".", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{"1e5", std::nullopt}, NumberCase{"1.2.3", std::nullopt},
                      NumberCase{"5 1", std::nullopt}, NumberCase{"- 5", std::nullopt},
                      NumberCase{"inf", std::nullopt}, NumberCase{"0x10", std::nullopt}));

class AssumedDecimalValueTest : public ::testing::TestWithParam<NumberCase> {};
// The digits stand after an unwritten point: " 21767-3" is 0.21767 x 10^-3 = 0.00021767, and
// "+12345+1" is 0.12345 x 10 = 1.2345.
TEST_P(AssumedDecimalValueTest, ReadsTheMantissaAfterAnAssumedPointTimesItsPowerOfTen) {
    EXPECT_EQ(AssumedDecimalValue(GetParam().text), GetParam().value) << GetParam().text;
}
// The exponent may have two digits, and a blank can stand for its plus sign, as in "12345 0". A
// missing exponent, missing mantissa digits, a written point or a letter gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Texts, AssumedDecimalValueTest,
    ::testing::Values(NumberCase{" 21767-3", 0.00021767}, NumberCase{"-11606-4", -0.000011606},
                      NumberCase{"00000+0", 0.0}, NumberCase{" 00000-0", 0.0},
                      NumberCase{"+12345+1", 1.2345}, NumberCase{"12345-12", 0.12345e-12},
                      NumberCase{"12345 0", 0.12345}, NumberCase{"", std::nullopt},
                      NumberCase{"12345", std::nullopt}, NumberCase{"12.45-3", std::nullopt},
                      NumberCase{"12345-", std::nullopt}, NumberCase{"-3", std::nullopt},
                      NumberCase{"1A345-3", std::nullopt}));

class ShownNumberValueTest : public ::testing::TestWithParam<NumberCase> {};
// Report texts are looser than bulletin fields: blanks around the number, a leading percent sign,
// commas between thousands and an exponent after D or E are all read, so "%1.2D+08" is 1.2e8.
TEST_P(ShownNumberValueTest, ReadsTheNumberOfAReportText) {
    EXPECT_EQ(ShownNumberValue(GetParam().text), GetParam().value) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownNumberValueTest,
    ::testing::Values(NumberCase{"   265.", 265.0}, NumberCase{"22,236.", 22236.0},
                      NumberCase{"%36650.4", 36650.4}, NumberCase{" 92.89583 ", 92.89583},
                      NumberCase{"-1.5 ", -1.5}, NumberCase{"%1.2D+08", 1.2e8},
                      NumberCase{" 1.234568E+07 ", 1.234568e7}, NumberCase{"", std::nullopt},
                      NumberCase{"  ", std::nullopt}, NumberCase{"miles", std::nullopt}));

// The three launch fields at the width a set holds them, blanks included, and the joined text or
// nullopt.
struct DesignatorCase {
    const char* year;
    const char* number;
    const char* piece;
    std::optional<std::string> designator;
};
class InternationalDesignatorTest : public ::testing::TestWithParam<DesignatorCase> {};
// Years from 57 belong to the 1900s and those up to 56 to the 2000s: "57" gives 1957, "56" gives
// 2056. Blanks after the piece are dropped.
TEST_P(InternationalDesignatorTest, JoinsTheFullYearTheLaunchNumberAndThePiece) {
    ElementSet set;
    set.LaunchYear = GetParam().year;
    set.LaunchNumber = GetParam().number;
    set.LaunchPiece = GetParam().piece;
    EXPECT_EQ(InternationalDesignator(set), GetParam().designator);
}
// The number needs three digits, so "67 " is refused, and a blank or lower-case piece is refused
// too. One bad part makes the whole designator none.
INSTANTIATE_TEST_SUITE_P(Fields, InternationalDesignatorTest,
                         ::testing::Values(DesignatorCase{"98", "067", "A  ", "1998-067A"},
                                           DesignatorCase{"21", "035", "XY ", "2021-035XY"},
                                           DesignatorCase{"57", "001", "B", "1957-001B"},
                                           DesignatorCase{"56", "999", "ZZZ", "2056-999ZZZ"},
                                           DesignatorCase{"  ", "   ", "   ", std::nullopt},
                                           DesignatorCase{"98", "067", "   ", std::nullopt},
                                           DesignatorCase{"98", "67 ", "A  ", std::nullopt},
                                           DesignatorCase{"9X", "067", "A  ", std::nullopt},
                                           DesignatorCase{"98", "067", "a  ", std::nullopt}));

}  // namespace
}  // namespace velmo
