/*
 * Checks how DetectBulletinFormat tells a bulletin's form from its opening text alone. Blanks,
 * line ends and a byte-order mark before the text do not count. A "<" means XML, a "[" or "{"
 * JSON, and CCSDS_OMM_VERS followed by "=" the keyword form. CSV is known by its header line, and
 * text that fits none of these is taken as two-line elements, so there is no result for unknown
 * input.
 */
#include "elements/bulletin_format.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

struct DetectionCase {
    // The first characters of a bulletin, which may stop in the middle of a record.
    const char* start;
    BulletinFormat format;
};

class DetectionTest : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DetectionTest, TellsTheFormFromTheFirstText) {
    EXPECT_EQ(DetectBulletinFormat(GetParam().start), GetParam().format)
        << "'" << GetParam().start << "'";
}

// CSV needs OBJECT_NAME and NORAD_CAT_ID as whole fields of the first line, in either order and
// quoted or not. In "A,OBJECT_NAME" within quotes the comma belongs to the field, so the name is
// missing. A doubled quote inside quotes is one quote character: the field "A""" ends at its last
// quote, and the two names follow as fields of their own. OBJECT_NAMES is no match, and
// CCSDS_OMM_VERS as a column does not make a CSV by itself. The keyword form needs its version
// line first, so one that follows MEAN_MOTION is not found.
INSTANTIATE_TEST_SUITE_P(
    Starts, DetectionTest,
    ::testing::Values(
        DetectionCase{"<?xml version=\"1.0\"?>\n<ndm>", BulletinFormat::OmmXml},
        DetectionCase{"\r\n  \t<omm>", BulletinFormat::OmmXml},
        DetectionCase{"\xEF\xBB\xBF<ndm>", BulletinFormat::OmmXml},
        DetectionCase{"[{\"OBJECT_NAME\":\"ISS\"}]", BulletinFormat::OmmJson},
        DetectionCase{"\n{\"OBJECT_NAME\":\"ISS\"}", BulletinFormat::OmmJson},
        DetectionCase{"CCSDS_OMM_VERS = 2.0\nCREATION_DATE = x", BulletinFormat::OmmKvn},
        DetectionCase{"  CCSDS_OMM_VERS = 3.0", BulletinFormat::OmmKvn},
        DetectionCase{"CCSDS_OMM_VERS                     =2.0\r\n", BulletinFormat::OmmKvn},
        DetectionCase{"CCSDS_OMM_VERS\t= 2.0", BulletinFormat::OmmKvn},
        // Space-Track's CSV names CCSDS_OMM_VERS first, as a column.
        DetectionCase{"CCSDS_OMM_VERS,COMMENT,CREATION_DATE,ORIGINATOR,OBJECT_NAME,OBJECT_ID,"
                      "CENTER_NAME,REF_FRAME,TIME_SYSTEM,MEAN_ELEMENT_THEORY,EPOCH,MEAN_MOTION,"
                      "ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,MEAN_ANOMALY,"
                      "EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO\r\n"
                      "\"2.0\",\"GENERATED VIA SPACE-TRACK.ORG API\"",
                      BulletinFormat::OmmCsv},
        DetectionCase{"\"CCSDS_OMM_VERS\",\"NORAD_CAT_ID\",\"OBJECT_NAME\"\n",
                      BulletinFormat::OmmCsv},
        DetectionCase{"CCSDS_OMM_VERS,COMMENT\n\"2.0\",\"x\"", BulletinFormat::TwoLine},
        DetectionCase{"CCSDS_OMM_VERSION = 2.0", BulletinFormat::TwoLine},
        // A comma inside quotes does not split a field.
        DetectionCase{"\"A,OBJECT_NAME\",NORAD_CAT_ID", BulletinFormat::TwoLine},
        DetectionCase{"\"A\"\"\",OBJECT_NAME,NORAD_CAT_ID", BulletinFormat::OmmCsv},
        DetectionCase{"OBJECT_NAME,OBJECT_ID,EPOCH,NORAD_CAT_ID\nISS,1998-067A",
                      BulletinFormat::OmmCsv},
        DetectionCase{"NORAD_CAT_ID,MEAN_MOTION,OBJECT_NAME\r\n", BulletinFormat::OmmCsv},
        DetectionCase{"\"OBJECT_NAME\", \"NORAD_CAT_ID\"", BulletinFormat::OmmCsv},
        DetectionCase{"\xEF\xBB\xBFOBJECT_NAME,NORAD_CAT_ID", BulletinFormat::OmmCsv},
        // Both names must stand as fields of the first line.
        DetectionCase{"OBJECT_NAME;NORAD_CAT_ID", BulletinFormat::TwoLine},
        DetectionCase{"OBJECT_NAME,EPOCH\nNORAD_CAT_ID", BulletinFormat::TwoLine},
        DetectionCase{"OBJECT_NAMES,NORAD_CAT_ID", BulletinFormat::TwoLine},
        DetectionCase{"ISS (ZARYA)\n1 25544U 98067A   08264.51782528", BulletinFormat::TwoLine},
        DetectionCase{"1 25544U 98067A   08264.51782528 -.00002182", BulletinFormat::TwoLine},
        DetectionCase{"AMSAT ORBITAL ELEMENTS\nOBJECT_NAME,NORAD_CAT_ID", BulletinFormat::TwoLine},
        DetectionCase{"MEAN_MOTION = 15.5\nCCSDS_OMM_VERS = 2.0", BulletinFormat::TwoLine},
        DetectionCase{"", BulletinFormat::TwoLine},
        DetectionCase{" \r\n", BulletinFormat::TwoLine}));

}  // namespace
}  // namespace velmo
