#include "channels/channel_table.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "support/failure_of.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "channels/line_output.h"
#include "platform/dos_names.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "platform/host_files.h"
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
    // The table is built from the members before it, so their order of declaration matters: they
    // exist when it is made and are still there when it goes and closes what is left open.
    ChannelTableTest() : names(drive.Names()), channels(screen, names, printer, noEnds) {
        bulletin = drive.WriteFile("home/ann/sat/BULLETIN.TXT", BulletinText);
        screen.SetScrollRegion();
    }

    // The first line with its CR LF is 13 bytes, a count the tests of BytesTaken rely on.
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
    ChannelHandle report = channels.OpenOutput("REPORT.TXT");
    const int out = report.Number();
    channels.WriteLine(out, "Quennal  -  V1.0");
    // WriteLine has already ended its line, so this adds an empty one.
    channels.EndLine(out);
    channels.WriteText(out, "Name:");
    channels.WriteBlanks(out, 4);
    channels.WriteText(out, "ISS");
    channels.EndLine(out);
    report.Close();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")),
              "Quennal  -  V1.0\r\n\r\nName:    ISS\r\n");
    // The number was kept in a variable because the table, not the handle, is asked about it after
    // the close.
    EXPECT_FALSE(channels.IsOpen(out));
}

TEST_F(ChannelTableTest, OpeningAnExistingFileForOutputEmptiesIt) {
    // The lower-case name finds the existing BULLETIN.TXT, so that file is emptied.
    channels.OpenOutput("sat\\bulletin.txt").Close();
    EXPECT_EQ(ReadHostFile(bulletin), "");
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/sat/bulletin.txt")));  // no second file
}

TEST_F(ChannelTableTest, ANewFileKeepsTheNameAsWritten) {
    // The folder written as Sat is matched to the existing sat, while the new file takes its case
    // from the name given.
    channels.OpenOutput("C:\\HOME\\ANN\\Sat\\Out.Txt").Close();
    EXPECT_TRUE(fs::is_regular_file(drive.Host("home/ann/sat/Out.Txt")));
}

TEST_F(ChannelTableTest, TextWrittenOutReadsBackFieldByField) {
    ChannelHandle written = channels.OpenOutput("VELMO.CFG");
    const int out = written.Number();
    channels.WriteLine(out, "C:\\SAT\\");
    channels.WriteLine(out, "SCRN:");
    // The blanks around the 2 are not part of the number read back below.
    channels.WriteText(out, " 2 ");
    channels.EndLine(out);
    channels.WriteLine(out, "ISS (ZARYA)");
    written.Close();
    ChannelHandle read = channels.OpenInput("velmo.cfg");
    const int in = read.Number();
    EXPECT_EQ(channels.ReadTextField(in), "C:\\SAT\\");
    EXPECT_EQ(channels.ReadTextField(in), "SCRN:");
    EXPECT_EQ(channels.ReadNumberField(in), 2);
    EXPECT_EQ(channels.ReadWholeLine(in), "ISS (ZARYA)");
    EXPECT_TRUE(channels.AtEndOfData(in));
    // The end of the data can be asked about beforehand; a read that ignores it fails and does not
    // give an empty text.
    EXPECT_EQ(FailureOf([&] { channels.ReadTextField(in); }),
              FailureKindText(FailureKind::InputPastEnd));
}

TEST_F(ChannelTableTest, AFileOpenForInputCannotBeWrittenByAnyOtherName) {
    ChannelHandle input = channels.OpenInput("C:\\HOME\\ANN\\SAT\\BULLETIN.TXT");
    // A second name for the same file. Comparing paths would miss it, so the table has to compare
    // the identity of the files.
    fs::create_hard_link(bulletin, drive.Host("home/ann/LINKED.TXT"));
    const char* spellings[] = {
        "C:\\HOME\\ANN\\SAT\\BULLETIN.TXT", "c:\\home\\ann\\sat\\bulletin.txt",
        "/home/ann/sat/bulletin.txt",       "Sat/Bulletin.Txt",
        "..\\ann\\.\\sat\\BULLETIN.TXT",    "LINKED.TXT",
    };
    // Opening for output empties a file, so the refusal has to come before the file is touched.
    // The bulletin's text is compared after the loop for that reason.
    for (const char* name : spellings) {
        EXPECT_EQ(FailureOf([&] { channels.OpenOutput(name); }),
                  FailureKindText(FailureKind::FileAlreadyOpen))
            << name;
        // The refused open would have had the next number; nothing may be left open under it.
        EXPECT_FALSE(channels.IsOpen(input.Number() + 1));
    }
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
    // The input channel still reads from its start after all the refusals.
    EXPECT_EQ(channels.ReadTextField(input.Number()), "ISS (ZARYA)");
}

TEST_F(ChannelTableTest, AFileOpenForOutputCannotBeOpenedForOutputAgain) {
    ChannelHandle output = channels.OpenOutput("OUT.TXT");
    channels.WriteText(output.Number(), "kept");
    // The name differs only in case and reaches the file that is already open, so "kept" survives
    // in the buffer and the file.
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("out.txt"); }),
              FailureKindText(FailureKind::FileAlreadyOpen));
    output.Close();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/OUT.TXT")), "kept");
}

TEST_F(ChannelTableTest, OpeningForInputMakesNoTestOfOtherChannels) {
    ChannelHandle first = channels.OpenInput("SAT\\BULLETIN.TXT");
    ChannelHandle second = channels.OpenInput("SAT\\BULLETIN.TXT");
    EXPECT_EQ(channels.ReadTextField(first.Number()), "ISS (ZARYA)");
    EXPECT_EQ(channels.ReadTextField(second.Number()), "ISS (ZARYA)");
    // A file being written may be opened for input as well. Nothing has been written to it, so the
    // reader is at the end at once.
    ChannelHandle output = channels.OpenOutput("OUT.TXT");
    ChannelHandle outputRead = channels.OpenInput("OUT.TXT");
    EXPECT_TRUE(channels.AtEndOfData(outputRead.Number()));
}

TEST_F(ChannelTableTest, ChannelsAreUsedOnlyAsOpened) {
    ChannelHandle input = channels.OpenInput("SAT\\BULLETIN.TXT");
    ChannelHandle output = channels.OpenOutput("OUT.TXT");
    const int in = input.Number();
    const int out = output.Number();
    // A wrong direction is BadFileMode, both for writes to an input channel and for reads from an
    // output one.
    EXPECT_EQ(FailureOf([&] { channels.WriteText(in, "x"); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.EndLine(in); }), FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.WriteBlanks(in, 5); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.AtEndOfData(out); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.ReadTextField(out); }),
              FailureKindText(FailureKind::BadFileMode));
    EXPECT_EQ(FailureOf([&] { channels.ReadWholeLine(out); }),
              FailureKindText(FailureKind::BadFileMode));
    // One above the highest number in use is surely not open, and that gives BadFileNumber instead
    // of BadFileMode.
    const int unopened = std::max(in, out) + 1;
    EXPECT_EQ(FailureOf([&] { channels.ReadTextField(unopened); }),
              FailureKindText(FailureKind::BadFileNumber));
    EXPECT_EQ(FailureOf([&] { channels.WriteText(unopened, "x"); }),
              FailureKindText(FailureKind::BadFileNumber));
}

TEST_F(ChannelTableTest, FilesThatCannotBeOpenedForInputFail) {
    struct Case {
        const char* name;
        const char* failure;
    };
    // A missing folder and a missing file give different failures, and a device name is refused by
    // its mode before any file is looked for.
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
        EXPECT_EQ(FailureOf([&] { channels.OpenInput(c.name); }), c.failure) << c.name;
        EXPECT_FALSE(channels.IsOpen(1));  // the number the channel would have had
    }
}

TEST_F(ChannelTableTest, FilesThatCannotBeWrittenFail) {
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("NOWHERE\\OUT.TXT"); }),
              FailureKindText(FailureKind::PathNotFound));
    // A directory gives PermissionDenied for output, though the same name gives FileNotFound for
    // input.
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("SAT"); }),
              FailureKindText(FailureKind::PermissionDenied));
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("SAT\\*.OUT"); }),
              FailureKindText(FailureKind::BadFileName));
    EXPECT_FALSE(channels.IsOpen(1));
}

TEST_F(ChannelTableTest, ReadOnlyFilesAndFoldersAreNotWritten) {
    // Permission bits do not hold the superuser back, so the refusals below would not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files";
    chmod(bulletin.c_str(), 0444);
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("SAT\\BULLETIN.TXT"); }),
              FailureKindText(FailureKind::PermissionDenied));
    // The refused open must not have emptied the file.
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
    // Without write permission on the folder no new entry can be made in it, whatever the file's
    // own mode would be.
    chmod(drive.Host("home/ann/sat").c_str(), 0555);
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("SAT\\NEW.TXT"); }),
              FailureKindText(FailureKind::PermissionDenied));
    EXPECT_FALSE(channels.IsOpen(1));
}

// 3 MB: more blocks than may wait to be written behind, so some must be on the file
// before the channel is closed.
TEST_F(ChannelTableTest, LongOutputIsWrittenOutWhileTheChannelIsOpen) {
    // 99 characters and CR LF make 101 bytes a line, so 30000 lines are 3,030,000 bytes.
    std::string line(99, 'x');
    constexpr size_t Lines = 30000;
    ChannelHandle big = channels.OpenOutput("BIG.TXT");
    for (size_t i = 0; i < Lines; ++i)
        channels.WriteLine(big.Number(), line);
    // Read before the close on purpose: a size above 0 shows that blocks have reached the file
    // already.
    EXPECT_GT(fs::file_size(drive.Host("home/ann/BIG.TXT")), 0u);
    big.Close();
    EXPECT_EQ(fs::file_size(drive.Host("home/ann/BIG.TXT")), Lines * 101u);
}

// Lines of their own length and text, so one dropped, doubled or out of place shows;
// the last ones, after the last full block, are written as the channel closes.
TEST_F(ChannelTableTest, ALongFileHoldsEveryLineInOrder) {
    ChannelHandle big = channels.OpenOutput("BIG.TXT");
    std::string expected;
    for (int i = 0; i < 40000; ++i) {
        // The number makes each line's text its own, and the dots, 0 to 89 of them, shift where
        // the lines fall in a block.
        const std::string line = std::to_string(i) + std::string(static_cast<size_t>(i % 90), '.');
        channels.WriteLine(big.Number(), line);
        expected += line + "\r\n";
    }
    big.Close();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/BIG.TXT")), expected);
}

// Past the file size limit a write fails as on a full disk: the failure of a block
// written behind reaches the writer of a later line or the closing, naming the file,
// and nothing more is written.
TEST_F(ChannelTableTest, AFileThatCannotGrowFailsTheLongOutputWithItsName) {
    struct sigaction ignore {};
    struct sigaction before {};
    // By default SIGXFSZ ends the process. Ignored, it leaves the write to fail with an error,
    // which the channel can turn into a Failure.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // afterwards without privileges.
    const struct rlimit small = {1024 * 1024, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    ChannelHandle big = channels.OpenOutput("BIG.TXT");
    const std::string line(99, 'x');
    std::string failure;
    // Declared outside the try block, so the count is still there after the failure. At 101 bytes
    // a line, 1 MiB is passed after about 10,380 of the 40,000 lines.
    int linesWritten = 0;
    try {
        for (; linesWritten < 40000; ++linesWritten)
            channels.WriteLine(big.Number(), line);
        big.Close();
    } catch (const Failure& thrown) {
        failure = FailureWords(thrown, FailureAudience::Menus);
    }
    // Closes while the small limit still stands; lifted first, it could let buffered text go into
    // the file after the failure.
    channels.CloseAllChannels();
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &before, nullptr);

    EXPECT_EQ(failure, "Disk full: BIG.TXT");
    EXPECT_LE(fs::file_size(drive.Host("home/ann/BIG.TXT")), 1024u * 1024u);
    // A count below 40000 means a WriteLine threw. Had the failure waited for Close, the loop
    // would have run to its end.
    EXPECT_LT(linesWritten, 40000) << "the failure came only with the closing";
}

TEST_F(ChannelTableTest, ClosingEverythingWritesOutWhatWasBuffered) {
    ChannelHandle input = channels.OpenInput("SAT\\BULLETIN.TXT");
    ChannelHandle partial = channels.OpenOutput("PARTIAL.TXT");
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    channels.WriteLine(partial.Number(), "written before the failure");
    channels.WriteText(copy.Number(), "half a copy");
    // The trap's way of closing: files get their buffered text and the unfinished printer copy is
    // still printed, unlike with AbandonAllChannels.
    channels.CloseAllChannels();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/PARTIAL.TXT")), "written before the failure\r\n");
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], "half a copy");
    // The handles were not closed themselves; they see that the table has closed their channels.
    EXPECT_FALSE(input.IsOpen());
    EXPECT_FALSE(partial.IsOpen());
    EXPECT_FALSE(copy.IsOpen());
}

TEST_F(ChannelTableTest, ClosingEverythingNeverFailsAndClosesTheRestAfterAFailure) {
    // The printer channel is opened first, so its failure comes up with the file still waiting to
    // be closed.
    printer.refuse = true;
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    ChannelHandle after = channels.OpenOutput("AFTER.TXT");
    channels.WriteText(copy.Number(), "refused");
    channels.WriteText(after.Number(), "kept");
    // The refusal is swallowed here; CloseTogether, by contrast, passes it on.
    EXPECT_NO_THROW(channels.CloseAllChannels());
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/AFTER.TXT")), "kept");
    EXPECT_FALSE(copy.IsOpen());
}

TEST_F(ChannelTableTest, ClosingSeveralChannelsClosesAllOfThemBeforeAFailureIsPassedOn) {
    printer.refuse = true;
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    ChannelHandle output = channels.OpenOutput("OUT.TXT");
    ChannelHandle closedBefore = channels.OpenOutput("GONE.TXT");
    // A handle that is already closed may be in the list and is passed over.
    closedBefore.Close();
    channels.WriteText(copy.Number(), "refused");
    channels.WriteText(output.Number(), "kept");
    EXPECT_EQ(FailureOf([&] {
                  CloseTogether({&copy, &output, &closedBefore});
              }),
              FailureKindText(FailureKind::DeviceUnavailable));
    // The channel whose job was refused counts as closed too, so its number is not held.
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/OUT.TXT")), "kept");
}

TEST_F(ChannelTableTest, TheTableWritesOutItsChannelsWhenItGoes) {
    // A failure unwinding past the handle leaves the channel to the table.
    try {
        // Declared inside the try block, so the table goes during the unwinding, after the handle
        // that leaves the channel to it.
        ChannelTable other(screen, names, printer, noEnds);
        ChannelHandle last = other.OpenOutput("LAST.TXT");
        other.WriteText(last.Number(), "last words");
        throw Failure(FailureKind::Overflow);
    } catch (const Failure&) {
    }
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/LAST.TXT")), "last words");
}

TEST_F(ChannelTableTest, ThePrinterGetsTheWholeChannelAsOneJobWithItsLineWidth) {
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    const int out = copy.Number();
    channels.WriteLine(out, "Quennal  -  V1.0");
    // 85 characters break at the line width of 80 and leave 5 on the next line.
    channels.WriteLine(out, std::string(85, 'p'));
    channels.WriteBlanks(out, 4);
    channels.WriteText(out, "x");
    // The x stands in column 5, so 75 of the 77 blanks fill the line to 80 and 2 begin the next,
    // which puts the y in column 3.
    channels.WriteBlanks(out, 77);  // blanks are characters: the full line ends first
    channels.WriteText(out, "y");
    EXPECT_TRUE(printer.jobs.empty());  // nothing goes before the channel is closed
    copy.Close();
    ASSERT_EQ(printer.jobs.size(), 1u);
    // The text after the last line end is printed as it stands; the close adds no line end.
    EXPECT_EQ(printer.jobs[0], "Quennal  -  V1.0\r\n" + std::string(80, 'p') + "\r\n" +
                                   std::string(5, 'p') + "\r\n    x" + std::string(75, ' ') +
                                   "\r\n  y");
}

TEST_F(ChannelTableTest, DeviceNamesAreKnownByTheirFirstFiveCharactersInAnyCase) {
    ChannelHandle device = channels.OpenOutput("lpt1:");
    channels.WriteText(device.Number(), "lower");
    device.Close();
    // The text after the colon is ignored: this is still the printer and not a file. The closed
    // handle can be given a new channel.
    device = channels.OpenOutput("Lpt1:REPORT");
    channels.WriteText(device.Number(), "suffix");
    device.Close();
    EXPECT_EQ(printer.jobs, (std::vector<std::string>{"lower", "suffix"}));

    device = channels.OpenOutput("scrn:");
    channels.WriteText(device.Number(), "on screen");
    device.Close();
    // Nothing had been written to the screen before, so the text starts in row 1.
    EXPECT_EQ(screen.RowText(1).substr(0, 9), "on screen");
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/scrn:")));
    EXPECT_FALSE(fs::exists(drive.Host("home/ann/lpt1:")));
}

// A long job goes to the printer in pieces as it is written, so memory stays flat;
// it is printed only once the channel is closed.
TEST_F(ChannelTableTest, ALongPrinterJobIsHandedOnInPiecesAndPrintedWhole) {
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    const std::string line(70, 'r');
    for (int i = 0; i < 5000; ++i)
        channels.WriteLine(copy.Number(), line);
    // Counted before the close: pieces have been handed on while no job is printed yet.
    EXPECT_GE(printer.pieces, 5);
    EXPECT_TRUE(printer.jobs.empty());
    copy.Close();
    ASSERT_EQ(printer.jobs.size(), 1u);
    // Each line is 70 characters and CR LF, so the job has 5000 x 72 = 360,000 bytes, with nothing
    // lost between the pieces.
    EXPECT_EQ(printer.jobs[0].size(), 5000u * 72u);
}

// As the program ends on a signal: files keep what was written, a printer job that
// was not handed over is cancelled, not printed in part.
TEST_F(ChannelTableTest, AbandoningKeepsFilesAndCancelsThePrinterJob) {
    ChannelHandle kept = channels.OpenOutput("KEPT.TXT");
    channels.WriteLine(kept.Number(), "complete set");
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    // More than one piece: the spooler's job has begun.
    for (int i = 0; i < 2000; ++i)
        channels.WriteLine(copy.Number(), std::string(70, 'h'));
    // The file channel was opened before the printer's, and each must be ended in its own way: one
    // written out, the other cancelled.
    channels.AbandonAllChannels();
    EXPECT_FALSE(kept.IsOpen());
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/KEPT.TXT")), "complete set\r\n");
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(printer.cancelled, 1);
}

// A signal while the trap waits for the printer still ends the program; the other
// channels are closed on the way, keeping what was written to them.
TEST_F(ChannelTableTest, AnEndRequestWhileClosingEverythingGoesOnAfterTheRestIsClosed) {
    printer.endWhileFinishing = true;
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    channels.WriteLine(copy.Number(), "copy");
    ChannelHandle rest = channels.OpenOutput("REST.TXT");
    channels.WriteLine(rest.Number(), "kept");
    // CloseAllChannels swallows a Failure but lets EndRequested through, once REST.TXT, opened
    // after the printer, is closed as well.
    EXPECT_THROW(channels.CloseAllChannels(), EndRequested);
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_FALSE(rest.IsOpen());
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REST.TXT")), "kept\r\n");
}

TEST_F(ChannelTableTest, ATableThatGoesAwayCancelsItsPrinterJob) {
    try {
        // A table going away treats the printer as AbandonAllChannels does, not as
        // CloseAllChannels does. The 2000 lines are enough for a job to have begun, so there is
        // one to cancel.
        ChannelTable leaving(screen, names, printer, noEnds);
        ChannelHandle copy = leaving.OpenOutput("LPT1:");
        for (int i = 0; i < 2000; ++i)
            leaving.WriteLine(copy.Number(), std::string(70, 'u'));
        throw Failure(FailureKind::Overflow);
    } catch (const Failure&) {
    }
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(printer.cancelled, 1);
}

// Failures name the channel's file, as the program opened it.
TEST_F(ChannelTableTest, FailuresCarryTheNameOfTheFile) {
    // Runs a step and gives the full wording of its failure, file name included. A step that does
    // not fail gives a text that matches none of the expected ones.
    const auto fullText = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Failure& failure) {
            return FailureWords(failure, FailureAudience::Menus);
        }
        return std::string("no failure");
    };
    EXPECT_EQ(fullText([&] { channels.OpenOutput("C:\\NODIR\\OUT.TXT"); }),
              "Path not found: C:\\NODIR\\OUT.TXT");
    EXPECT_EQ(fullText([&] { channels.OpenInput("MISSING.TXT"); }), "File not found: MISSING.TXT");
    ChannelHandle input = channels.OpenInput("sat\\bulletin.txt");
    EXPECT_EQ(fullText([&] {
                  // The loop has no end of its own; the failure at the end of the data is what
                  // leaves it.
                  while (true)
                      channels.ReadTextField(input.Number());
              }),
              "Input past end of file: sat\\bulletin.txt");
}

TEST_F(ChannelTableTest, APrinterChannelWithNothingWrittenSendsNoJob) {
    // A job begins with the first text, so an empty channel does not print a blank page.
    channels.OpenOutput("LPT1:").Close();
    EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(ChannelTableTest, ARefusedPrinterJobFailsTheClose) {
    printer.refuse = true;
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    channels.WriteLine(copy.Number(), "copy");
    EXPECT_EQ(FailureOf([&] { copy.Close(); }), FailureKindText(FailureKind::DeviceUnavailable));
    // The handle is closed although Close threw, so a caller need not close it again.
    EXPECT_FALSE(copy.IsOpen());
}

TEST_F(ChannelTableTest, ScreenOutputLandsAtTheCursorInTheColoursOfTheMoment) {
    ChannelHandle shown = channels.OpenOutput("SCRN:");
    const int out = shown.Number();
    screen.SetColors(14, 1);
    screen.PlaceCursor(3, 5);
    channels.WriteText(out, "AB");
    // The channel keeps no colours: changing them between two writes changes only the second, so A
    // and B stay 14 on 1 and C is 15 on 0.
    screen.SetColors(15, 0);
    channels.WriteText(out, "C");
    channels.EndLine(out);
    // After the line end the cursor is in column 1 of row 4, not under the column where the text
    // began.
    channels.WriteText(out, "D");
    EXPECT_EQ(screen.RowText(3).substr(4, 3), "ABC");
    EXPECT_EQ(screen.At(3, 5), (Cell{'A', 14, 1}));
    EXPECT_EQ(screen.At(3, 7), (Cell{'C', 15, 0}));
    EXPECT_EQ(screen.At(4, 1), (Cell{'D', 15, 0}));
}

TEST_F(ChannelTableTest, ScreenOutputFollowsTheScreensFitRuleAndBlanksWrapAtColumn80) {
    ChannelHandle shown = channels.OpenOutput("SCRN:");
    const int out = shown.Number();
    // Columns 75 to 80 hold 6 characters and the text has 13, so it moves whole to row 6 instead
    // of being split.
    screen.PlaceCursor(5, 75);
    channels.WriteText(out, "TOO LONG HERE");  // does not fit into columns 75 to 80
    EXPECT_EQ(screen.RowText(6).substr(0, 13), "TOO LONG HERE");
    // 13 characters and 6 blanks fill columns 1 to 19, so the X lands in column 20.
    channels.WriteBlanks(out, 6);
    channels.WriteText(out, "X");
    EXPECT_EQ(screen.At(6, 20).character, 'X');
    screen.PlaceCursor(7, 78);
    channels.WriteBlanks(out, 5);  // no fit rule: three blanks here, two on the next row
    channels.WriteText(out, "Y");
    // Columns 78 to 80 take three blanks and the next row two, so the Y stands in column 3.
    EXPECT_EQ(screen.At(8, 3).character, 'Y');
    EXPECT_EQ(screen.RowText(7).substr(77), "   ");
}

TEST_F(ChannelTableTest, AHostPathIsTakenExactlyAsWritten) {
    // The DOS-style names would find BULLETIN.TXT for bulletin.txt; a host path does not.
    EXPECT_EQ(FailureOf([&] { channels.OpenInputFile(drive.Host("home/ann/sat/bulletin.txt")); }),
              "File not found");
    // The failed open gave back its number.
    EXPECT_FALSE(channels.IsOpen(1));
    ChannelHandle input = channels.OpenInputFile(bulletin);
    EXPECT_EQ(channels.ReadWholeLine(input.Number()), "ISS (ZARYA)");
}

// A file opened by host path is known by its identity: no DOS-style name reaches it
// for output.
TEST_F(ChannelTableTest, AHostPathOpenOnAChannelIsNotOpenedForOutput) {
    ChannelHandle input = channels.OpenInputFile(bulletin);
    // The input was opened by host path and this asks by DOS-style name, so the two can only be
    // matched as files, not as texts.
    EXPECT_EQ(FailureOf([&] { channels.OpenOutput("SAT\\BULLETIN.TXT"); }), "File already open");
    input.Close();
    EXPECT_EQ(ReadHostFile(bulletin), BulletinText);
}

TEST_F(ChannelTableTest, BytesTakenCountsWhatTheReadsHaveUsed) {
    ChannelHandle input = channels.OpenInputFile(bulletin);
    const int in = input.Number();
    EXPECT_EQ(channels.BytesTaken(in), 0u);
    channels.ReadWholeLine(in);
    EXPECT_EQ(channels.BytesTaken(in), 13u);  // "ISS (ZARYA)" and its CR LF
    channels.ReadWholeLine(in);
    channels.ReadWholeLine(in);
    // Three reads use up the whole text, so the count ends at its full length, line ends included.
    EXPECT_EQ(channels.BytesTaken(in), std::string(BulletinText).size());
}

TEST_F(ChannelTableTest, BytesTakenCountsPastTheFirstBlockOfALargeFile) {
    const std::string line(99, 'x');
    std::string text;
    // 99 characters and a single LF make 100 bytes a line and 200,000 in all.
    for (int i = 0; i < 2000; ++i)
        text += line + "\n";
    fs::path large = drive.WriteFile("home/ann/LARGE.TXT", text);
    ChannelHandle input = channels.OpenInputFile(large);
    for (int i = 0; i < 1500; ++i)
        channels.ReadWholeLine(input.Number());
    // 1500 lines of 100 bytes. The count is of what the reads have used, not of what has been
    // fetched from the file, which would run ahead of it.
    EXPECT_EQ(channels.BytesTaken(input.Number()), 150000u);
}

using testing::StandardOutputToFile;

// Standard output as the command line opens it.
ChannelHandle OpenStandardOutput(ChannelTable& channels) {
    // The channel owns a duplicate of the descriptor, so closing the channel leaves the process's
    // own standard output open.
    return channels.OpenOutputStream(DuplicateStandardOutput(), StandardOutputName,
                                     LineOutput::LfLineEnd);
}

TEST_F(ChannelTableTest, StandardOutputGetsLinesEndedByLineFeedAndStaysOpen) {
    fs::path captured = drive.Host("stdout.txt");
    {
        // Has to stand before the channel is opened, because the descriptor duplicated then is the
        // one that leads to the file.
        StandardOutputToFile redirect(captured);
        ChannelHandle output = OpenStandardOutput(channels);
        const int out = output.Number();
        channels.WriteLine(out, "Quennal");
        channels.WriteText(out, "Name:");
        channels.WriteBlanks(out, 4);
        channels.WriteLine(out, "ISS");
        output.Close();
        // F_GETFD gives -1 for a closed descriptor, so this shows that closing the channel closed
        // only the duplicate.
        EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);
    }
    EXPECT_EQ(ReadHostFile(captured), "Quennal\nName:    ISS\n");
}

// A writer of whole lines gets the block of a disk file or of standard output, with
// the line end each takes, only at the start of a line; never that of a device.
TEST_F(ChannelTableTest, FilesAndStandardOutputHandOutTheirBlockWithTheirLineEnd) {
    fs::path captured = drive.Host("stdout.txt");
    ChannelHandle standardOutput;
    {
        // The redirection lasts only for the opening. The channel's duplicate still leads to the
        // file afterwards, while the test's own messages go to the real standard output again.
        StandardOutputToFile redirect(captured);
        standardOutput = OpenStandardOutput(channels);
    }
    ChannelHandle report = channels.OpenOutput("REPORT.TXT");
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    ChannelHandle shown = channels.OpenOutput("SCRN:");
    for (auto [channel, lineEnd] :
         {std::pair{report.Number(), "\r\n"}, std::pair{standardOutput.Number(), "\n"}}) {
        SCOPED_TRACE(channel);
        // Leaves the channel in mid-line. A writer of whole lines would join its first line to
        // "head", so no block is handed out until the line is ended.
        channels.WriteText(channel, "head");
        EXPECT_EQ(channels.WholeLineBlock(channel).Text(), nullptr);  // in mid-line
        channels.EndLine(channel);
        {
            // The block lives in a scope of its own: the channel takes the lines back when it
            // goes, and the next block is asked for only after that.
            const ChannelTable::LineBlock block = channels.WholeLineBlock(channel);
            ASSERT_NE(block.Text(), nullptr);
            EXPECT_EQ(block.LineEnd(), lineEnd);
            *block.Text() += std::string("body") + lineEnd;
        }
        // The added text ended with a line end, so the channel is at a line start again and gives
        // out its block once more.
        EXPECT_NE(channels.WholeLineBlock(channel).Text(), nullptr);
    }
    // Both devices are at the start of a line here, so null comes from the kind of channel and not
    // from the column.
    EXPECT_EQ(channels.WholeLineBlock(copy.Number()).Text(), nullptr);
    EXPECT_EQ(channels.WholeLineBlock(shown.Number()).Text(), nullptr);
    channels.CloseAllChannels();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")), "head\r\nbody\r\n");
    EXPECT_EQ(ReadHostFile(captured), "head\nbody\n");
}

// The program's channels are numbered by the table, lowest free number first.
TEST_F(ChannelTableTest, TheTablePicksTheLowestFreeNumber) {
    ChannelHandle fixed = channels.OpenOutput("FIXED.TXT");
    // The new channel is opened before the assignment closes the old one, so it cannot reuse
    // number 1 and gets 2.
    fixed = channels.OpenOutput("FIXED2.TXT");  // 1 is closed, 2 holds the second
    ChannelHandle first = channels.OpenInput("sat\\bulletin.txt");
    ChannelHandle second = channels.OpenOutput("REPORT.TXT");
    ChannelHandle third = channels.OpenOutput("LPT1:");
    // 1 was freed by the assignment and is taken first; 2 is still held by fixed, so the next two
    // get 3 and 4.
    EXPECT_EQ(first.Number(), 1);
    EXPECT_EQ(second.Number(), 3);
    EXPECT_EQ(third.Number(), 4);
    first.Close();
    EXPECT_EQ(channels.OpenOutput("SCRN:").Number(), 1);
}

TEST_F(ChannelTableTest, AHandleClosesItsChannelWhenItGoesAndWhenItIsGivenAnother) {
    ChannelHandle report = channels.OpenOutput("REPORT.TXT");
    const int number = report.Number();
    {
        ChannelHandle inner = channels.OpenOutput("INNER.TXT");
        channels.WriteLine(inner.Number(), "inner");
        ASSERT_TRUE(channels.IsOpen(inner.Number()));
    }
    // The buffered line is in the file without a call to Close: the handle's end did it.
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/INNER.TXT")), "inner\r\n");
    channels.WriteLine(number, "first");
    // Assigning closes the channel held until then and writes it out; only after that does the
    // handle stand for OTHER.TXT.
    report = channels.OpenOutput("OTHER.TXT");
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")), "first\r\n");
    EXPECT_TRUE(report.IsOpen());
    // Moving hands the channel over without closing it, and the handle moved from no longer counts
    // as open.
    ChannelHandle moved = std::move(report);
    EXPECT_FALSE(report.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
}

// A failure that unwinds past a handle leaves its channel to the trap, which closes
// it as the failure asks: the menus' trap prints a printer's copy, the end of the
// program cancels it.
TEST_F(ChannelTableTest, AFailureLeavesTheHandlesChannelToTheTrap) {
    for (bool ending : {false, true}) {
        SCOPED_TRACE(ending);
        // Empties the jobs of the turn before, so the count at the end belongs to this turn alone.
        printer.jobs.clear();
        int number = 0;
        try {
            // Declared inside the try block: the handle is gone when the catch block runs, yet the
            // channel must still be open under the number kept outside.
            ChannelHandle copy = channels.OpenOutput("LPT1:");
            number = copy.Number();
            channels.WriteLine(number, "half a copy");
            throw Failure(FailureKind::Overflow);
        } catch (const Failure&) {
            EXPECT_TRUE(channels.IsOpen(number));
            if (ending)
                channels.AbandonAllChannels();
            else
                channels.CloseAllChannels();
        }
        EXPECT_EQ(printer.jobs.size(), ending ? 0u : 1u);
    }
}

// A handle whose channel the trap closed closes nothing more: not the channel that
// has its number since.
TEST_F(ChannelTableTest, AHandleOfAClosedChannelLeavesTheNextOneOfItsNumber) {
    ChannelHandle stale = channels.OpenOutput("OLD.TXT");
    channels.CloseAllChannels();
    EXPECT_FALSE(stale.IsOpen());
    ChannelHandle fresh = channels.OpenOutput("NEW.TXT");
    // The number alone cannot tell the two channels apart, so a handle has to know its channel by
    // more than that.
    ASSERT_EQ(fresh.Number(), stale.Number());
    // Closes nothing. If it went by the number, it would close NEW.TXT and the line written below
    // would fail.
    stale.Close();
    EXPECT_TRUE(fresh.IsOpen());
    channels.WriteLine(fresh.Number(), "kept");
    fresh.Close();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/NEW.TXT")), "kept\r\n");
}

TEST_F(ChannelTableTest, HandlesClosedTogetherAreAllClosedAndTheFirstFailureIsThrown) {
    printer.refuse = true;
    ChannelHandle copy = channels.OpenOutput("LPT1:");
    ChannelHandle report = channels.OpenOutput("REPORT.TXT");
    channels.WriteLine(copy.Number(), "copy");
    channels.WriteLine(report.Number(), "report");
    try {
        CloseTogether({&copy, &report});
        ADD_FAILURE() << "the refusing printer did not fail the close";
    } catch (const Failure& failure) {
        // The failure passed on is the printer's own, although the report is closed after it.
        EXPECT_EQ(failure.Kind(), FailureKind::DeviceUnavailable);
    }
    // Both are closed by the time the failure arrives, and the report's text is in its file.
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_FALSE(report.IsOpen());
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")), "report\r\n");
}

// The lines a writer put into the block before it failed are the channel's: the
// column is counted again, so the next block is handed out at a line start, and the
// close writes them out.
TEST_F(ChannelTableTest, TheBlockHandsItsLinesBackAfterAFailure) {
    ChannelHandle report = channels.OpenOutput("REPORT.TXT");
    const int out = report.Number();
    // The block goes while the failure unwinds and hands its text back then, so both the whole
    // line and the half one stay in the channel.
    EXPECT_THROW(
        {
            const ChannelTable::LineBlock block = channels.WholeLineBlock(out);
            ASSERT_NE(block.Text(), nullptr);
            *block.Text() += "whole line\r\nhalf";
            throw Failure(FailureKind::Overflow);
        },
        Failure);
    EXPECT_EQ(channels.WholeLineBlock(out).Text(), nullptr);  // "half" stands in mid-line
    // Writing goes on right after "half", so the two blanks and "end" complete that same line.
    channels.WriteBlanks(out, 2);
    channels.WriteLine(out, "end");
    report.Close();
    EXPECT_EQ(ReadHostFile(drive.Host("home/ann/REPORT.TXT")), "whole line\r\nhalf  end\r\n");
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

// Streams handed to the table: what a terminal gets, and what a pipe gets.
class ChannelStreamTest : public ::testing::Test {
  protected:
    // Starts with no files at all: the streams are opened by the tests and handed over already
    // open.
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
    // A pseudo-terminal: what the channel writes to the terminal side can be read from the
    // controller side, and the channel sees a real terminal.
    ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    FileHandle reading(controller);
    // The channel takes over the descriptor and closes it with itself; the test keeps only the
    // reading side.
    ChannelHandle output = channels.OpenOutputStream(FileHandle(terminal), "standard output", "\n");
    channels.WriteLine(output.Number(), HostileName);
    output.Close();
    char shown[256];
    const ssize_t count = ::read(reading.Get(), shown, sizeof shown);
    ASSERT_GT(count, 0);
    const std::string text(shown, static_cast<size_t>(count));
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
    // 0x9b is the one-byte form of ESC [, so removing only the escape character would still let a
    // sequence through.
    EXPECT_EQ(text.find('\x9b'), std::string::npos) << text;
    // The ordinary letters before the control characters must arrive, so the text is filtered and
    // not dropped.
    EXPECT_EQ(text.rfind("EVIL", 0), 0u) << text;

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    FileHandle fromPipe(ends[0]);
    // The same call with a pipe: only the kind of descriptor differs, and that alone decides
    // whether control characters pass.
    output = channels.OpenOutputStream(FileHandle(ends[1]), "standard output", "\n");
    channels.WriteLine(output.Number(), HostileName);
    output.Close();
    const ssize_t piped = ::read(fromPipe.Get(), shown, sizeof shown);
    // A failed read gives -1, which as a size would be enormous; the lower bound of 0 makes it an
    // empty text that fails the comparison.
    EXPECT_EQ(std::string(shown, static_cast<size_t>(std::max<ssize_t>(piped, 0))),
              std::string(HostileName) + "\n");
}

TEST_F(ChannelStreamTest, AnInputStreamIsReadAsAFileIsAndNamedAsGiven) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    {
        // The writing end must be closed before the reads: a pipe gives its end of file only once
        // no writer is left, and the last read would wait for ever.
        FileHandle writing(ends[1]);
        // 12 bytes for the first line and 4 for the second, line feeds included, make 16.
        ASSERT_EQ(::write(writing.Get(), "ISS (ZARYA)\n1 2\n", 16), 16);
    }
    ChannelHandle input = channels.OpenInputStream(FileHandle(ends[0]), "standard input");
    EXPECT_EQ(channels.ReadTextField(input.Number()), "ISS (ZARYA)");
    // A blank inside a text field does not end it; "1 2" comes back as one field.
    EXPECT_EQ(channels.ReadTextField(input.Number()), "1 2");
    try {
        channels.ReadTextField(input.Number());
        ADD_FAILURE() << "read past the end";
    } catch (const Failure& failure) {
        // The name given at the opening stands where a file's name would be, since a stream has
        // none of its own.
        EXPECT_EQ(FailureWords(failure, FailureAudience::Menus),
                  "Input past end of file: standard input");
    }
}

}  // namespace
}  // namespace velmo
