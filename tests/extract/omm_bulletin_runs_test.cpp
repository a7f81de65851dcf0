// The three runs on OMM bulletins (XML, JSON, CSV, KVN): detected by their content
// whatever they are called, each record one set, and every report byte for byte the
// report of the same set in the two-line file of the same day.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/bulletins.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

// The reports of a run's output file, by their catalog number (row 2 of the report);
// a second report of the same number is kept under its epoch day as well.
std::map<std::string, std::string> ReportsByCatalog(const std::string& output) {
    // Walks the output one report at a time. The first blank line ends the heading, so a report
    // starts four characters after it and runs up to the separator, which is not part of the
    // stored text. Output without a blank line gives an empty map.
    std::map<std::string, std::string> reports;
    const std::string separator = std::string(73, '-') + "\r\n";
    size_t start = output.find("\r\n\r\n");
    while (start != std::string::npos) {
        size_t end = output.find(separator, start);
        if (end == std::string::npos)
            break;
        std::string report = output.substr(start + 4, end - start - 4);
        size_t catalog = report.find("Catalog Number:");
        // The value columns are fixed: the number starts 24 characters after the start of its
        // label and ends at the next space, and the epoch day starts 34 characters after its own
        // label and is 11 characters long. A set numbered 100256 with epoch day 354.2500000 gets
        // the key "100256 354.2500000", so two sets of one satellite stay apart unless their
        // epochs are equal too.
        std::string key =
            report.substr(catalog + 24, report.find(' ', catalog + 24) - catalog - 24);
        size_t epoch = report.find("Epoch Day (and fraction)");
        key += " " + report.substr(epoch + 34, 11);
        reports[key] = report;
        start = output.find("\r\n", end + separator.size() - 2);
        // Steps back onto the separator's own line end. Another report follows only when a blank
        // line comes right after it, which makes the four characters here two line ends in a row;
        // anything else ends the walk.
        start = end + separator.size() - 2;
        if (output.compare(start, 4, "\r\n\r\n") != 0)
            break;
    }
    return reports;
}

// Runs the menu over shared bulletins linked into the current directory under the configured name,
// so the name's ending says nothing about the format and only the content can. Tests that bring
// their own bulletin use WriteBulletin instead of Link.
class OmmBulletinRunsTest : public testing::RunTest {
  protected:
    // Links a shared file as BULLETIN.TXT; false when the shared folder is absent.
    bool Link(const std::string& name) {
        std::optional<std::filesystem::path> path = testing::SharedBulletinPath(name);
        if (!path)
            return false;
        // A symbolic link cannot be created over an existing name, so the previous bulletin goes
        // first. This also lets one test link several files in turn.
        std::filesystem::remove(rig.drive.Current() / "BULLETIN.TXT");
        std::filesystem::create_symlink(*path, rig.drive.Current() / "BULLETIN.TXT");
        return true;
    }
    // The file the all-satellites run writes over a shared bulletin.
    std::string AllSatellitesOf(const std::string& name) {
        // An absent shared folder gives an empty string, which the callers take as the sign to
        // skip.
        if (!Link(name))
            return {};
        // The old output is removed so that a second call within a test cannot return the first
        // call's reports.
        std::filesystem::remove(rig.drive.Current() / "OUT.TXT");
        SetDestination("OUT.TXT");
        // The empty answer is the Enter for the pause that shows the summary.
        RunMenu({"a", ""});
        return Output();
    }
};

// Compares report by report through the map, so the two files may hold their sets in a different
// order.
TEST_F(OmmBulletinRunsTest, XmlReportsEqualTheTwoLineReportsOfTheSameDay) {
    for (const char* day : {"orbcomm-2026-251", "iridium-2025-036"}) {
        SCOPED_TRACE(day);
        std::string twoLine = AllSatellitesOf(std::string("omm/") + day + ".tle");
        if (twoLine.empty())
            GTEST_SKIP() << "the shared bulletins are not here";
        std::map<std::string, std::string> expected = ReportsByCatalog(twoLine);
        std::map<std::string, std::string> got =
            ReportsByCatalog(AllSatellitesOf(std::string("omm/") + day + ".xml"));
        // Guards against an empty pass: if the output could not be split into reports, both maps
        // would be empty and equal. Equal sizes together with each expected key being found then
        // mean that neither file has a set the other lacks.
        ASSERT_GT(expected.size(), 10u);
        EXPECT_EQ(got.size(), expected.size());
        for (const auto& [key, report] : expected) {
            // Has to come before the indexing below, which would insert an empty report for an
            // absent key.
            ASSERT_TRUE(got.contains(key)) << key;
            EXPECT_EQ(got[key], report) << key;
        }
    }
}

// Here the whole files are compared, so the order of the sets and the heading must agree as well.
// The count of 261 distinct keys shows that the CSV run, the yardstick for the other two, did
// report its sets.
TEST_F(OmmBulletinRunsTest, CsvJsonAndXmlOfTheSameSetsGiveTheSameFile) {
    std::string csv = AllSatellitesOf("omm/celestrak-last30-2025-05-08.csv");
    if (csv.empty())
        GTEST_SKIP() << "the shared bulletins are not here";
    EXPECT_EQ(ReportsByCatalog(csv).size(), 261u);
    EXPECT_EQ(AllSatellitesOf("omm/celestrak-last30-2025-05-08.json"), csv);
    EXPECT_EQ(AllSatellitesOf("omm/celestrak-last30-2025-05-08.xml"), csv);
}

TEST_F(OmmBulletinRunsTest, ActiveListAsCsvReportsEverySet) {
    std::string output = AllSatellitesOf("omm/celestrak-active-2026-07-10.csv");
    if (output.empty())
        GTEST_SKIP() << "the shared bulletins are not here";
    size_t reports = 0;
    // Counts the name labels instead of using the map, where sets with the same number and epoch
    // day would fall together and lower the count.
    for (size_t at = output.find("Satellite Name:"); at != std::string::npos;
         at = output.find("Satellite Name:", at + 1))
        ++reports;
    EXPECT_EQ(reports, 15985u);
    EXPECT_EQ(TrimmedRow(Wait(1), 24), "Satellite elements written to OUT.TXT");
}

TEST_F(OmmBulletinRunsTest, OneSatelliteByNameAndByCatalogNumberInCsv) {
    if (!Link("omm/celestrak-last30-2025-05-08.csv"))
        GTEST_SKIP() << "the shared bulletins are not here";
    std::string twoLineNumber;
    // Each run gets its own destination, so both outputs are there to compare. The name is typed
    // in lower case and must still find the upper-case one in the bulletin.
    SetDestination("BYNAME.TXT");
    RunMenu({"o", "starlink-33", ""});
    std::string byName = Output("BYNAME.TXT");
    ASSERT_NE(byName.find("Satellite Name:         STARLINK-33"), std::string::npos) << byName;
    // The number is taken from the report just written and then typed as the next selection, so
    // the second run must lead back to the same set.
    size_t catalog = byName.find("Catalog Number:") + 24;
    std::string number = byName.substr(catalog, byName.find(' ', catalog) - catalog);
    SetDestination("BYNUMBER.TXT");
    RunMenu({"o", number, ""});
    std::string byNumber = Output("BYNUMBER.TXT");
    // Compares from the end of the first line on, which leaves the heading out and the report in.
    EXPECT_EQ(byNumber.substr(byNumber.find("\r\n")), byName.substr(byName.find("\r\n")));
}

// A small hand-made KVN bulletin under any name, with a 6-digit catalog number.
constexpr const char* KvnBulletin =
    "CCSDS_OMM_VERS = 2.0\n"
    "CREATION_DATE = 2026-12-01T00:00:00\n"
    "ORIGINATOR = TEST\n"
    "OBJECT_NAME = NEWSAT 1\n"
    "OBJECT_ID = 2026-301B\n"
    "CENTER_NAME = EARTH\n"
    "REF_FRAME = TEME\n"
    "TIME_SYSTEM = UTC\n"
    "MEAN_ELEMENT_THEORY = SGP4\n"
    "EPOCH = 2026-12-20T06:00:00.000000\n"
    "MEAN_MOTION = 15.21000000 [rev/day]\n"
    "ECCENTRICITY = 0.00012345\n"
    "INCLINATION = 53.0500 [deg]\n"
    "RA_OF_ASC_NODE = 120.5000 [deg]\n"
    "ARG_OF_PERICENTER = 90.2500 [deg]\n"
    "MEAN_ANOMALY = 269.8000 [deg]\n"
    "EPHEMERIS_TYPE = 0\n"
    "CLASSIFICATION_TYPE = U\n"
    "NORAD_CAT_ID = 100256\n"
    "ELEMENT_SET_NO = 999\n"
    "REV_AT_EPOCH = 123\n"
    "BSTAR = 0.00031234 [1/ER]\n"
    "MEAN_MOTION_DOT = 0.00002345 [rev/day**2]\n"
    "MEAN_MOTION_DDOT = 0 [rev/day**3]\n";

TEST_F(OmmBulletinRunsTest, KvnSetWithASixDigitNumberIsFoundByItAndReportedWhole) {
    WriteBulletin(KvnBulletin);
    SetDestination("OUT.TXT");
    RunMenu({"o", "100256", ""});
    std::vector<std::string> lines;
    std::string output = Output();
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find("\r\n", at);
        lines.push_back(output.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GE(lines.size(), 20u) << output;
    // OBJECT_ID 2026-301B is split over three lines of the report: year 26, launch number 301 and
    // piece B. The catalog number keeps all six digits, and the columns to its right do not move.
    EXPECT_EQ(lines[2], "Satellite Name:         NEWSAT 1       Launch Year:        26");
    EXPECT_EQ(lines[3], "Catalog Number:         100256         Launch Number:      301");
    EXPECT_EQ(lines[4], "Ephemeris Type:         0              Piece of Launch:    B  ");
    // December 20 is day 354 of 2026, and 06:00 is a quarter of a day, hence 354.2500000.
    EXPECT_EQ(lines[9],
              "Epoch Day (and fraction)          354.2500000    days        (12-20-2026)");
    // The report has seven decimals, so 0.00012345 loses its last digit and is not rounded up to
    // .0001235.
    EXPECT_EQ(lines[12], "Eccentricity                      .0001234");
    EXPECT_EQ(lines[16], "Mean Motion, 1st derivative        .00002345     rev/day^2");
    // These two lines use the two-line format's notation, with a decimal point implied before five
    // digits and a power of ten after them: 0.00031234 is 0.31234 times ten to the -3, written
    // 31234-3, and zero is 00000+0.
    EXPECT_EQ(lines[17], "Mean Motion, 2nd derivative        00000+0       rev/day^3");
    EXPECT_EQ(lines[18], "BSTAR drag or rad pressure coeff   31234-3");
    EXPECT_EQ(lines[19], "Revolution Number                   123");
}

TEST_F(OmmBulletinRunsTest, SelectedNamesAreFoundInJsonByNameAndNumber) {
    WriteBulletin(
        R"([{"OBJECT_NAME":"ALPHASAT","OBJECT_ID":"2013-038A","EPOCH":"2026-12-19T12:00:00",)"
        R"("MEAN_MOTION":1.00271234,"ECCENTRICITY":0.0001,"INCLINATION":1.5,"RA_OF_ASC_NODE":80,)"
        R"("ARG_OF_PERICENTER":10,"MEAN_ANOMALY":20,"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U",)"
        R"("NORAD_CAT_ID":39215,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":4000,"BSTAR":0,)"
        R"("MEAN_MOTION_DOT":0,"MEAN_MOTION_DDOT":0}])");
    // The first two selections name the same record, one by number and one by name in lower case.
    // Both count, so the summary says 2 for a bulletin of one set, and ZULU is left for the list
    // of names not found.
    SelectNames({"39215", "alphasat", "ZULU"});
    SetDestination("OUT.TXT");
    // Two pauses follow the selection, one with the count and one with the names not found, and
    // each takes an Enter.
    RunMenu({"s", "", ""});
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 2  satellite data sets written to OUT.TXT");
    EXPECT_EQ(TrimmedRow(Wait(2), 3), "ZULU");
    EXPECT_NE(Output().find("Catalog Number:         39215"), std::string::npos);
}

TEST_F(OmmBulletinRunsTest, BrokenXmlEndsTheRunThroughTheTrapKeepingWhatWasWritten) {
    // The fault stands in a later block of the file than the first record.
    WriteBulletin(
        std::string(
            "<ndm><omm><body><segment><metadata><OBJECT_NAME>ONE</OBJECT_NAME></metadata>"
            "<data><meanElements><EPOCH>2026-12-19T12:00:00</EPOCH><MEAN_MOTION>15.5</MEAN_MOTION>"
            "<ECCENTRICITY>0.001</ECCENTRICITY><INCLINATION>51.6</INCLINATION>"
            "<RA_OF_ASC_NODE>10</RA_OF_ASC_NODE><ARG_OF_PERICENTER>20</ARG_OF_PERICENTER>"
            "<MEAN_ANOMALY>30</MEAN_ANOMALY></meanElements><tleParameters>"
            "<EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE>"
            "<NORAD_CAT_ID>25544</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO>"
            "<REV_AT_EPOCH>1</REV_AT_EPOCH><BSTAR>0</BSTAR><MEAN_MOTION_DOT>0</MEAN_MOTION_DOT>"
            "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT></tleParameters></data></segment></body></"
            "omm>") +
        std::string(100000, ' ') + "<omm><body><segment <<< not xml");
    SetDestination("OUT.TXT");
    // No Enter is given for a summary, because the trap goes straight back to the menu. The menu
    // therefore waits twice, before the run and after it.
    RunMenu({"a"});
    EXPECT_EQ(MenuWaits(), 2);
    std::string output = Output();
    EXPECT_NE(output.find("Satellite Name:         ONE"), std::string::npos) << output;
    // The output ends with a separator, so the record before the fault was written whole and
    // nothing was begun after it.
    EXPECT_TRUE(output.ends_with(std::string(73, '-') + "\r\n"));
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

// The records of an OMM bulletin are read on a thread of their own, ahead of the run:
// a key pressed during "A" still ends it soon after, after a complete set, and no
// summary follows.
TEST_F(OmmBulletinRunsTest, KeyPressedDuringAnOmmRunStopsItAfterACompleteSet) {
    std::string csv =
        "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
        "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";
    constexpr int Records = 3000;
    // The rows differ only in their name. They share number and epoch, so the reports are counted
    // by label further down; a map by catalog number would hold just one.
    for (int i = 0; i < Records; ++i)
        csv += "FILLER " + std::to_string(i) +
               ",1998-067A,2025-05-07T12:15:46.608768,15.49392895,.0002315,51.6346,148.5519,"
               "86.8352,273.2901,0,U,25544,999,50248,.14445E-3,.7625E-4,0\n";
    WriteBulletin(csv);
    SetDestination("OUT.TXT");
    rig.clock.tick = 0.001;
    // The key falls due 0.004 seconds after the start, and it must be taken within 0.020 seconds
    // of being pressed.
    rig.terminal.PressAt(CharacterKey('s'), rig.clock, rig.clock.seconds + 0.004);
    RunMenu({"a"});
    ASSERT_TRUE(rig.terminal.PolledKeyTaken());
    EXPECT_LE(rig.terminal.takenAt - rig.terminal.pressedAt, 0.020);
    const std::string output = Output();
    size_t reports = 0;
    for (size_t at = output.find("Satellite Name:"); at != std::string::npos;
         at = output.find("Satellite Name:", at + 1))
        ++reports;
    EXPECT_GE(reports, 1u);
    // At least one report but fewer than 3000 shows that the key stopped the run partway, not
    // before its first set and not after its last.
    EXPECT_LT(reports, static_cast<size_t>(Records));
    ASSERT_GE(output.size(), Separator().size());
    EXPECT_EQ(output.substr(output.size() - Separator().size()), Separator());
    // A second wait at the menu and no third: the pressed "s" was used up by stopping the run and
    // did not start a selection there.
    EXPECT_EQ(MenuWaits(), 2);
}

}  // namespace
}  // namespace velmo
