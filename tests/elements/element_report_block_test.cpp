#include "elements/element_report_block.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "channels/channel_table.h"
#include "channels/line_output.h"
#include "elements/bulletin_sets.h"
#include "elements/element_lines.h"
#include "elements/element_report.h"
#include "elements/report_clock.h"
#include "platform/failure.h"
#include "platform/host_files.h"
#include "screen/screen.h"
#include "support/bulletins.h"
#include "support/program_rig.h"
#include "support/sample_set.h"
#include "support/standard_output_to_file.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

std::string WithLfLineEnds(std::string text) {
    std::string lf;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

// What a screen shows: every cell's character, the cursor, and the bells rung since
// an earlier count.
std::string Shown(const Screen& screen, unsigned bellsBefore) {
    std::string shown;
    for (int row = 1; row <= ScreenRows; ++row)
        shown += screen.RowText(row) + "\n";
    return shown + "cursor " + std::to_string(screen.RawCursorRow()) + "," +
           std::to_string(screen.RawCursorColumn()) + " bells " +
           std::to_string(screen.BellCount() - bellsBefore);
}

// Every report written by every writer: a disk file (laid out in whole lines), a
// disk file item by item, the printer, standard output (sent to a file) and the
// screen. Each report is shown on a cleared screen and
// compared there with the disk file's lines of that report written to a second
// screen by the screen's own rules, so the screen gets the same bytes as the file,
// whatever they do there (as long as no row reaches column 80, where writing items
// and writing whole lines differ by the fit rule). Stops at the first failure, which
// every writer must meet at the same place.
class EveryWriterRun {
  public:
    EveryWriterRun() {
        ChannelTable& channels = rig.program.channels;
        blockFile = channels.OpenOutput("BLOCK.TXT");
        itemsFile = channels.OpenOutput("ITEMS.TXT");
        copy = channels.OpenOutput("LPT1:");
        {
            testing::StandardOutputToFile redirect(StandardOutputFile());
            standardOutput = channels.OpenOutputStream(DuplicateStandardOutput(),
                                                       StandardOutputName, LineOutput::LfLineEnd);
        }
        shown = channels.OpenOutput("SCRN:");
    }

    // The sets of a bulletin, read as the all-satellites run reads them.
    void WriteBulletin(const fs::path& bulletin) {
        fs::copy_file(bulletin, rig.drive.Current() / "BULLETIN.TXT");
        input = rig.program.channels.OpenInput("BULLETIN.TXT");
        BulletinSets bulletinSets(rig.program.channels, input.Number(), rig.ends);
        try {
            while (const ElementSet* found = bulletinSets.Next())
                if (!Write(*found))
                    break;
        } catch (const Failure&) {
            // A bulletin that cannot be read to its end ends the comparison there.
        }
    }

    // One report by every writer; false once a writer has failed.
    bool Write(const ElementSet& set) {
        ChannelTable& channels = rig.program.channels;
        ++sets;
        std::vector<std::string> failures;
        for (int channel :
             {blockFile.Number(), itemsFile.Number(), copy.Number(), standardOutput.Number()})
            failures.push_back(Failed([&] {
                if (channel == itemsFile.Number())
                    WriteElementReportByItems(channels, channel, set, EarthConstants, reportClock);
                else
                    WriteElementReport(channels, channel, set, EarthConstants, reportClock);
            }));
        Screen& screen = rig.screen();
        screen.SetScrollRegion();
        screen.ClearRegion();
        unsigned bellsBefore = screen.BellCount();
        failures.push_back(Failed([&] {
            WriteElementReport(channels, shown.Number(), set, EarthConstants, reportClock);
        }));
        std::string block;
        failures.push_back(
            Failed([&] { AppendElementReport(block, set, EarthConstants, reportClock); }));
        if (Shown(screen, bellsBefore) != Shown(ShownOnAFreshScreen(block), 0)) {
            ++screensDiffering;
            if (firstDifferingScreen.empty())
                firstDifferingScreen = set.SatelliteName;
        }
        failure = failures.front();
        for (const std::string& other : failures)
            if (other != failure)
                failuresDiffer = true;
        return failure.empty() && !failuresDiffer;
    }

    // Closes the channels: the texts below can then be read.
    void Close() { rig.program.channels.CloseAllChannels(); }
    std::string Block() const { return rig.ReadCurrentFile("BLOCK.TXT"); }
    std::string Items() const { return rig.ReadCurrentFile("ITEMS.TXT"); }
    std::string Printed() const { return rig.printer.jobs.empty() ? "" : rig.printer.jobs.at(0); }
    std::string StandardOutput() const { return testing::ReadHostFile(StandardOutputFile()); }

    // Checks that every writer wrote what the disk file holds, line ends aside.
    void ExpectTheSameBytesEverywhere() {
        Close();
        std::string block = Block();
        EXPECT_FALSE(failuresDiffer) << "the writers failed in different places";
        EXPECT_TRUE(Items() == block) << "the item writer differs from the file's block";
        EXPECT_EQ(rig.printer.jobs.size(), 1u);
        EXPECT_TRUE(Printed() == block) << "the printer differs from the file";
        EXPECT_TRUE(StandardOutput() == WithLfLineEnds(block))
            << "standard output differs from the file";
        EXPECT_EQ(screensDiffering, 0) << "first on the screen: " << firstDifferingScreen;
    }

    testing::ProgramRig rig;
    ReportClock reportClock{rig.clock};
    ChannelHandle blockFile;
    ChannelHandle itemsFile;
    ChannelHandle copy;
    ChannelHandle standardOutput;
    ChannelHandle shown;
    ChannelHandle input;
    int sets = 0;
    std::string failure;  // the last set's, the same for every writer
    bool failuresDiffer = false;
    int screensDiffering = 0;
    std::string firstDifferingScreen;

  private:
    fs::path StandardOutputFile() const { return rig.drive.Current() / "STDOUT.TXT"; }

    template <typename Write>
    static std::string Failed(Write write) {
        try {
            write();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "";
    }

    // The lines of a report's text written whole to a cleared screen.
    static Screen ShownOnAFreshScreen(const std::string& text) {
        Screen screen;
        screen.SetScrollRegion();
        screen.ClearRegion();
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            screen.WriteText(text.substr(start, end - start));
            if (end == std::string::npos)
                break;
            screen.EndLine();
            start = end + 2;
        }
        return screen;
    }
};

TEST(ElementReportBlockTest, EveryReportOfEverySharedBulletinAndOmmFileIsTheSameFromEveryWriter) {
    std::optional<fs::path> catalogue =
        testing::SharedBulletinPath("catalog-spacetrack-3le-2022.txt");
    if (!catalogue)
        GTEST_SKIP() << "the shared bulletins are not here";
    int files = 0;
    int ommFiles = 0;
    int sets = 0;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(catalogue->parent_path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "SOURCES.md")
            continue;
        SCOPED_TRACE(entry.path().string());
        EveryWriterRun run;
        run.WriteBulletin(entry.path());
        run.ExpectTheSameBytesEverywhere();
        sets += run.sets;
        ++files;
        ommFiles += entry.path().parent_path().filename() == "omm";
    }
    EXPECT_GE(files, 20);
    EXPECT_GE(ommFiles, 12);
    EXPECT_GT(sets, 24132 + 15985);
}

TEST(ElementReportBlockTest, FailingReportStopsAtTheSamePlaceInEveryWriter) {
    testing::TempDrive scratch;
    std::string broken = testing::SampleSetLines("BROKEN", "00002");
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    fs::path bulletin =
        scratch.WriteFile("BROKEN.TXT", testing::SampleSetLines("ALPHA", "00001") + broken);
    EveryWriterRun run;
    run.WriteBulletin(bulletin);
    EXPECT_EQ(run.sets, 2);
    EXPECT_EQ(run.failure, "Illegal function call");
    run.ExpectTheSameBytesEverywhere();
    EXPECT_TRUE(run.Block().ends_with("Revolution Number                 12345\r\n\r\n"))
        << "ends after row 19";
}

// The sample set with one field replaced.
ElementSet SampleWith(std::string ElementSet::*field, std::string text) {
    ElementSet set;
    CutLineOne(testing::SampleLineOne, set);
    CutLineTwo(testing::SampleLineTwo, set);
    set.SatelliteName = "SAMPLESAT";
    set.*field = std::move(text);
    return set;
}

// Control characters take no column in the print column: the writers agree on the
// blanks after them, in the name and in any field, also where the field has its
// whole width (its place laid out ahead) or not, and also on the screen, which shows
// most of them as signs and acts on some (the bell, the tab, clearing, going home).
TEST(ElementReportBlockTest, ControlCharactersInNamesAndFieldsGiveTheSameBytesFromEveryWriter) {
    using S = ElementSet;
    const std::vector<ElementSet> sets = {
        SampleWith(&S::SatelliteName, "ABCDEFGHIJKLMNO\x01\x02"),
        SampleWith(&S::SatelliteName,
                   "\x01\x02"
                   "ABCDEFGHIJKLMN"),
        SampleWith(&S::SatelliteName, "BELL\x07 TAB\t ESC\x1b[1m"),
        SampleWith(&S::SatelliteName, "ABCDEFGHIJKLMNOPQRSTUV\x1b\x7f"),
        SampleWith(&S::SatelliteName, "\xe9\xff\x80 SAT\x08"),
        SampleWith(&S::SatelliteName,
                   "FORM\x0c"
                   "FEED"),
        SampleWith(&S::SatelliteName, "VT\x0bHOME"),
        SampleWith(&S::CatalogNumber, "15\x01"),
        SampleWith(&S::CatalogNumber,
                   "\x1b"
                   "5427"),
        SampleWith(&S::EphemerisType, "\x01"),
        SampleWith(&S::LaunchPiece, "A\x02 "),
        SampleWith(&S::LaunchPiece, "A\xff "),  // printable: its place is filled ahead
        SampleWith(&S::LaunchNumber, "12\x1f"),
        SampleWith(&S::EpochYear, "9\x03"),
        SampleWith(&S::EpochDay, "123.456789\x01"),
        SampleWith(&S::Inclination, " 98.912\x05"),
        SampleWith(&S::Eccentricity,
                   ".\x01"
                   "012345"),
        SampleWith(&S::MeanMotionFirstDerivative, " .0000012\x1b"),
        SampleWith(&S::MeanMotionSecondDerivative,
                   "\x01"
                   "0000-0 "),
        SampleWith(&S::BstarTerm, " 1234\x02-3"),
        SampleWith(&S::RevolutionNumber, "1234\x1f"),
        SampleWith(&S::RevolutionNumber, "12"),  // a short line 2
        SampleWith(&S::EpochDay, "123.45"),      // a short line 1
    };
    EveryWriterRun run;
    for (const ElementSet& set : sets) {
        ASSERT_TRUE(run.Write(set)) << run.failure;
    }
    run.ExpectTheSameBytesEverywhere();
    EXPECT_NE(run.Block().find("Launch Number:      12\x1f\r\n"), std::string::npos);
}

// Row 1 for names holding control characters, from the file and from the printer:
// "Launch Year:" stays at column 40 for up to 14 printable characters and otherwise
// follows the name after one blank.
TEST(ElementReportBlockTest, ANameHoldingControlCharactersKeepsOneBlankBeforeLaunchYear) {
    struct Case {
        std::string name;
        std::string row;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNO\x01\x02",
         "Satellite Name:         ABCDEFGHIJKLMNO\x01\x02 Launch Year:        84"},
        {"\x01\x02"
         "ABCDEFGHIJKLMN",
         "Satellite Name:         \x01\x02"
         "ABCDEFGHIJKLMN Launch Year:        84"},
        {"ABCDEFGHIJKLM\x07\x1b",
         "Satellite Name:         ABCDEFGHIJKLM\x07\x1b  Launch Year:        84"},
        {"ABCDEFGHIJKLMNOPQRSTUV\x1b\x7f",
         "Satellite Name:         ABCDEFGHIJKLMNOPQRSTUV\x1b\x7f Launch Year:        84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EveryWriterRun run;
        run.Write(SampleWith(&ElementSet::SatelliteName, c.name));
        run.Close();
        EXPECT_EQ(run.Block().substr(0, run.Block().find("\r\n")), c.row);
        EXPECT_EQ(run.Printed().substr(0, run.Printed().find("\r\n")), c.row);
    }
}

// Row 1 of a report for a name of a given length.
std::string FirstRow(const std::string& name) {
    ElementSet set = SampleWith(&ElementSet::SatelliteName, name);
    testing::FixedClock fixedClock;
    ReportClock clock(fixedClock);
    std::string text;
    AppendElementReport(text, set, EarthConstants, clock);
    return text.substr(0, text.find("\r\n"));
}

TEST(ElementReportBlockTest, LongNamesPushLaunchYearRightByTheirExtraColumns) {
    struct Case {
        size_t nameLength;
        size_t labelColumn;  // 1-based
    };
    for (Case c : {Case{11, 40}, Case{14, 40}, Case{15, 41}, Case{24, 50}}) {
        SCOPED_TRACE(c.nameLength);
        std::string name(c.nameLength, 'N');
        std::string row = FirstRow(name);
        EXPECT_EQ(row.substr(24, c.nameLength), name);
        EXPECT_EQ(row.find("Launch Year:"), c.labelColumn - 1);
        EXPECT_EQ(row.find("84"), c.labelColumn + 20 - 1);
        EXPECT_EQ(row.size(), c.labelColumn + 21);
    }
}

// Standard output's block: the same report with LF line ends.
TEST(ElementReportBlockTest, AReportForStandardOutputEndsItsLinesInLineFeed) {
    ElementSet set = SampleWith(&ElementSet::SatelliteName, "SAMPLESAT");
    testing::FixedClock fixedClock("05-06-1993");
    ReportClock clock(fixedClock);
    std::string crLf;
    std::string lf;
    AppendElementReport(crLf, set, EarthConstants, clock);
    AppendElementReport(lf, set, EarthConstants, clock, "\n");
    EXPECT_EQ(crLf, testing::CrLfLines(testing::SampleReportLines));
    EXPECT_EQ(lf, WithLfLineEnds(crLf));
}

}  // namespace
}  // namespace velmo
