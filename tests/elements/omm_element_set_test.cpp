/*
 * Checks that an OMM record turns into the same ElementSet as the two-line form of the same orbit.
 * One sample record is the base: apart from the first test, each changes or clears fields in a
 * fresh copy, converts it and looks at the result. Two entry points are exercised.
 * ElementSetFromOmm answers with a bool, while ElementSetOrReason returns an empty optional on
 * success and otherwise a reason that PassOverReason puts into words. Where a whole set is
 * expected, it is cut from two-line text with CutLineOne and CutLineTwo.
 */
#include "elements/omm_element_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/omm_sources.h"

namespace velmo {
namespace {

// ORBCOMM FM06 as an XML record gives it, and its two-line form.
OmmRecord SampleRecord() {
    OmmRecord record;
    const std::pair<OmmField, const char*> values[] = {
        {OmmField::ObjectName, "ORBCOMM FM06"},
        {OmmField::ObjectId, "1997-084G"},
        {OmmField::Epoch, "2026-09-07T09:27:34.056288"},
        {OmmField::MeanMotion, "14.47731903"},
        {OmmField::Eccentricity, ".00013028"},
        {OmmField::Inclination, "45.0149"},
        {OmmField::RaOfAscNode, "16.9070"},
        {OmmField::ArgOfPericenter, "220.6878"},
        {OmmField::MeanAnomaly, "158.2118"},
        {OmmField::EphemerisType, "0"},
        {OmmField::NoradCatId, "25118"},
        {OmmField::RevAtEpoch, "50630"},
        {OmmField::Bstar, ".24715301E-3"},
        {OmmField::MeanMotionDot, ".776E-5"},
        {OmmField::MeanMotionDdot, "0"},
    };
    for (const auto& [field, text] : values)
        record[field] = text;
    return record;
}

// Both lines are cut into the same set. The name is assigned separately because neither line
// carries one. In line two the revolution number follows the mean motion without a blank:
// 14.47731903, then 50630, then the check digit 3.
ElementSet SampleTwoLineSet() {
    ElementSet set;
    CutLineOne("1 25118U 97084G   26250.39414417  .00000776  00000+0  24715-3 0  9994", set);
    CutLineTwo("2 25118  45.0149  16.9070 0001302 220.6878 158.2118 14.47731903506303", set);
    set.SatelliteName = "ORBCOMM FM06";
    return set;
}

TEST(ElementSetFromOmmTest, EqualsTheTwoLineFormOfTheSameSet) {
    ElementSet set;
    ASSERT_TRUE(ElementSetFromOmm(SampleRecord(), set));
    EXPECT_EQ(testing::SetDifferences(set, SampleTwoLineSet()), "");
}

// One text put into the sample record and the text expected from it. The target is a pointer to a
// member of ElementSet, so one test body can check whichever string a case is about. Field and
// target are given separately because they do not pair off one to one: ObjectId alone fills the
// launch year, number and piece.
struct ChangeCase {
    OmmField field;
    const char* text;
    std::string ElementSet::*target;
    const char* expected;
};

class FieldChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Texts too long for their column are cut, not rounded. 14:41:24.252864 is 0.61208626 of a day,
// and the expected day is 250.6120862, not 250.6120863. A name is cut to 24 characters before the
// blanks at its end go, so an X in the 25th place leaves just "ISS (ZARYA)".
TEST_P(FieldChangeTest, GivesTheFieldsTwoLineText) {
    OmmRecord record = SampleRecord();
    record[GetParam().field] = GetParam().text;
    ElementSet set;
    ASSERT_TRUE(ElementSetFromOmm(record, set)) << GetParam().text;
    EXPECT_EQ(set.*GetParam().target, GetParam().expected) << GetParam().text;
}

// Short numbers are filled up on the left, the catalog number with zeros and the revolution number
// with blanks. Long ones are treated differently: a catalog number keeps all its digits, but of a
// revolution number the last five remain, so 123456 gives 23456. An object id fits only as a
// four-digit year, a hyphen, a three-digit number and up to three letters. Otherwise the launch
// fields are blanks of their full width, and the record is still converted.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldChangeTest,
    ::testing::Values(
        ChangeCase{OmmField::NoradCatId, "5", &ElementSet::CatalogNumber, "00005"},
        ChangeCase{OmmField::NoradCatId, "99999", &ElementSet::CatalogNumber, "99999"},
        ChangeCase{OmmField::NoradCatId, "100256", &ElementSet::CatalogNumber, "100256"},
        ChangeCase{OmmField::NoradCatId, "1234567", &ElementSet::CatalogNumber, "1234567"},
        ChangeCase{OmmField::RevAtEpoch, "248", &ElementSet::RevolutionNumber, "  248"},
        ChangeCase{OmmField::RevAtEpoch, "123456", &ElementSet::RevolutionNumber, "23456"},
        ChangeCase{OmmField::RevAtEpoch, "0", &ElementSet::RevolutionNumber, "    0"},
        ChangeCase{OmmField::EphemerisType, "2", &ElementSet::EphemerisType, "2"},
        ChangeCase{OmmField::ObjectId, "1998-067A", &ElementSet::LaunchPiece, "A  "},
        ChangeCase{OmmField::ObjectId, "1998-067A", &ElementSet::LaunchYear, "98"},
        ChangeCase{OmmField::ObjectId, "1998-067A", &ElementSet::LaunchNumber, "067"},
        ChangeCase{OmmField::ObjectId, "2021-075AK", &ElementSet::LaunchPiece, "AK "},
        ChangeCase{OmmField::ObjectId, "2021-075ABC", &ElementSet::LaunchPiece, "ABC"},
        ChangeCase{OmmField::ObjectId, "UNKNOWN", &ElementSet::LaunchYear, "  "},
        ChangeCase{OmmField::ObjectId, "UNKNOWN", &ElementSet::LaunchNumber, "   "},
        ChangeCase{OmmField::ObjectId, "2021-075ABCD", &ElementSet::LaunchPiece, "   "},
        ChangeCase{OmmField::ObjectId, "2021-75A", &ElementSet::LaunchNumber, "   "},
        ChangeCase{OmmField::ObjectId, "", &ElementSet::LaunchPiece, "   "},
        ChangeCase{OmmField::ObjectName, "STARLINK-34713 [DTC] EXTRA", &ElementSet::SatelliteName,
                   "STARLINK-34713 [DTC] EXT"},
        ChangeCase{OmmField::ObjectName, "ISS (ZARYA)             X", &ElementSet::SatelliteName,
                   "ISS (ZARYA)"},
        ChangeCase{OmmField::ObjectName, "", &ElementSet::SatelliteName, ""},
        ChangeCase{OmmField::Epoch, "2026-09-07T14:41:24.252864", &ElementSet::EpochDay,
                   "250.6120862"},
        ChangeCase{OmmField::Epoch, "1999-12-31T00:00:00", &ElementSet::EpochYear, "99"},
        ChangeCase{OmmField::MeanMotionDot, "-.73E-6", &ElementSet::MeanMotionFirstDerivative,
                   "-.00000073"},
        ChangeCase{OmmField::MeanMotionDdot, ".39881E-3", &ElementSet::MeanMotionSecondDerivative,
                   " 39881-3"},
        ChangeCase{OmmField::Bstar, "0", &ElementSet::BstarTerm, " 00000+0"}));

// The name and the object id are not in this list: FieldChangeTest has cases where each is empty
// and the conversion succeeds.
TEST(ElementSetFromOmmTest, RefusesARecordMissingARequiredFieldNamingIt) {
    const std::pair<OmmField, const char*> required[] = {
        {OmmField::Epoch, "no EPOCH"},
        {OmmField::MeanMotion, "no MEAN_MOTION"},
        {OmmField::Eccentricity, "no ECCENTRICITY"},
        {OmmField::Inclination, "no INCLINATION"},
        {OmmField::RaOfAscNode, "no RA_OF_ASC_NODE"},
        {OmmField::ArgOfPericenter, "no ARG_OF_PERICENTER"},
        {OmmField::MeanAnomaly, "no MEAN_ANOMALY"},
        {OmmField::NoradCatId, "no NORAD_CAT_ID"},
        {OmmField::Bstar, "no BSTAR"},
        {OmmField::MeanMotionDot, "no MEAN_MOTION_DOT"},
        {OmmField::MeanMotionDdot, "no MEAN_MOTION_DDOT"},
    };
    for (const auto& [field, reason] : required) {
        OmmRecord record = SampleRecord();
        // An empty text counts as a missing field. The record is new in each round, so just this
        // one field is absent.
        record[field].clear();
        ElementSet set;
        EXPECT_FALSE(ElementSetFromOmm(record, set)) << reason;
        // The bool above does not say why, so the same record goes through the other entry point
        // to get the reason.
        std::optional<OmmPassOver> why = ElementSetOrReason(TextsOf(record), set);
        ASSERT_TRUE(why) << reason;
        EXPECT_EQ(PassOverReason(*why), reason);
    }
}

// The record has three faults of different kinds: a missing field, a text that is no number and a
// number too large for a double. The inclination is changed last and still named, so a fixed order
// of fields decides, not the order of the changes.
TEST(ElementSetFromOmmTest, NamesTheFirstFaultInTheReportsOrder) {
    OmmRecord record = SampleRecord();
    record[OmmField::Bstar].clear();
    record[OmmField::MeanMotionDdot] = "x";
    record[OmmField::Inclination] = "1e400";
    ElementSet set;
    std::optional<OmmPassOver> why = ElementSetOrReason(TextsOf(record), set);
    ASSERT_TRUE(why);
    EXPECT_EQ(PassOverReason(*why), "INCLINATION out of range");
}

// The OMM standard makes EPHEMERIS_TYPE, CLASSIFICATION_TYPE and REV_AT_EPOCH optional:
// without them the set is the two-line set with ephemeris type 0 and revolution 0.
TEST(ElementSetFromOmmTest, OptionalFieldsLeftOutTakeTheStandardsDefaults) {
    OmmRecord record = SampleRecord();
    record[OmmField::EphemerisType].clear();
    record[OmmField::RevAtEpoch].clear();
    ElementSet set;
    // An empty optional means the set was made, so success is the false case here.
    ASSERT_FALSE(ElementSetOrReason(TextsOf(record), set));
    ElementSet expected;
    CutLineOne("1 25118U 97084G   26250.39414417  .00000776  00000+0  24715-3 0  9994", expected);
    // The five characters after 14.47731903 are the revolution number, four blanks and a 0, which
    // is what the cleared field must turn into.
    CutLineTwo("2 25118  45.0149  16.9070 0001302 220.6878 158.2118 14.47731903    04", expected);
    expected.SatelliteName = "ORBCOMM FM06";
    EXPECT_EQ(testing::SetDifferences(set, expected), "");
}

TEST(ElementSetFromOmmTest, RefusesValuesOutsideTheirFieldsForm) {
    // "Out of range" also covers numbers that the two-line column cannot hold. 25544.5 and 1.5 are
    // not whole, type 12 needs two digits, and .1E+10 has an exponent of 10 where there is room
    // for one digit. "Not a number" includes a number with text after it, such as 15.5 rev/day.
    // The epoch must be a calendar date: 30 February fails, and so does 26250.5, the two-line way
    // of writing it.
    const std::tuple<OmmField, const char*, const char*> changes[] = {
        {OmmField::MeanMotion, "fast", "MEAN_MOTION not a number"},
        {OmmField::MeanMotion, "15.5 rev/day", "MEAN_MOTION not a number"},
        {OmmField::Eccentricity, "1.2", "ECCENTRICITY out of range"},
        {OmmField::Inclination, "1234.5", "INCLINATION out of range"},
        {OmmField::NoradCatId, "25544.5", "NORAD_CAT_ID out of range"},
        {OmmField::NoradCatId, "-1", "NORAD_CAT_ID out of range"},
        {OmmField::NoradCatId, "123456789012345678901234567890", "NORAD_CAT_ID out of range"},
        {OmmField::EphemerisType, "12", "EPHEMERIS_TYPE out of range"},
        {OmmField::RevAtEpoch, "1.5", "REV_AT_EPOCH out of range"},
        {OmmField::Bstar, ".1E+10", "BSTAR out of range"},
        {OmmField::Bstar, "1e400", "BSTAR out of range"},
        {OmmField::MeanMotionDot, "1.2", "MEAN_MOTION_DOT out of range"},
        {OmmField::Epoch, "2026-02-30T00:00:00", "EPOCH not a date"},
        {OmmField::Epoch, "26250.5", "EPOCH not a date"},
    };
    for (const auto& [field, text, reason] : changes) {
        // Starting again from the sample keeps a bad value of an earlier round from being the one
        // reported.
        OmmRecord record = SampleRecord();
        record[field] = text;
        ElementSet set;
        EXPECT_FALSE(ElementSetFromOmm(record, set)) << text;
        std::optional<OmmPassOver> why = ElementSetOrReason(TextsOf(record), set);
        ASSERT_TRUE(why) << text;
        EXPECT_EQ(PassOverReason(*why), reason) << text;
    }
}

}  // namespace
}  // namespace velmo
