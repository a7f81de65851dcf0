/*
 * Checks how the two lines of an element set are cut by column into the text fields of an
 * ElementSet. CutLineOne and CutLineTwo each fill their own part of the same set, and CutField is
 * the bounded cut tested by itself. The fields stay text, with blanks kept, and short or odd lines
 * give short, empty or meaningless fields instead of errors. The sample lines are positional, so
 * inserting or removing one character shifts the fields behind it.
 */
#include "elements/element_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

constexpr const char* SampleLineOne =
    "1 15427U 84123A   93123.45678901  .00000123  00000-0  12345-3 0  1238";
constexpr const char* SampleLineTwo =
    "2 15427  98.9123 123.4567 0012345 123.4567 236.7890 14.12345678123455";

struct FieldCase {
    std::string ElementSet::*field;
    const char* name;
    const char* text;
};

class SampleSetTest : public ::testing::TestWithParam<FieldCase> {};

// Two fields differ from what the line shows. The epoch day fills columns 21 to 32, but only
// eleven characters are kept, so 123.45678901 loses its last digit. The eccentricity 0012345 has
// no point in the line and gets one put in front.
TEST_P(SampleSetTest, CutsEachFieldFromItsColumns) {
    ElementSet set;
    CutLineOne(SampleLineOne, set);
    CutLineTwo(SampleLineTwo, set);
    EXPECT_EQ(set.*GetParam().field, GetParam().text) << GetParam().name;
}

// Builds the member pointer and the printed name from one token, so a failure message cannot name
// a different field than the one compared.
#define FIELD(name, text)              \
    FieldCase {                        \
        &ElementSet::name, #name, text \
    }

INSTANTIATE_TEST_SUITE_P(
    Fields, SampleSetTest,
    ::testing::Values(FIELD(CatalogNumber, "15427"), FIELD(LaunchYear, "84"),
                      FIELD(LaunchNumber, "123"), FIELD(LaunchPiece, "A  "), FIELD(EpochYear, "93"),
                      FIELD(EpochDay, "123.4567890"),
                      FIELD(MeanMotionFirstDerivative, " .00000123"),
                      FIELD(MeanMotionSecondDerivative, " 00000-0"), FIELD(BstarTerm, " 12345-3"),
                      FIELD(EphemerisType, "0"), FIELD(Inclination, " 98.9123"),
                      FIELD(RightAscension, "123.4567"), FIELD(Eccentricity, ".0012345"),
                      FIELD(ArgumentOfPerigee, "123.4567"), FIELD(MeanAnomaly, "236.7890"),
                      FIELD(MeanMotion, "14.12345678"), FIELD(RevolutionNumber, "12345")));

#undef FIELD

struct CutCase {
    const char* text;
    size_t start;
    size_t length;
    const char* cut;
};

class CutFieldTest : public ::testing::TestWithParam<CutCase> {};

// The start is a 1-based column: start 2 and length 3 take "bcd" from "abcdef". A cut running past
// the end is shortened, and one starting past the end, at 7 or at 40, is empty.
TEST_P(CutFieldTest, NeverFailsAndNeverPads) {
    const CutCase& c = GetParam();
    EXPECT_EQ(CutField(c.text, c.start, c.length), c.cut) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutFieldTest,
                         ::testing::Values(CutCase{"abcdef", 2, 3, "bcd"},
                                           CutCase{"abcdef", 5, 3, "ef"},
                                           CutCase{"abcdef", 6, 3, "f"},
                                           CutCase{"abcdef", 7, 3, ""}, CutCase{"", 1, 5, ""},
                                           CutCase{"abcdef", 40, 3, ""},
                                           CutCase{"abcdef", 1, 6, "abcdef"}));

// Sixty characters end inside the drag term of columns 54 to 61, which loses its exponent digit;
// the ephemeris type at column 63 is gone entirely.
TEST(CutLineOne, ShortLineGivesShortenedAndEmptyFields) {
    ElementSet set;
    CutLineOne(std::string(SampleLineOne).substr(0, 60), set);
    EXPECT_EQ(set.BstarTerm, " 12345-");
    EXPECT_EQ(set.EphemerisType, "");
    EXPECT_EQ(set.EpochDay, "123.4567890");
}

TEST(CutLineTwo, LineEndingAtColumn63LeavesTheRevolutionNumberEmpty) {
    ElementSet set;
    CutLineTwo(std::string(SampleLineTwo).substr(0, 63), set);
    EXPECT_EQ(set.MeanMotion, "14.12345678");
    EXPECT_EQ(set.RevolutionNumber, "");
}

// The line ends at column 25, before the eccentricity starts at 27. The point is added even to an
// empty cut, so "." is the mark of a missing eccentricity.
TEST(CutLineTwo, EmptyEccentricityCutLeavesThePointAlone) {
    ElementSet set;
    CutLineTwo("2 15427  98.9123 123.4567", set);
    EXPECT_EQ(set.RightAscension, "123.4567");
    EXPECT_EQ(set.Eccentricity, ".");
    EXPECT_EQ(set.MeanMotion, "");
}

TEST(CutLines, OverwriteEveryFieldOfTheEarlierSetButTheName) {
    ElementSet set;
    set.SatelliteName = "SAMPLESAT";
    CutLineOne(SampleLineOne, set);
    CutLineTwo(SampleLineTwo, set);
    CutLineOne("1", set);
    CutLineTwo("", set);
    EXPECT_EQ(set.SatelliteName, "SAMPLESAT");
    // Eccentricity is left out of this list because it falls back to "." and not to an empty text.
    for (const std::string* field :
         {&set.CatalogNumber, &set.LaunchYear, &set.LaunchNumber, &set.LaunchPiece, &set.EpochYear,
          &set.EpochDay, &set.MeanMotionFirstDerivative, &set.MeanMotionSecondDerivative,
          &set.BstarTerm, &set.EphemerisType, &set.Inclination, &set.RightAscension,
          &set.ArgumentOfPerigee, &set.MeanAnomaly, &set.MeanMotion, &set.RevolutionNumber})
        EXPECT_EQ(*field, "");
    EXPECT_EQ(set.Eccentricity, ".");
}

TEST(CutLines, TakeWhateverStandsInTheColumns) {
    ElementSet set;
    // No line number, check digit or digit test is looked at.
    CutLineOne("X ABCDEFGHIJKLMNOPQRSTUVWXYZ", set);
    EXPECT_EQ(set.CatalogNumber, "ABCDE");
    EXPECT_EQ(set.LaunchYear, "HI");
    EXPECT_EQ(set.LaunchNumber, "JKL");
    EXPECT_EQ(set.LaunchPiece, "MNO");
    EXPECT_EQ(set.EpochYear, "QR");
    EXPECT_EQ(set.EpochDay, "STUVWXYZ");
}

}  // namespace
}  // namespace velmo
