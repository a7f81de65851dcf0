/*
 * Runs small hand-made bulletins in CSV, JSON, XML and KVN through OmmReader and compares what
 * comes out with element sets cut from two-line elements. A fixture's text goes through TextBytes,
 * which hands it out in pieces of a chosen size, into a reader that AllSets or the test itself
 * drains, and SetDifferences then names what differs. The same two good sets, ISS first and the
 * six-digit one second, are expected throughout, so a change to IssSet or SixDigitSet must be
 * matched in every fixture. The later tests cover malformed input, faults that come after good
 * records, and the count of records passed over.
 */
#include "elements/omm_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::AllSets;
using testing::SetDifferences;
using testing::TextBytes;

// The two good sets every fixture below holds, among records that give none.
ElementSet IssSet() {
    // The expected values are column texts, so the reader has to turn OMM values into the same
    // form. The epoch 2025-05-07T12:15:46.608768 is day 127 of the year, and 44146.608768 s /
    // 86400 gives .51095612, hence 25127.51095612. In the same way .14445E-3 must match the column
    // 14445-3.
    ElementSet set;
    CutLineOne("1 25544U 98067A   25127.51095612  .00007625  00000+0  14445-3 0  9990", set);
    CutLineTwo("2 25544  51.6346 148.5519 0002315  86.8352 273.2901 15.49392895502480", set);
    // The two lines carry no name, so it is set by hand.
    set.SatelliteName = "ISS (ZARYA)";
    return set;
}

// Catalog number 100123 has no two-line form; its texts are the columns' texts.
ElementSet SixDigitSet() {
    // This set also checks rounding to the width of the columns. The fixtures' -.15965309E+0 must
    // become -15965+0, and 06:46:16.123456 is .2821310585 of a day, which must become .28213106.
    ElementSet set;
    CutLineOne("1 00000U 26190B   26193.28213106 -.02476897  12345-5 -15965+0 0  9990", set);
    CutLineTwo("2 00000  97.2845 258.7525 0002534 106.3407 315.4943 15.21190410  5780", set);
    // Replaces the 00000 that stands in both lines, so it has to come after both cuts.
    set.CatalogNumber = "100123";
    set.SatelliteName = "STARLINK-100123, TEST";
    return set;
}

// Built on the first call and shared after that. The order is the order of the records in the
// fixtures; a test that needs a shorter list takes a copy.
const std::vector<ElementSet>& ExpectedSets() {
    static const std::vector<ElementSet> sets = {IssSet(), SixDigitSet()};
    return sets;
}

// The CSV rows: a header in its own order, a quoted name with a comma and a doubled
// quote-free text, a blank row, a record without MEAN_MOTION, one whose eccentricity
// is no number, a row with too few fields, CR LF line ends.
constexpr const char* CsvFixture =
    "OBJECT_ID,OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
    "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
    "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n"
    "1998-067A,ISS (ZARYA),2025-05-07T12:15:46.608768,15.49392895,.0002315,51.6346,148.5519,"
    "86.8352,273.2901,0,U,25544,999,50248,.14445E-3,.7625E-4,0\r\n"
    "\r\n"
    "1998-067B,NO MOTION,2025-05-07T12:15:46.608768,,.0002315,51.6346,148.5519,"
    "86.8352,273.2901,0,U,25545,999,50248,.14445E-3,.7625E-4,0\r\n"
    "1998-067C,\"BAD \"\"ECC\"\"\",2025-05-07T12:15:46.608768,15.49392895,n/a,51.6346,148.5519,"
    "86.8352,273.2901,0,U,25546,999,50248,.14445E-3,.7625E-4,0\r\n"
    "1998-067D,SHORT ROW,2025-05-07T12:15:46.608768\r\n"
    "2026-190B,\"STARLINK-100123, TEST\",2026-07-12T06:46:16.123456,15.2119041,.0002534,"
    "97.2845,258.7525,106.3407,315.4943,0,U,100123,999,578,-.15965309E+0,-.2476897E-1,"
    ".12345E-5";

// Besides the two good records, the array holds a nested MEAN_MOTION that must not replace the
// outer one, an element that is no object, a null and a `true` where numbers belong. The last
// record gives MEAN_MOTION as a string, which must read like a number.
constexpr const char* JsonFixture = R"omm([
 {"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A","EPOCH":"2025-05-07T12:15:46.608768",
  "MEAN_MOTION":15.49392895,"ECCENTRICITY":2.315e-4,"INCLINATION":51.6346,
  "RA_OF_ASC_NODE":148.5519,"ARG_OF_PERICENTER":86.8352,"MEAN_ANOMALY":273.2901,
  "EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":25544,"ELEMENT_SET_NO":999,
  "REV_AT_EPOCH":50248,"BSTAR":0.00014445,"MEAN_MOTION_DOT":7.625e-5,"MEAN_MOTION_DDOT":0,
  "EXTRA":{"nested":[1,2,{"MEAN_MOTION":"x"}]}},
 "not a record",
 {"OBJECT_NAME":"NULL MOTION","OBJECT_ID":"1998-067B","EPOCH":"2025-05-07T12:15:46.608768",
  "MEAN_MOTION":null,"ECCENTRICITY":0.0002315,"INCLINATION":51.6346,
  "RA_OF_ASC_NODE":148.5519,"ARG_OF_PERICENTER":86.8352,"MEAN_ANOMALY":273.2901,
  "EPHEMERIS_TYPE":0,"NORAD_CAT_ID":25545,"REV_AT_EPOCH":50248,"BSTAR":0.00014445,
  "MEAN_MOTION_DOT":7.625e-5,"MEAN_MOTION_DDOT":0},
 {"OBJECT_NAME":"TRUE ECC","OBJECT_ID":"1998-067C","EPOCH":"2025-05-07T12:15:46.608768",
  "MEAN_MOTION":15.49392895,"ECCENTRICITY":true,"INCLINATION":51.6346,
  "RA_OF_ASC_NODE":148.5519,"ARG_OF_PERICENTER":86.8352,"MEAN_ANOMALY":273.2901,
  "EPHEMERIS_TYPE":0,"NORAD_CAT_ID":25546,"REV_AT_EPOCH":50248,"BSTAR":0.00014445,
  "MEAN_MOTION_DOT":7.625e-5,"MEAN_MOTION_DDOT":0},
 {"OBJECT_NAME":"STARLINK-100123, TEST","OBJECT_ID":"2026-190B",
  "EPOCH":"2026-07-12T06:46:16.123456","MEAN_MOTION":"15.2119041","ECCENTRICITY":0.0002534,
  "INCLINATION":97.2845,"RA_OF_ASC_NODE":258.7525,"ARG_OF_PERICENTER":106.3407,
  "MEAN_ANOMALY":315.4943,"EPHEMERIS_TYPE":0,"NORAD_CAT_ID":100123,"REV_AT_EPOCH":578,
  "BSTAR":-0.15965309,"MEAN_MOTION_DOT":-0.02476897,"MEAN_MOTION_DDOT":1.2345E-6}
]
)omm";

// An <ndm> of <omm> records, then bare <segment> records, fields in namespaced and
// entity forms among others.
constexpr const char* XmlFixture = R"omm(<?xml version="1.0" encoding="UTF-8"?>
<ndm xmlns:o="urn:omm">
<omm id="CCSDS_OMM_VERS" version="2.0">
<header><CREATION_DATE/><ORIGINATOR/></header><body><segment><metadata>
 <OBJECT_NAME>ISS (ZARYA)</OBJECT_NAME><OBJECT_ID>1998-067A</OBJECT_ID>
 <CENTER_NAME>EARTH</CENTER_NAME></metadata><data><meanElements>
 <EPOCH>2025-05-07T12:15:46.608768</EPOCH><MEAN_MOTION>15.49392895</MEAN_MOTION>
 <ECCENTRICITY>.0002315</ECCENTRICITY><INCLINATION>51.6346</INCLINATION>
 <RA_OF_ASC_NODE>148.5519</RA_OF_ASC_NODE><ARG_OF_PERICENTER>86.8352</ARG_OF_PERICENTER>
 <o:MEAN_ANOMALY>273.2901</o:MEAN_ANOMALY></meanElements><tleParameters>
 <EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE>
 <NORAD_CAT_ID>25544</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO>
 <REV_AT_EPOCH>50248</REV_AT_EPOCH><BSTAR>.14445E-3</BSTAR>
 <MEAN_MOTION_DOT>.7625E-4</MEAN_MOTION_DOT><MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>
</tleParameters></data></segment></body></omm>
<omm><body><segment><metadata><OBJECT_NAME>EMPTY MOTION</OBJECT_NAME></metadata><data>
 <EPOCH>2025-05-07T12:15:46.608768</EPOCH><MEAN_MOTION/><ECCENTRICITY>.0002315</ECCENTRICITY>
 <INCLINATION>51.6346</INCLINATION><RA_OF_ASC_NODE>148.5519</RA_OF_ASC_NODE>
 <ARG_OF_PERICENTER>86.8352</ARG_OF_PERICENTER><MEAN_ANOMALY>273.2901</MEAN_ANOMALY>
 <EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><NORAD_CAT_ID>25545</NORAD_CAT_ID>
 <REV_AT_EPOCH>50248</REV_AT_EPOCH><BSTAR>.14445E-3</BSTAR>
 <MEAN_MOTION_DOT>.7625E-4</MEAN_MOTION_DOT><MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>
</data></segment></body></omm>
</ndm>
)omm";

// Here the records are bare segments under a root that is not <ndm>. The first is the six-digit
// set, which the other XML fixture does not have; the second, with an entity in its name, lacks
// the epoch and most numbers and so gives no set.
constexpr const char* XmlSegmentsFixture = R"omm(<segments>
<segment><OBJECT_NAME>STARLINK-100123, TEST</OBJECT_NAME><OBJECT_ID>2026-190B</OBJECT_ID>
 <EPOCH>2026-07-12T06:46:16.123456</EPOCH><MEAN_MOTION>15.2119041</MEAN_MOTION>
 <ECCENTRICITY>.0002534</ECCENTRICITY><INCLINATION>97.2845</INCLINATION>
 <RA_OF_ASC_NODE>258.7525</RA_OF_ASC_NODE><ARG_OF_PERICENTER>106.3407</ARG_OF_PERICENTER>
 <MEAN_ANOMALY>315.4943</MEAN_ANOMALY><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE>
 <NORAD_CAT_ID>100123</NORAD_CAT_ID><REV_AT_EPOCH>578</REV_AT_EPOCH>
 <BSTAR>-.15965309E+0</BSTAR><MEAN_MOTION_DOT>-.2476897E-1</MEAN_MOTION_DOT>
 <MEAN_MOTION_DDOT>.12345E-5</MEAN_MOTION_DDOT></segment>
<segment><OBJECT_NAME>A &amp; B</OBJECT_NAME><ECCENTRICITY>.1</ECCENTRICITY></segment>
</segments>
)omm";

// Two messages: the second starts at its OBJECT_NAME without a version line, and a
// third, broken, record between them.
constexpr const char* KvnFixture = R"omm(CCSDS_OMM_VERS = 2.0
COMMENT Hand-made for the reader's tests
CREATION_DATE = 2026-07-12T08:00:00
ORIGINATOR = TEST

OBJECT_NAME = ISS (ZARYA)
OBJECT_ID = 1998-067A
CENTER_NAME = EARTH
REF_FRAME = TEME
TIME_SYSTEM = UTC
MEAN_ELEMENT_THEORY = SGP4
EPOCH = 2025-05-07T12:15:46.608768
MEAN_MOTION = 15.49392895 [rev/day]
ECCENTRICITY = .0002315
INCLINATION = 51.6346 [deg]
RA_OF_ASC_NODE = 148.5519 [deg]
ARG_OF_PERICENTER = 86.8352 [deg]
MEAN_ANOMALY = 273.2901 [deg]
EPHEMERIS_TYPE = 0
CLASSIFICATION_TYPE = U
NORAD_CAT_ID = 25544
ELEMENT_SET_NO = 999
REV_AT_EPOCH = 50248
BSTAR = .14445E-3 [1/ER]
MEAN_MOTION_DOT = .7625E-4 [rev/day**2]
MEAN_MOTION_DDOT = 0 [rev/day**3]
CCSDS_OMM_VERS = 2.0
OBJECT_NAME = NO MOTION
EPOCH = 2025-05-07T12:15:46.608768
ECCENTRICITY = .0002315
OBJECT_NAME = STARLINK-100123, TEST
OBJECT_ID = 2026-190B
EPOCH = 2026-07-12T06:46:16.123456
MEAN_MOTION = 15.2119041 [rev/day]
ECCENTRICITY = .0002534
INCLINATION = 97.2845 [deg]
RA_OF_ASC_NODE = 258.7525 [deg]
ARG_OF_PERICENTER = 106.3407 [deg]
MEAN_ANOMALY = 315.4943 [deg]
EPHEMERIS_TYPE = 0
NORAD_CAT_ID = 100123
REV_AT_EPOCH = 578
BSTAR = -.15965309E+0
MEAN_MOTION_DOT = -.2476897E-1
MEAN_MOTION_DDOT = .12345E-5)omm";

void ExpectSets(const std::vector<ElementSet>& sets, const std::vector<ElementSet>& expected,
                const std::string& what) {
    // A wrong count returns from here, before the loop could index past the end of `expected`. It
    // ends only this function: the calling test goes on with its next check.
    ASSERT_EQ(sets.size(), expected.size()) << what;
    for (size_t i = 0; i < sets.size(); ++i)
        EXPECT_EQ(SetDifferences(sets[i], expected[i]), "") << what << ", set " << i;
}

// One whole bulletin and the format it must be recognised as. `name` only labels failures.
struct FixtureCase {
    const char* name;
    BulletinFormat format;
    std::string text;
};

// One text for each OMM format. The CSV and KVN texts end without a line end, so their last
// record, a good one, must be given when the input stops.
std::vector<FixtureCase> Fixtures() {
    return {
        {"CSV", BulletinFormat::OmmCsv, CsvFixture},
        {"JSON", BulletinFormat::OmmJson, JsonFixture},
        {"XML", BulletinFormat::OmmXml, std::string(XmlFixture)},
        {"KVN", BulletinFormat::OmmKvn, KvnFixture},
    };
}

TEST(OmmReaderTest, EachFormatGivesItsGoodSetsInOrderAndSkipsTheRest) {
    for (const FixtureCase& fixture : Fixtures()) {
        // Detection sees at most the first 4096 characters; substr gives the whole text when it is
        // shorter.
        ASSERT_EQ(DetectBulletinFormat(fixture.text.substr(0, 4096)), fixture.format)
            << fixture.name;
        std::vector<ElementSet> expected = ExpectedSets();
        // XmlFixture holds only the ISS set. The six-digit set is checked after the loop, from the
        // fixture of bare segments.
        if (fixture.format == BulletinFormat::OmmXml)
            expected.pop_back();
        ExpectSets(AllSets(fixture.format, TextBytes(fixture.text)), expected, fixture.name);
    }
    ExpectSets(AllSets(BulletinFormat::OmmXml, TextBytes(XmlSegmentsFixture)), {SixDigitSet()},
               "XML segments");
}

// Each record's texts, "" for a field it does not have, and whether it has each.
std::vector<std::string> RecordTexts(const OmmFieldTexts& texts) {
    // A view with a null data pointer marks a field the record does not have. Writing "(none)" for
    // it keeps it apart from a field that is there but empty, which a plain comparison of views
    // would treat as equal.
    std::vector<std::string> all;
    for (std::string_view text : texts)
        all.push_back(text.data() == nullptr ? "(none)" : std::string(text));
    return all;
}

// Records taken several at a time, appended after the texts before, are the records
// taken one at a time, in every format.
TEST(OmmReaderTest, RecordsTakenSeveralAtATimeAreTheRecordsOneByOne) {
    for (const FixtureCase& fixture : Fixtures()) {
        // Both readers get the text in reads of 7, so records and field names are cut across
        // reads. Raw records are compared here, so those that would give no set count as well.
        OmmReader oneByOne(fixture.format, TextBytes(fixture.text, 7));
        OmmFieldTexts texts;
        std::vector<std::vector<std::string>> expected;
        // The texts are views, so RecordTexts copies them into strings before the next call fills
        // `texts` again.
        while (oneByOne.NextRecord(texts))
            expected.push_back(RecordTexts(texts));
        // Without a lower bound, two readers that both gave nothing would agree and the test would
        // pass.
        ASSERT_GE(expected.size(), 2u) << fixture.name;
        OmmReader severalAtATime(fixture.format, TextBytes(fixture.text, 7));
        // Starting from a text that is not empty shows that the places count from the start of
        // `held`, not from the first record's text.
        std::string held = "before";
        std::vector<OmmTextPlaces> places;
        while (severalAtATime.NextRecords(held, places, 2)) {
        }
        std::vector<std::vector<std::string>> got;
        // The views are made only after the last call. While `held` still grew, its buffer could
        // move and leave earlier views dangling.
        for (const OmmTextPlaces& record : places)
            got.push_back(RecordTexts(FieldTextsAt(record, held)));
        EXPECT_EQ(got, expected) << fixture.name;
    }
}

TEST(OmmReaderTest, ReadsTheSameSetsHoweverTheBytesArriveAndWithAByteOrderMark) {
    for (const FixtureCase& fixture : Fixtures()) {
        // The sets from the default reads serve as the measure here; that they are the right ones
        // is checked by EachFormatGivesItsGoodSetsInOrderAndSkipsTheRest.
        std::vector<ElementSet> whole = AllSets(fixture.format, TextBytes(fixture.text));
        // Reads of one byte split every token, line end and escape; the larger steps put the cuts
        // in other places.
        for (size_t step : {1, 2, 7, 100}) {
            ExpectSets(AllSets(fixture.format, TextBytes(fixture.text, step)), whole,
                       std::string(fixture.name) + " in reads of " + std::to_string(step));
        }
        // The UTF-8 byte-order mark comes in three separate reads here, so the reader cannot count
        // on seeing it whole in the first one.
        ExpectSets(AllSets(fixture.format, TextBytes("\xEF\xBB\xBF" + fixture.text, 1)), whole,
                   std::string(fixture.name) + " with a byte-order mark");
    }
}

// The fields of the two good sets as XML elements.
constexpr const char* IssXmlFields =
    "<OBJECT_NAME>ISS (ZARYA)</OBJECT_NAME><OBJECT_ID>1998-067A</OBJECT_ID>"
    "<EPOCH>2025-05-07T12:15:46.608768</EPOCH><MEAN_MOTION>15.49392895</MEAN_MOTION>"
    "<ECCENTRICITY>.0002315</ECCENTRICITY><INCLINATION>51.6346</INCLINATION>"
    "<RA_OF_ASC_NODE>148.5519</RA_OF_ASC_NODE><ARG_OF_PERICENTER>86.8352</ARG_OF_PERICENTER>"
    "<MEAN_ANOMALY>273.2901</MEAN_ANOMALY><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE>"
    "<NORAD_CAT_ID>25544</NORAD_CAT_ID><REV_AT_EPOCH>50248</REV_AT_EPOCH>"
    "<BSTAR>.14445E-3</BSTAR><MEAN_MOTION_DOT>.7625E-4</MEAN_MOTION_DOT>"
    "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>";
// Neither this text nor the ISS one has CLASSIFICATION_TYPE or ELEMENT_SET_NO, yet both are
// expected to match the sets cut from two lines.
constexpr const char* SixDigitXmlFields =
    "<OBJECT_NAME>STARLINK-100123, TEST</OBJECT_NAME><OBJECT_ID>2026-190B</OBJECT_ID>"
    "<EPOCH>2026-07-12T06:46:16.123456</EPOCH><MEAN_MOTION>15.2119041</MEAN_MOTION>"
    "<ECCENTRICITY>.0002534</ECCENTRICITY><INCLINATION>97.2845</INCLINATION>"
    "<RA_OF_ASC_NODE>258.7525</RA_OF_ASC_NODE><ARG_OF_PERICENTER>106.3407</ARG_OF_PERICENTER>"
    "<MEAN_ANOMALY>315.4943</MEAN_ANOMALY><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE>"
    "<NORAD_CAT_ID>100123</NORAD_CAT_ID><REV_AT_EPOCH>578</REV_AT_EPOCH>"
    "<BSTAR>-.15965309E+0</BSTAR><MEAN_MOTION_DOT>-.2476897E-1</MEAN_MOTION_DOT>"
    "<MEAN_MOTION_DDOT>.12345E-5</MEAN_MOTION_DDOT>";

TEST(OmmReaderTest, XmlTakesEverySegmentAndAnOmmWithoutSegments) {
    const std::string iss = IssXmlFields;
    const std::string sixDigit = SixDigitXmlFields;
    // The first omm holds two segments and must give two sets, in the order written. The second
    // has its fields directly inside it and must give one, so three sets are expected.
    const std::string twoSegments = "<ndm><omm><header><ORIGINATOR/></header><body><segment>" +
                                    sixDigit + "</segment><segment>" + iss +
                                    "</segment></body></omm><omm>" + iss + "</omm></ndm>";
    ExpectSets(AllSets(BulletinFormat::OmmXml, TextBytes(twoSegments, 3)),
               {SixDigitSet(), IssSet(), IssSet()}, "segments of one omm");
    // A field outside any record counts for none.
    const std::string outside = "<ndm><NORAD_CAT_ID>1</NORAD_CAT_ID><omm><body><segment>" + iss +
                                "</segment></body></omm></ndm>";
    ExpectSets(AllSets(BulletinFormat::OmmXml, TextBytes(outside)), {IssSet()}, "field outside");
}

TEST(OmmReaderTest, JsonReadsOneRecordOnItsOwn) {
    // A single object with no array around it, with white space before and after, and with every
    // number written as a string.
    std::string one = R"omm( {"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A",
        "EPOCH":"2025-05-07T12:15:46.608768","MEAN_MOTION":"15.49392895",
        "ECCENTRICITY":".0002315","INCLINATION":"51.6346","RA_OF_ASC_NODE":"148.5519",
        "ARG_OF_PERICENTER":"86.8352","MEAN_ANOMALY":"273.2901","EPHEMERIS_TYPE":"0",
        "NORAD_CAT_ID":"25544","REV_AT_EPOCH":"50248","BSTAR":".14445E-3",
        "MEAN_MOTION_DOT":".7625E-4","MEAN_MOTION_DDOT":"0"} )omm";
    ExpectSets(AllSets(BulletinFormat::OmmJson, TextBytes(one)), {IssSet()}, "one record");
    ExpectSets(AllSets(BulletinFormat::OmmJson, TextBytes("[]")), {}, "empty array");
    // Elements that are not objects are stepped over; they are neither a failure nor a set.
    ExpectSets(AllSets(BulletinFormat::OmmJson, TextBytes("[1, \"x\", null]")), {}, "no records");
}

TEST(OmmReaderTest, CsvWithoutRowsOrWithoutKnownColumnsGivesNoSets) {
    ExpectSets(AllSets(BulletinFormat::OmmCsv, TextBytes("")), {}, "empty");
    ExpectSets(AllSets(BulletinFormat::OmmCsv, TextBytes("OBJECT_NAME,NORAD_CAT_ID\n")), {},
               "header only");
    // There is a data row, but no column name is known, so the result is no sets rather than a
    // failure.
    ExpectSets(AllSets(BulletinFormat::OmmCsv, TextBytes("A,B\n1,2\n")), {}, "unknown columns");
}

// A broken input and the exact text the Failure must carry, so a change in the wording of a
// message breaks these tests.
struct MalformedCase {
    const char* name;
    BulletinFormat format;
    const char* text;
    const char* message;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, FailsWithTheParsersMessage) {
    const MalformedCase& c = GetParam();
    try {
        // Reads of 5 bytes put the fault in a later read than the start of the file, so the line
        // numbers in the XML messages must count over all reads.
        AllSets(c.format, TextBytes(c.text, 5));
        // FAIL returns from the test instead of throwing, so the handler below does not see it.
        // Only Failure is caught; an exception of another type goes on to GoogleTest, which
        // reports the test as failed.
        FAIL() << c.name << " read without a failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), c.message) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedTest,
    ::testing::Values(
        MalformedCase{"bad token", BulletinFormat::OmmXml, "<ndm>\n<omm>\n<EPOCH>1</EPOCHS>",
                      "XML: mismatched tag at line 3"},
        MalformedCase{"invalid token", BulletinFormat::OmmXml, "<ndm>\n<omm/>\n<<omm/>\n</ndm>",
                      "XML: not well-formed (invalid token) at line 3"},
        MalformedCase{"cut short", BulletinFormat::OmmXml, "<ndm>\n<omm>\n",
                      "XML: no element found at line 3"},
        MalformedCase{"two roots", BulletinFormat::OmmXml, "<omm/>\n<omm/>",
                      "XML: junk after document element at line 2"},
        MalformedCase{"missing comma", BulletinFormat::OmmJson,
                      R"omm([{"NORAD_CAT_ID":1}{"NORAD_CAT_ID":2}])omm",
                      "JSON: The JSON document has an improper structure: missing or "
                      "superfluous commas, braces, missing keys, etc."},
        MalformedCase{"cut short", BulletinFormat::OmmJson, R"omm([{"NORAD_CAT_ID":1},)omm",
                      "JSON: The JSON document has an improper structure: missing or "
                      "superfluous commas, braces, missing keys, etc."},
        MalformedCase{"bad number", BulletinFormat::OmmJson, R"omm([{"BSTAR":1.2.3}])omm",
                      "JSON: Problem while parsing a number"}));

TEST(OmmReaderTest, XmlGivesTheSetsBeforeAFaultThenFails) {
    // The cut-off tag follows the closed root element, so every record comes before the fault.
    std::string text = std::string(XmlSegmentsFixture) + "<oops";
    OmmReader reader(BulletinFormat::OmmXml, TextBytes(text, 64));
    ElementSet first;
    // A reader that parsed the whole file first would already throw here. Reads of 64 bytes keep
    // the fault out of the reads that bring the first segment.
    ASSERT_TRUE(reader.NextSet(first));
    EXPECT_EQ(first.CatalogNumber, "100123");
    // This call passes over the second segment, which gives no set, and then runs into the fault.
    EXPECT_THROW(reader.NextSet(first), Failure);
}

// JSON is parsed a record at a time, so a fault after the records fails only once
// they are given, as in XML.
TEST(OmmReaderTest, JsonGivesTheSetsBeforeAFaultThenFails) {
    // The comma comes after the closing bracket, so the array itself is whole and both good sets
    // must still come out.
    std::string text = std::string(JsonFixture) + ",";
    OmmReader reader(BulletinFormat::OmmJson, TextBytes(text));
    ElementSet set;
    for (const ElementSet& expected : ExpectedSets()) {
        ASSERT_TRUE(reader.NextSet(set));
        EXPECT_EQ(SetDifferences(set, expected), "");
    }
    // Only the call after the last good set may fail; one thrown earlier would end the loop above.
    EXPECT_THROW(reader.NextSet(set), Failure);
}

TEST(OmmReaderTest, CountsTheRecordsPassedOverWithTheFirstReason) {
    for (const FixtureCase& fixture : Fixtures()) {
        OmmReader reader(fixture.format, TextBytes(fixture.text));
        ElementSet set;
        // The tally is read only after the reader is drained, since records are counted as they
        // are passed over.
        while (reader.NextSet(set)) {
        }
        // XML's second record lacks MEAN_MOTION as text; JSON's is null; the
        // others leave it out or empty.
        EXPECT_EQ(reader.PassedOver().firstReason, "no MEAN_MOTION") << fixture.name;
        // CSV counts the row without motion, the one with the bad eccentricity and the short one,
        // but not the blank row. JSON counts the null motion and the `true` eccentricity, but not
        // the plain string. XML and KVN have one broken record each.
        const uint64_t expected = fixture.format == BulletinFormat::OmmCsv    ? 3
                                  : fixture.format == BulletinFormat::OmmJson ? 2
                                                                              : 1;
        EXPECT_EQ(reader.PassedOver().count, expected) << fixture.name;
    }
    // A count of 1 takes the singular "record"; 12 takes the plural.
    EXPECT_EQ(PassedOverText({1, "no BSTAR"}), "1 record passed over (no BSTAR)");
    EXPECT_EQ(PassedOverText({12, "EPOCH not a date"}),
              "12 records passed over (EPOCH not a date)");
}

TEST(OmmReaderTest, RefusesTheTwoLineForm) {
    // The constructor itself refuses the format, before any set is asked for, and with
    // std::invalid_argument rather than the Failure used for malformed files.
    EXPECT_THROW(OmmReader(BulletinFormat::TwoLine, TextBytes("")), std::invalid_argument);
}

}  // namespace
}  // namespace velmo
