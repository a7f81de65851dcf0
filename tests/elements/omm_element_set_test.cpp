#include "elements/omm_element_set.h"

#include <gtest/gtest.h>

#include <string>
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

struct ChangeCase {
    OmmField field;
    const char* text;
    std::string ElementSet::*target;
    const char* expected;
};

class FieldChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FieldChangeTest, GivesTheFieldsTwoLineText) {
    OmmRecord record = SampleRecord();
    record[GetParam().field] = GetParam().text;
    ElementSet set;
    ASSERT_TRUE(ElementSetFromOmm(record, set)) << GetParam().text;
    EXPECT_EQ(set.*GetParam().target, GetParam().expected) << GetParam().text;
}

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

TEST(ElementSetFromOmmTest, RefusesARecordMissingARequiredField) {
    for (OmmField field :
         {OmmField::Epoch, OmmField::MeanMotion, OmmField::Eccentricity, OmmField::Inclination,
          OmmField::RaOfAscNode, OmmField::ArgOfPericenter, OmmField::MeanAnomaly,
          OmmField::EphemerisType, OmmField::NoradCatId, OmmField::RevAtEpoch, OmmField::Bstar,
          OmmField::MeanMotionDot, OmmField::MeanMotionDdot}) {
        OmmRecord record = SampleRecord();
        record[field].clear();
        ElementSet set;
        EXPECT_FALSE(ElementSetFromOmm(record, set)) << static_cast<int>(field);
    }
}

TEST(ElementSetFromOmmTest, RefusesValuesOutsideTheirFieldsForm) {
    const std::pair<OmmField, const char*> changes[] = {
        {OmmField::MeanMotion, "fast"},
        {OmmField::MeanMotion, "15.5 rev/day"},
        {OmmField::Eccentricity, "1.2"},
        {OmmField::Inclination, "1234.5"},
        {OmmField::NoradCatId, "25544.5"},
        {OmmField::NoradCatId, "-1"},
        {OmmField::EphemerisType, "12"},
        {OmmField::RevAtEpoch, "1.5"},
        {OmmField::Bstar, ".1E+10"},
        {OmmField::MeanMotionDot, "1.2"},
        {OmmField::Epoch, "2026-02-30T00:00:00"},
        {OmmField::Epoch, "26250.5"},
    };
    for (const auto& [field, text] : changes) {
        OmmRecord record = SampleRecord();
        record[field] = text;
        ElementSet set;
        EXPECT_FALSE(ElementSetFromOmm(record, set)) << text;
    }
}

}  // namespace
}  // namespace velmo
