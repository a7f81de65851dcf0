#include "channels/channel_table.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include "support/failure_of.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos_names.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "screen/screen.h"
#include "support/stand_ins.h"
#include "support/standard_output_to_file.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using velmo::testing::FailureOf;

namespace fs = std::filesystem;
using testing::ReadHostFile;

// A table over a temporary drive whose current directory C:\HOME\ANN holds
// SAT\BULLETIN.TXT.
class ChannelTableTest : public ::testing::Test {
  protected:
    ChannelTableTest() : names(drive.Names()), channels(screen, names, printer, noEnds) {
        bulletin = drive.WriteFile("home/ann/sat/BULLETIN.TXT", BulletinText);
        screen.SetScrollRegion();
    }

    static constexpr const char* BulletinText = "ISS (ZARYA)\r\n1 25544U\r\n2 25544\r\n";
    testing::TempDrive drive;
    DosNames names;
    Screen screen;
    testing::CapturingPrinter printer;
    NoEndCheck noEnds;
    ChannelTable channels;
    fs::path bulletin;
};

TEST_F(ChannelTableTest, AFileHoldsExactlyWhatWasWrittenWithCrLfLineEnds) {
    channels.OpenOutputChannel("REPORT.TXT", 2);
    channels.WriteLine(2, "Quennal  -  V1.0");
    channels.EndLine(2);
    channels.WriteText(2, "Name:");
    channels.WriteBlanks(2, 4);
    channels.WriteText(2, "ISS");
    channels.EndLine(2);
    channels.CloseChannel({2});
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")),
              "Quennal  -  V1.0\r\n\r\nName:    ISS\r\n");
    EXPECT_FALSE(channels.IsOpen(2));
}

TEST_F(ChannelTableTest, OpeningAnExistingFileForOutputEmptiesIt) {
    channels.OpenOutputChannel("sat\\bulletin.txt", 2);
    channels.CloseChannel({2});
    EXPECT_EQ(ReadHostFile(bulletin), "");
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/sat/bulletin.txt")));  // no second file
}

TEST_F(ChannelTableTest, ANewFileKeepsTheNameAsWritten) {
    channels.OpenOutputChannel("C:\\HOME\\ANN\\Sat\\Out.Txt", 2);
    channels.CloseChannel({2});
    EXPECT_TRUE(fs::is_regular_file(drive.Host("home/ann/sat/Out.Txt")));
}

TEST_F(ChannelTableTest, TextWrittenOutReadsBackFieldByField) {
    channels.OpenOutputChannel("VELMO.CFG", 1);
    channels.WriteLine(1, "C:\\SAT\\");
    channels.WriteLine(1, "SCRN:");
    channels.WriteText(1, " 2 ");
    channels.EndLine(1);
    channels.WriteLine(1, "ISS (ZARYA)");
    channels.CloseChannel({1});
    channels.OpenInputChannel("velmo.cfg", 1);
    EXPECT_EQ(channels.ReadTextField(1), "C:\\SAT\\");
    EXPECT_EQ(channels.ReadTextField(1), "SCRN:");
    EXPECT_EQ(channels.ReadNumberField(1), 2);
    EXPECT_EQ(channels.ReadWholeLine(1), "ISS (ZARYA)");
    EXPECT_TRUE(channels.AtEndOfData(1));
    EXPECT_EQ(FailureOf([&] { channels.ReadTextField(1); }),
              FailureKindText(FailureKind::InputPastEnd));
}

TEST_F(ChannelTableTest, AFileOpenForInputCannotBeWrittenByAnyOtherName) {
    channels.OpenInputChannel("C:\\HOME\\ANN\\SAT\\BULLETIN.TXT", 1);
    fs::create_hard_link(bulletin, drive.Host("home/ann/LINKED.TXT"));
    const char* spellings[] = {
        "C:\\HOME\\ANN\\SAT\\BULLETIN.TXT", "c:\\home\\ann\\sat\\bulletin.txt",
        "/home/ann/sat/bulletin.txt",       "Sat/Bulletin.Txt",
        "..\\ann\\.\\sat\\BULLETIN.TXT",    "LINKED.TXT",
    };
    for (const char* name : spellings) {
        EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel(name, 2); }),
                  FailureKindText(FailureKind::FileAlreadyOpen))
            << name;
        EXPECT_FALSE(channels.IsOpen(2));
    }
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
    EXPECT_EQ(channels.ReadTextField(1), "ISS (ZARYA)");
}

TEST_F(ChannelTableTest, AFileOpenForOutputCannotBeOpenedForOutputAgain) {
    channels.OpenOutputChannel("OUT.TXT", 2);
    channels.WriteText(2, "kept");
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("out.txt", 4); }),
              FailureKindText(FailureKind::FileAlreadyOpen));
    channels.CloseChannel({2});
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/OUT.TXT")), "kept");
}

TEST_F(ChannelTableTest, OpeningForInputMakesNoTestOfOtherChannels) {
    channels.OpenInputChannel("SAT\\BULLETIN.TXT", 1);
    channels.OpenInputChannel("SAT\\BULLETIN.TXT", 3);
    EXPECT_EQ(channels.ReadTextField(1), "ISS (ZARYA)");
    EXPECT_EQ(channels.ReadTextField(3), "ISS (ZARYA)");
    channels.OpenOutputChannel("OUT.TXT", 2);
    channels.OpenInputChannel("OUT.TXT", 4);
    EXPECT_TRUE(channels.AtEndOfData(4));
}

TEST_F(ChannelTableTest, AChannelNumberHoldsOneChannel) {
    channels.OpenInputChannel("SAT\\BULLETIN.TXT", 1);
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("OTHER.TXT", 1); }),
              FailureKindText(FailureKind::FileAlreadyOpen));
    EXPECT_EQ(FailureOf([&] { channels.OpenInputChannel("SAT\\BULLETIN.TXT", 1); }),
              FailureKindText(FailureKind::FileAlreadyOpen));
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/OTHER.TXT")));
    channels.CloseChannel({1});
    channels.OpenOutputChannel("OTHER.TXT", 1);  // free again
    EXPECT_TRUE(channels.IsOpen(1));
}

TEST_F(ChannelTableTest, ChannelsAreUsedOnlyAsOpened) {
    channels.OpenInputChannel("SAT\\BULLETIN.TXT", 1);
    channels.OpenOutputChannel("OUT.TXT", 2);
    EXPECT_EQ(FailureOf([&] { channels.WriteText(1, "x"); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.EndLine(1); }), FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.WriteBlanks(1, 5); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.AtEndOfData(2); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.ReadTextField(2); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.ReadWholeLine(2); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.ReadTextField(3); }),
              FailureKindText(FailureKind::BadFileNumber));
    EXPECT_EQ(FailureOf([&] { channels.WriteText(3, "x"); }),
              FailureKindText(FailureKind::BadFileNumber));
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("X.TXT", 0); }),
              FailureKindText(FailureKind::BadFileNumber));
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("X.TXT", 256); }),
              FailureKindText(FailureKind::BadFileNumber));
}

TEST_F(ChannelTableTest, FilesThatCannotBeOpenedForInputFail) {
    struct Case {
        const char* name;
        const char* failure;
    };
    const Case cases[] = {
        {"SAT\\MISSING.TXT", FailureKindText(FailureKind::FileNotFound)},
        {"NOWHERE\\BULLETIN.TXT", FailureKindText(FailureKind::PathNotFound)},
        {"SAT\\*.TXT", FailureKindText(FailureKind::BadFileName)},  // FileExists would say yes
        {"SAT", FailureKindText(FailureKind::FileNotFound)},        // a directory
        {"D:\\BULLETIN.TXT", FailureKindText(FailureKind::PathNotFound)},
        {"SCRN:", FailureKindText(FailureKind::BadFileMode)},
        {"lpt1:", FailureKindText(FailureKind::BadFileMode)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureOf([&] { channels.OpenInputChannel(c.name, 1); }), c.failure) << c.name;
        EXPECT_FALSE(channels.IsOpen(1));
    }
}

TEST_F(ChannelTableTest, FilesThatCannotBeWrittenFail) {
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("NOWHERE\\OUT.TXT", 2); }),
              FailureKindText(FailureKind::PathNotFound));
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("SAT", 2); }),
              FailureKindText(FailureKind::PermissionDenied));
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("SAT\\*.OUT", 2); }),
              FailureKindText(FailureKind::BadFileName));
    EXPECT_FALSE(channels.IsOpen(2));
}

TEST_F(ChannelTableTest, ReadOnlyFilesAndFoldersAreNotWritten) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files";
    chmod(bulletin.c_str(), 0444);
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("SAT\\BULLETIN.TXT", 2); }),
              FailureKindText(FailureKind::PermissionDenied));
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
    chmod(drive.Host("home/ann/sat").c_str(), 0555);
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputChannel("SAT\\NEW.TXT", 2); }),
              FailureKindText(FailureKind::PermissionDenied));
    EXPECT_FALSE(channels.IsOpen(2));
}

TEST_F(ChannelTableTest, LongOutputIsWrittenOutWhileTheChannelIsOpen) {
    std::string line(99, 'x');
    channels.OpenOutputChannel("BIG.TXT", 2);
    for (int i = 0; i < 2000; ++i)
        channels.WriteLine(2, line);
    EXPECT_GT(fs::file_size(drive.Host("home/ann/BIG.TXT")), 0u);
    channels.CloseChannel({2});
    EXPECT_EQ(fs::file_size(drive.Host("home/ann/BIG.TXT")), 2000u * 101u);
}

TEST_F(ChannelTableTest, ClosingEverythingWritesOutWhatWasBuffered) {
    channels.OpenInputChannel("SAT\\BULLETIN.TXT", 1);
    channels.OpenOutputChannel("PARTIAL.TXT", 2);
    channels.OpenOutputChannel("LPT1:", 4);
    channels.WriteLine(2, "written before the failure");
    channels.WriteText(4, "half a copy");
    channels.CloseAllChannels();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/PARTIAL.TXT")), "written before the failure\r\n");
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], "half a copy");
    EXPECT_FALSE(channels.IsOpen(1));
    EXPECT_FALSE(channels.IsOpen(2));
    EXPECT_FALSE(channels.IsOpen(4));
}

TEST_F(ChannelTableTest, ClosingEverythingNeverFailsAndClosesTheRestAfterAFailure) {
    printer.refuse = true;
    channels.OpenOutputChannel("LPT1:", 1);
    channels.OpenOutputChannel("AFTER.TXT", 2);
    channels.WriteText(1, "refused");
    channels.WriteText(2, "kept");
    EXPECT_NO_THROW(channels.CloseAllChannels());
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/AFTER.TXT")), "kept");
    EXPECT_FALSE(channels.IsOpen(1));
}

TEST_F(ChannelTableTest, ClosingSeveralChannelsClosesAllOfThemBeforeAFailureIsPassedOn) {
    printer.refuse = true;
    channels.OpenOutputChannel("LPT1:", 4);
    channels.OpenOutputChannel("OUT.TXT", 2);
    channels.WriteText(4, "refused");
    channels.WriteText(2, "kept");
    EXPECT_EQ(FailureOf([&] {
                  channels.CloseChannel({4, 2, 3});
              }),
              FailureKindText(FailureKind::DeviceUnavailable));
    EXPECT_FALSE(channels.IsOpen(4));
    EXPECT_FALSE(channels.IsOpen(2));
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/OUT.TXT")), "kept");
}

TEST_F(ChannelTableTest, TheTableWritesOutItsChannelsWhenItGoes) {
    {
        ChannelTable other(screen, names, printer, noEnds);
        other.OpenOutputChannel("LAST.TXT", 2);
        other.WriteText(2, "last words");
    }
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/LAST.TXT")), "last words");
}

TEST_F(ChannelTableTest, ThePrinterGetsTheWholeChannelAsOneJobWithItsLineWidth) {
    channels.OpenOutputChannel("LPT1:", 4);
    channels.WriteLine(4, "Quennal  -  V1.0");
    channels.WriteLine(4, std::string(85, 'p'));
    channels.WriteBlanks(4, 4);
    channels.WriteText(4, "x");
    channels.WriteBlanks(4, 77);  // blanks are characters: the full line ends first
    channels.WriteText(4, "y");
    EXPECT_TRUE(printer.jobs.empty());  // nothing goes before the channel is closed
    channels.CloseChannel({4});
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], "Quennal  -  V1.0\r\n" + std::string(80, 'p') + "\r\n" +
                                   std::string(5, 'p') + "\r\n    x" + std::string(75, ' ') +
                                   "\r\n  y");
}

TEST_F(ChannelTableTest, DeviceNamesAreKnownByTheirFirstFiveCharactersInAnyCase) {
    channels.OpenOutputChannel("lpt1:", 4);
    channels.WriteText(4, "lower");
    channels.CloseChannel({4});
    channels.OpenOutputChannel("Lpt1:REPORT", 4);
    channels.WriteText(4, "suffix");
    channels.CloseChannel({4});
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"lower", "suffix"}));

    channels.OpenOutputChannel("scrn:", 2);
    channels.WriteText(2, "on screen");
    channels.CloseChannel({2});
    EXPECT_EQ(screen.RowText(1).substr(0, 9), "on screen");
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/scrn:")));
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/lpt1:")));
}

// A long job goes to the printer in pieces as it is written, so memory stays flat;
// it is printed only once the channel is closed.
TEST_F(ChannelTableTest, ALongPrinterJobIsHandedOnInPiecesAndPrintedWhole) {
    channels.OpenOutputChannel("LPT1:", 2);
    const std::string line(70, 'r');
    for (int i = 0; i < 5000; ++i)
        channels.WriteLine(2, line);
    EXPECT_GE(printer.pieces, 5);
    EXPECT_TRUE(printer.jobs.empty());
    channels.CloseChannel({2});
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].size(), 5000u * 72u);
}

// As the program ends on a signal: files keep what was written, a printer job that
// was not handed over is cancelled, not printed in part.
TEST_F(ChannelTableTest, AbandoningKeepsFilesAndCancelsThePrinterJob) {
    channels.OpenOutputChannel("KEPT.TXT", 2);
    channels.WriteLine(2, "complete set");
    channels.OpenOutputChannel("LPT1:", 4);
    // More than one piece: the spooler's job has begun.
    for (int i = 0; i < 2000; ++i)
        channels.WriteLine(4, std::string(70, 'h'));
    channels.AbandonAllChannels();
    EXPECT_FALSE(channels.IsOpen(2));
    EXPECT_FALSE(channels.IsOpen(4));
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/KEPT.TXT")), "complete set\r\n");
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(printer.cancelled, 1);
}

// A signal while the trap waits for the printer still ends the program; the other
// channels are closed on the way, keeping what was written to them.
TEST_F(ChannelTableTest, AnEndRequestWhileClosingEverythingGoesOnAfterTheRestIsClosed) {
    printer.endWhileFinishing = true;
    channels.OpenOutputChannel("LPT1:", 2);
    channels.WriteLine(2, "copy");
    channels.OpenOutputChannel("REST.TXT", 3);
    channels.WriteLine(3, "kept");
    EXPECT_THROW(channels.CloseAllChannels(), EndRequested);
    EXPECT_FALSE(channels.IsOpen(2));
    EXPECT_FALSE(channels.IsOpen(3));
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REST.TXT")), "kept\r\n");
}

TEST_F(ChannelTableTest, ATableThatGoesAwayCancelsItsPrinterJob) {
    {
        ChannelTable leaving(screen, names, printer, noEnds);
        leaving.OpenOutputChannel("LPT1:", 4);
        for (int i = 0; i < 2000; ++i)
            leaving.WriteLine(4, std::string(70, 'u'));
    }
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(printer.cancelled, 1);
}

// Failures name the channel's file, as the program opened it.
TEST_F(ChannelTableTest, FailuresCarryTheNameOfTheFile) {
    const auto fullText = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Failure& failure) {
            return FailureWords(failure, FailureAudience::Menus);
        }
        return std::string("no failure");
    };
    EXPECT_EQ(fullText([&] { channels.OpenOutputChannel("C:\\NODIR\\OUT.TXT", 2); }),
              "Path not found: C:\\NODIR\\OUT.TXT");
    EXPECT_EQ(fullText([&] { channels.OpenInputChannel("MISSING.TXT", 1); }),
              "File not found: MISSING.TXT");
    channels.OpenInputChannel("sat\\bulletin.txt", 1);
    EXPECT_EQ(fullText([&] {
                  while (true)
                      channels.ReadTextField(1);
              }),
              "Input past end of file: sat\\bulletin.txt");
}

TEST_F(ChannelTableTest, APrinterChannelWithNothingWrittenSendsNoJob) {
    channels.OpenOutputChannel("LPT1:", 4);
    channels.CloseChannel({4});
    EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(ChannelTableTest, ARefusedPrinterJobFailsTheClose) {
    printer.refuse = true;
    channels.OpenOutputChannel("LPT1:", 4);
    channels.WriteLine(4, "copy");
    EXPECT_EQ(FailureOf([&] { channels.CloseChannel({4}); }),
              FailureKindText(FailureKind::DeviceUnavailable));
    EXPECT_FALSE(channels.IsOpen(4));
}

TEST_F(ChannelTableTest, ScreenOutputLandsAtTheCursorInTheColoursOfTheMoment) {
    channels.OpenOutputChannel("SCRN:", 2);
    screen.SetColors(14, 1);
    screen.PlaceCursor(3, 5);
    channels.WriteText(2, "AB");
    screen.SetColors(15, 0);
    channels.WriteText(2, "C");
    channels.EndLine(2);
    channels.WriteText(2, "D");
    EXPECT_EQ(screen.RowText(3).substr(4, 3), "ABC");
    EXPECT_EQ(screen.At(3, 5), (Cell{'A', 14, 1}));
    EXPECT_EQ(screen.At(3, 7), (Cell{'C', 15, 0}));
    EXPECT_EQ(screen.At(4, 1), (Cell{'D', 15, 0}));
}

TEST_F(ChannelTableTest, ScreenOutputFollowsTheScreensFitRuleAndBlanksWrapAtColumn80) {
    channels.OpenOutputChannel("SCRN:", 2);
    screen.PlaceCursor(5, 75);
    channels.WriteText(2, "TOO LONG HERE");  // does not fit into columns 75 to 80
    EXPECT_EQ(screen.RowText(6).substr(0, 13), "TOO LONG HERE");
    channels.WriteBlanks(2, 6);
    channels.WriteText(2, "X");
    EXPECT_EQ(screen.At(6, 20).character, 'X');
    screen.PlaceCursor(7, 78);
    channels.WriteBlanks(2, 5);  // no fit rule: three blanks here, two on the next row
    channels.WriteText(2, "Y");
    EXPECT_EQ(screen.At(8, 3).character, 'Y');
    EXPECT_EQ(screen.RowText(7).substr(77), "   ");
}

TEST_F(ChannelTableTest, AHostPathIsTakenExactlyAsWritten) {
    // The DOS-style names would find BULLETIN.TXT for bulletin.txt; a host path does not.
    EXPECT_EQ(
        FailureOf([&] { channels.OpenInputFile(drive.Host("home/ann/sat/bulletin.txt"), 1); }),
        "File not found");
    EXPECT_FALSE(channels.IsOpen(1));
    channels.OpenInputFile(bulletin, 1);
    EXPECT_EQ(channels.ReadWholeLine(1), "ISS (ZARYA)");
    channels.OpenOutputFile(drive.Host("home/ann/sat/bulletin.TXT"), 2);
    channels.WriteLine(2, "new");
    channels.CloseChannel({1, 2});
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/sat/bulletin.TXT")), "new\r\n");
}

TEST_F(ChannelTableTest, AHostPathOpenOnAChannelIsNotOpenedForOutput) {
    channels.OpenInputFile(bulletin, 1);
    EXPECT_EQ(FailureOf([&] { channels.OpenOutputFile(bulletin, 2); }), "File already open");
    channels.CloseChannel({1});
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
}

TEST_F(ChannelTableTest, BytesTakenCountsWhatTheReadsHaveUsed) {
    channels.OpenInputFile(bulletin, 1);
    EXPECT_EQ(channels.BytesTaken(1), 0u);
    channels.ReadWholeLine(1);
    EXPECT_EQ(channels.BytesTaken(1), 13u);  // "ISS (ZARYA)" and its CR LF
    channels.ReadWholeLine(1);
    channels.ReadWholeLine(1);
    EXPECT_EQ(channels.BytesTaken(1), std::string(BulletinText).size());
}

TEST_F(ChannelTableTest, BytesTakenCountsPastTheFirstBlockOfALargeFile) {
    const std::string line(99, 'x');
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += line + "\n";
    fs::path large = drive.WriteFile("home/ann/LARGE.TXT", text);
    channels.OpenInputFile(large, 1);
    for (int i = 0; i < 1500; ++i)
        channels.ReadWholeLine(1);
    EXPECT_EQ(channels.BytesTaken(1), 150000u);
}

using testing::StandardOutputToFile;

TEST_F(ChannelTableTest, StandardOutputGetsLinesEndedByLineFeedAndStaysOpen) {
    fs::path captured = drive.Host("stdout.txt");
    {
        StandardOutputToFile redirect(captured);
        channels.OpenStandardOutput(2);
        channels.WriteLine(2, "Quennal");
        channels.WriteText(2, "Name:");
        channels.WriteBlanks(2, 4);
        channels.WriteLine(2, "ISS");
        channels.CloseChannel({2});
        EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);
    }
    EXPECT_EQ(ReadHostFile(captured), "Quennal\nName:    ISS\n");
}

// A writer of whole lines gets the block of a disk file or of standard output, with
// the line end each takes, only at the start of a line; never that of a device.
TEST_F(ChannelTableTest, FilesAndStandardOutputHandOutTheirBlockWithTheirLineEnd) {
    fs::path captured = drive.Host("stdout.txt");
    {
        StandardOutputToFile redirect(captured);
        channels.OpenStandardOutput(5);
    }
    channels.OpenOutputChannel("REPORT.TXT", 2);
    channels.OpenOutputChannel("LPT1:", 4);
    channels.OpenOutputChannel("SCRN:", 6);
    for (auto [channel, lineEnd] : {std::pair{2, "\r\n"}, std::pair{5, "\n"}}) {
        SCOPED_TRACE(channel);
        channels.WriteText(channel, "head");
        EXPECT_EQ(channels.WholeLineBlock(channel).text, nullptr);  // in mid-line
        channels.EndLine(channel);
        ChannelTable::LineBlock block = channels.WholeLineBlock(channel);
        ASSERT_NE(block.text, nullptr);
        EXPECT_EQ(block.lineEnd, lineEnd);
        *block.text += std::string("body") + lineEnd;
        channels.WholeLinesWritten(channel);
        EXPECT_NE(channels.WholeLineBlock(channel).text, nullptr);
    }
    EXPECT_EQ(channels.WholeLineBlock(4).text, nullptr);
    EXPECT_EQ(channels.WholeLineBlock(6).text, nullptr);
    channels.CloseAllChannels();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")), "head\r\nbody\r\n");
    EXPECT_EQ(ReadHostFile(captured), "head\nbody\n");
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

// Streams handed to the table: what a terminal gets, and what a pipe gets.
class ChannelStreamTest : public ::testing::Test {
  protected:
    ChannelStreamTest() : names(drive.Names()), channels(screen, names, printer, noEnds) {}

    testing::TempDrive drive;
    DosNames names;
    Screen screen;
    testing::CapturingPrinter printer;
    NoEndCheck noEnds;
    ChannelTable channels;
};

// A name that retitles the window and clears the screen.
constexpr std::string_view HostileName =
    "EVIL\x1b]0;owned\x07\x1b[2J\x9b"
    "1m";

TEST_F(ChannelStreamTest, ATerminalGetsNoControlCharactersAPipeGetsTheBytes) {
    int controller = -1;
    int terminal = -1;
    ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    FileHandle reading(controller);
    channels.OpenOutputStream(FileHandle(terminal), "standard output", 2, "\n");
    channels.WriteLine(2, HostileName);
    channels.CloseChannel({2});
    char shown[256];
    const ssize_t count = ::read(reading.Get(), shown, sizeof shown);
    ASSERT_GT(count, 0);
    const std::string text(shown, static_cast<size_t>(count));
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
    EXPECT_EQ(text.find('\x9b'), std::string::npos) << text;
    EXPECT_EQ(text.rfind("EVIL", 0), 0u) << text;

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    FileHandle fromPipe(ends[0]);
    channels.OpenOutputStream(FileHandle(ends[1]), "standard output", 2, "\n");
    channels.WriteLine(2, HostileName);
    channels.CloseChannel({2});
    const ssize_t piped = ::read(fromPipe.Get(), shown, sizeof shown);
    EXPECT_EQ(std::string(shown, static_cast<size_t>(std::max<ssize_t>(piped, 0))),
              std::string(HostileName) + "\n");
}

TEST_F(ChannelStreamTest, AnInputStreamIsReadAsAFileIsAndNamedAsGiven) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    {
        FileHandle writing(ends[1]);
        ASSERT_EQ(::write(writing.Get(), "ISS (ZARYA)\n1 2\n", 16), 16);
    }
    channels.OpenInputStream(FileHandle(ends[0]), "standard input", 1);
    EXPECT_EQ(channels.ReadTextField(1), "ISS (ZARYA)");
    EXPECT_EQ(channels.ReadTextField(1), "1 2");
    try {
        channels.ReadTextField(1);
        ADD_FAILURE() << "read past the end";
    } catch (const Failure& failure) {
        EXPECT_EQ(FailureWords(failure, FailureAudience::Menus),
                  "Input past end of file: standard input");
    }
}

}  // namespace
}  // namespace velmo
