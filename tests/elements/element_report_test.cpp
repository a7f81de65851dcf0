/*
 * Checks the text of the element report as written to a file, byte for byte. A test cuts two lines
 * into the fixture's set, ReportFile writes the report through a channel and reads the file back,
 * and the result is compared with the sample report with single rows exchanged. The clock matters
 * as well, since the age of the data depends on its date. When a value cannot be computed, both
 * the failure's text and the part of the report already written are checked.
 */
#include "elements/element_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elements/element_lines.h"
#include "elements/report_clock.h"
#include "platform/failure.h"
#include "support/program_rig.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

using testing::CrLfLines;
using testing::MemoryProgramRig;
using testing::SampleLineOne;
using testing::SampleLineTwo;
using testing::SampleReportLines;
using testing::SampleReportWith;

// A clock whose date moves on by one entry at every reading.
class SteppingClock : public Clock {
  public:
    // The list needs at least one date, since DateText reads an entry at every call.
    explicit SteppingClock(std::vector<std::string> dates) : dates_(std::move(dates)) {}
    std::string DateText() override {
        // Once the list is used up, its last date repeats: with two dates, the third reading gives
        // the second one again.
        std::string date = dates_.at(std::min(next_, dates_.size() - 1));
        ++next_;
        return date;
    }
    double MonotonicSeconds() override { return 0; }
    void Nap() override {}

  private:
    std::vector<std::string> dates_;
    size_t next_ = 0;
};

// A text followed by blanks up to (not including) a column, as a tab move leaves it.
std::string UpToColumn(std::string text, size_t column) {
    // The max keeps a text that already reaches the column from being cut by resize. "Revolution
    // Number" has 17 characters and grows to 34 for column 35.
    text.resize(std::max(text.size(), column - 1), ' ');
    return text;
}

// Columns count from 1. As many characters are overwritten as the text has, so the columns behind
// it stay in place as long as the text ends within the line.
std::string Replaced(std::string_view line, size_t column, std::string_view text) {
    std::string result(line);
    result.replace(column - 1, text.size(), text);
    return result;
}

std::vector<std::string> FirstLines(std::vector<std::string> lines, size_t count) {
    // The count must not exceed the number of lines, or resize would add empty ones.
    lines.resize(count);
    return lines;
}

// The report of a set written to a file on channel 2.
class ElementReportTest : public ::testing::Test {
  protected:
    // Sets the name by hand, because the cuts of the two lines leave it alone. A test that wants
    // another name has to assign it after this call.
    void SetSet(std::string_view lineOne, std::string_view lineTwo) {
        CutLineOne(lineOne, set);
        CutLineTwo(lineTwo, set);
        set.SatelliteName = "SAMPLESAT";
    }
    // Writes the report and answers the file's text; a failure is kept in `failure`.
    std::string ReportFile(Clock& clock) {
        ChannelTable& channels = rig.program.channels;
        ReportClock reportClock(clock);
        ChannelHandle report = channels.OpenOutput("REPORT.TXT");
        try {
            WriteElementReport(channels, report.Number(), set, EarthConstants, reportClock);
        } catch (const Failure& caught) {
            // Execution goes on after the catch, so the channels are closed and the partial text
            // is read for a failed report too.
            failure = caught.what();
        }
        // Closing comes before reading, so that the file holds everything the report wrote.
        channels.CloseAllChannels();
        return rig.ReadCurrentFile("REPORT.TXT");
    }
    std::string ReportFile() { return ReportFile(rig.clock); }

    MemoryProgramRig rig;
    ElementSet set;
    std::string failure;
};

TEST_F(ElementReportTest, SampleSetGivesTheReportByteForByte) {
    SetSet(SampleLineOne, SampleLineTwo);
    EXPECT_EQ(ReportFile(), CrLfLines(SampleReportLines));
    EXPECT_EQ(failure, "");
}

// The epoch is day 123.4567890 of 1993 and May 6 is day 126, which gives 2.5 days. Counting from
// the second reading, May 7, would give 3.5, so the two dates show which reading is used where.
TEST_F(ElementReportTest, AgeCountsFromTheFirstClockReadingAndTheLineShowsTheSecond) {
    SteppingClock clock({"05-06-1993", "05-07-1993"});
    SetSet(SampleLineOne, SampleLineTwo);
    EXPECT_EQ(ReportFile(clock),
              CrLfLines(SampleReportWith(20,
                                         "Perigee      532. miles           Age of data   "
                                         "2.5 days (as of 05-07-1993)")));
}

// Cutting line two after column 63 removes the revolution number. The move to column 35 still
// writes its blanks, so the row ends in trailing blanks that the comparison needs.
TEST_F(ElementReportTest, EmptyRevolutionNumberLeavesItsLabelAndTheBlanksOfTheMove) {
    SetSet(SampleLineOne, SampleLineTwo.substr(0, 63));
    EXPECT_EQ(ReportFile(), CrLfLines(SampleReportWith(18, UpToColumn("Revolution Number", 35))));
}

TEST_F(ElementReportTest, ShortLineOneLeavesEphemerisTypeEmptyAndCutsTheDragTerm) {
    SetSet(SampleLineOne.substr(0, 60), SampleLineTwo);
    std::vector<std::string> lines = SampleReportWith(
        3, UpToColumn(UpToColumn("Ephemeris Type:", 40) + "Piece of Launch:", 60) + "A  ");
    // The index counts from 0 while SampleReportWith counts rows from 1, so this is row 17.
    lines[16] = UpToColumn("BSTAR drag or rad pressure coeff", 35) + " 12345-";
    EXPECT_EQ(ReportFile(), CrLfLines(lines));
}

// From the epoch in 1993 to May 6, 1996 are 1095 days plus 127 less 123.457, or 1098.5. The age
// field is five characters wide; a wider number is printed whole behind a percent sign, which
// moves the rest of the row two columns right.
TEST_F(ElementReportTest, AgeOfAThousandDaysWidensItsFieldAndPushesTheLineRight) {
    rig.clock.SetDate("05-06-1996");
    SetSet(SampleLineOne, SampleLineTwo);
    std::vector<std::string> lines = SampleReportWith(
        20, "Perigee      532. miles           Age of data %1098.5 days (as of 05-06-1996)");
    EXPECT_EQ(ReportFile(), CrLfLines(lines));
}

TEST_F(ElementReportTest, PeriodAboveOneDayIsShownInDaysWithTheSignBlankAtColumn47) {
    SetSet(SampleLineOne, Replaced(SampleLineTwo, 53, " 0.50000000"));
    std::string report = ReportFile();
    size_t lastLine = report.rfind("Apogee");
    ASSERT_NE(lastLine, std::string::npos);
    // The offset 34 is column 35, where the period's label starts. Half a revolution per day gives
    // 2 days; the blank at column 47 is the place of the number's sign, with the digit at 48.
    EXPECT_EQ(report.substr(lastLine + 34), "Period       2 days\r\n");
}

// The two-digit year 26 must be taken as 2026. Day 350 of that year is December 16, and December
// 20 is day 354, so the age is 354 less 350.52, or 3.5 days.
TEST_F(ElementReportTest, SetOf2026HasItsEpochIn2026AndItsAgeFromThere) {
    rig.clock.SetDate("12-20-2026");
    SetSet("1 25544U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996",
           "2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016");
    std::string report = ReportFile();
    EXPECT_NE(report.find("\r\nEpoch Year                        26\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nEpoch Day (and fraction)          350.5208333    days        "
                          "(12-16-2026)\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("           Age of data   3.5 days (as of 12-20-2026)\r\n"),
              std::string::npos);
}

// Row 1 for names of several lengths: "Launch Year:" stays at column 40 while the
// name ends before column 39 and otherwise follows it after one blank.
struct NameRowCase {
    const char* name;
    const char* row;
    size_t launchYearColumn;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ElementReportNameRowTest : public ElementReportTest,
                                 public ::testing::WithParamInterface<NameRowCase> {};

TEST_P(ElementReportNameRowTest, LaunchYearMovesRightOnlyForLongNames) {
    SetSet(SampleLineOne, SampleLineTwo);
    set.SatelliteName = GetParam().name;
    std::vector<std::string> lines = SampleReportWith(1, GetParam().row);
    EXPECT_EQ(ReportFile(), CrLfLines(lines));
    // The report already equals this row, so these two checks guard the table itself: the typed
    // row must have its label at the stated column. The name starts at column 25, so 15 characters
    // end at 39 and push the label to 41. The search for "84" finds the first match, so a name in
    // the table must not contain it.
    EXPECT_EQ(lines[0].find("Launch Year:") + 1, GetParam().launchYearColumn);
    EXPECT_EQ(lines[0].find("84") + 1, GetParam().launchYearColumn + 20);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ElementReportNameRowTest,
    ::testing::Values(
        NameRowCase{"", "Satellite Name:                        Launch Year:        84", 40},
        NameRowCase{"ABCDEFGHIJK", "Satellite Name:         ABCDEFGHIJK    Launch Year:        84",
                    40},
        NameRowCase{"ABCDEFGHIJKLMN",
                    "Satellite Name:         ABCDEFGHIJKLMN Launch Year:        84", 40},
        NameRowCase{"ABCDEFGHIJKLMNO",
                    "Satellite Name:         ABCDEFGHIJKLMNO Launch Year:        84", 41},
        NameRowCase{"STARLINK-34713 X  Y",
                    "Satellite Name:         STARLINK-34713 X  Y Launch Year:        84", 45},
        NameRowCase{"ABCDEFGHIJKLMNOPQRSTUVWX",
                    "Satellite Name:         ABCDEFGHIJKLMNOPQRSTUVWX Launch Year:        84",
                    50}));

// A failing computation ends the report where it stands; what came before stays.
struct FailureCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    std::string lineOne;
    std::string lineTwo;
    const char* failure;
    std::string fileText;
};

class ElementReportFailureTest : public ElementReportTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ElementReportFailureTest, StopsTheReportAtTheFailingValue) {
    SetSet(GetParam().lineOne, GetParam().lineTwo);
    EXPECT_EQ(ReportFile(), GetParam().fileText);
    // Must follow the call of ReportFile, which is what fills in the failure.
    EXPECT_EQ(failure, GetParam().failure);
}

// The first 19 lines of the sample report with the mean motion of line 14 changed.
std::string UpToRevolutionNumber(std::string_view meanMotion) {
    std::vector<std::string> lines = SampleReportWith(
        14, UpToColumn(UpToColumn("Mean Motion", 35) + std::string(meanMotion), 50) + "revs/day");
    return CrLfLines(FirstLines(lines, 19));
}

// The mean motion must be exactly eleven characters, the width of columns 53 to 63: a shorter text
// would leave old digits behind it in the line, and the expected row would no longer match. This
// is why 1.0E-40 is padded with four blanks.
FailureCase MeanMotionCase(const char* what, const char* meanMotion, const char* failure) {
    return {what, std::string(SampleLineOne), Replaced(SampleLineTwo, 53, meanMotion), failure,
            UpToRevolutionNumber(meanMotion)};
}

// Letters count as zero and so fail like a zero mean motion, by division. The epoch day 99999 does
// not fit in sixteen bits, so that report stops within row 8, after the opening bracket of the
// date and without a line end.
INSTANTIATE_TEST_SUITE_P(
    Failures, ElementReportFailureTest,
    ::testing::Values(
        MeanMotionCase("ZeroMeanMotion", "00.00000000",
                       FailureKindText(FailureKind::DivisionByZero)),
        MeanMotionCase("TextMeanMotion", "ABCDEFGHIJK",
                       FailureKindText(FailureKind::DivisionByZero)),
        MeanMotionCase("NegativeMeanMotion", "-14.1234567",
                       FailureKindText(FailureKind::IllegalFunctionCall)),
        MeanMotionCase("TinyMeanMotion", "1.0E-40    ", FailureKindText(FailureKind::Overflow)),
        FailureCase{"EpochDayBeyondSixteenBits", Replaced(SampleLineOne, 21, "99999.00000"),
                    std::string(SampleLineTwo), FailureKindText(FailureKind::Overflow),
                    CrLfLines(FirstLines(SampleReportLines, 7)) +
                        "Epoch Day (and fraction)          99999.00000    days        ("}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.what; });

}  // namespace
}  // namespace velmo
