/*
 * Runs UnpackBulletin and checks what it paints, what it starts and how it ends. Most tests queue
 * keys on the rig's terminal, make one call, then read the recorded process runs, the screens
 * recorded at each wait for a key, and the live screen left behind. Keys have to be queued first,
 * because the call itself reads them. RepeatedBreak is checked alone with plain times. The last
 * two tests use a real pseudo-terminal, with keys that follow the text on the screen.
 */
#include "utilities/unpack_bulletin.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/end_check.h"
#include "platform/pty_process_runner.h"
#include "support/program_rig.h"
#include "support/whole_screen_console.h"
#include "utilities/repeated_break.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRig;
using testing::TrimmedRow;

constexpr const char* PauseText = "<Enter> to continue:";

// The stand-in unpacking program kept with the end-to-end scripts.
fs::path StandInUnpacker() {
    return fs::path(VELMO_SOURCE_DIR) / "tests/e2e/bin/pkunpak";
}

// Places the stand-in unpacker on the drive at `relative`, ready to run.
void InstallUnpacker(const testing::TempDrive& drive, const fs::path& relative) {
    fs::path target = drive.Host(relative);
    fs::create_directories(target.parent_path());
    // Without overwrite_existing, copy_file would fail on a target that is already there.
    fs::copy_file(StandInUnpacker(), target, fs::copy_options::overwrite_existing);
    // With no option given this replaces the whole mode, so the owner can execute the copy
    // whatever mode the source carried. The pseudo-terminal tests really start it.
    fs::permissions(target, fs::perms::owner_all);
}

// Columns count from 1 and both ends are included. Only the low three bits of the expected
// background are compared. A failed ASSERT leaves just this helper, so the first wrong cell is
// reported and the calling test goes on.
void ExpectColors(const Screen& screen, int row, int fromColumn, int toColumn, ColorPair colors) {
    for (int column = fromColumn; column <= toColumn; ++column) {
        ASSERT_EQ(screen.At(row, column).foreground, colors.foreground) << row << "," << column;
        ASSERT_EQ(screen.At(row, column).background, colors.background & 7) << row << "," << column;
    }
}

class UnpackBulletinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
        // Upper case here, lower case in InstallBoth: the run is still expected to find the file,
        // so the lookup must ignore case.
        rig.program.settings.UnpackerPath = "C:\\UTIL\\PKUNPAK";
        rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    }
    void InstallBoth() {
        InstallUnpacker(rig.drive, "util/pkunpak");
        rig.drive.WriteFile("sat/bulletin.arc", "packed");
    }

    ProgramRig rig;
    // Bound to the live screen inside rig, so rig must be declared first. Use it for the state
    // after the call, and terminal.waits for the state at a pause.
    Screen& screen = rig.screen();
};

TEST_F(UnpackBulletinTest, BothFilesMissingAreNamedInYellowAndTheOtherRunsNothing) {
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    // Answer types its text and then Enter, and each key waited for adds one entry to waits, so an
    // empty answer gives one. ASSERT stops the test before waits[0] is read from an empty list.
    ASSERT_EQ(rig.terminal.waits.size(), 1u);
    const Screen& shown = rig.terminal.waits[0];
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal  -  Unpacking");
    ExpectColors(shown, 1, 1, 21, TitleColors);
    ExpectColors(shown, 1, 22, 80, NormalColors);
    EXPECT_EQ(TrimmedRow(shown, 2), "");
    EXPECT_EQ(TrimmedRow(shown, 3), "C:\\UTIL\\PKUNPAK not found");
    // Just the name is highlighted: C:\UTIL\PKUNPAK has 15 characters, so NormalColors resume at
    // column 16.
    ExpectColors(shown, 3, 1, 15, {HighlightColor, Blue});
    ExpectColors(shown, 3, 16, 80, NormalColors);
    EXPECT_EQ(TrimmedRow(shown, 4), "C:\\SAT\\BULLETIN.ARC not found");
    ExpectColors(shown, 4, 1, 19, {HighlightColor, Blue});
    ExpectColors(shown, 4, 20, 80, NormalColors);
    EXPECT_EQ(TrimmedRow(shown, 5), "");
    EXPECT_EQ(TrimmedRow(shown, 25), PauseText);
    // With nothing run the pause keeps NormalColors; after a run it appears in UnpackColors.
    ExpectColors(shown, 25, 1, 80, NormalColors);
    EXPECT_TRUE(rig.processes.runs.empty());
}

struct MissingCase {
    // Becomes the end of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* what;
    bool unpackerThere;
    bool bulletinThere;
    // Whichever file is missing, its message takes this first row. The bulletin's moves up from
    // row 4, where it stands when both are missing.
    const char* row3;
};

class OneFileMissingTest : public UnpackBulletinTest,
                           public ::testing::WithParamInterface<MissingCase> {};

TEST_P(OneFileMissingTest, OnlyTheMissingOneIsNamedAndNothingRuns) {
    const MissingCase& c = GetParam();
    if (c.unpackerThere)
        InstallUnpacker(rig.drive, "util/pkunpak");
    if (c.bulletinThere)
        rig.drive.WriteFile("sat/bulletin.arc", "packed");
    else
        rig.drive.MakeFolder("sat/bulletin.arc");  // a folder is no file
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(shown, 3), c.row3);
    EXPECT_EQ(TrimmedRow(shown, 4), "");
    ExpectColors(shown, 25, 1, 80, NormalColors);
    EXPECT_TRUE(rig.processes.runs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneFileMissingTest,
    ::testing::Values(MissingCase{"Unpacker", false, true, "C:\\UTIL\\PKUNPAK not found"},
                      MissingCase{"Bulletin", true, false, "C:\\SAT\\BULLETIN.ARC not found"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(UnpackBulletinTest, UnpackerNamedWithoutItsExtensionIsNotFound) {
    // The drive holds pkunpak.exe while the setting says PKUNPAK: the setting is taken literally
    // and no extension is tried.
    InstallUnpacker(rig.drive, "util/pkunpak.exe");
    rig.drive.WriteFile("sat/bulletin.arc", "packed");
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    EXPECT_EQ(TrimmedRow(rig.terminal.waits.at(0), 3), "C:\\UTIL\\PKUNPAK not found");
    EXPECT_TRUE(rig.processes.runs.empty());
}

TEST_F(UnpackBulletinTest, RunsTheUnpackerItselfWithThePackedBulletinAsItsOneArgument) {
    InstallBoth();
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    ASSERT_EQ(rig.processes.runs.size(), 1u);
    EXPECT_EQ(rig.processes.runs[0].program, rig.drive.Host("util/pkunpak").string());
    // The DOS names arrive translated to host paths, and the bulletin is one element of a list,
    // not part of a command string.
    EXPECT_EQ(rig.processes.runs[0].arguments,
              std::vector<std::string>{rig.drive.Host("sat/bulletin.arc").string()});
    // It runs beside the packed bulletin, so what it unpacks lands there.
    EXPECT_EQ(rig.processes.runs[0].workingDirectory, rig.drive.Host("sat").string());
}

// Ctrl+C goes to the unpacking program; the third within two seconds ends it.
TEST_F(UnpackBulletinTest, ThreeCtrlCWithinTwoSecondsEndTheUnpackerAndGoOnToThePause) {
    InstallBoth();
    // Lets the rig's runner take queued keys during the run. Tests that leave this off find their
    // keys still queued at the pause.
    rig.processes.takesKeys = true;
    const char breakKey[] = {3, 0};
    // The y between the second and third break does not restart the count. The last Enter is for
    // the pause.
    rig.terminal.Type(breakKey).Type(breakKey).Type("y").Type(breakKey).Answer("");
    UnpackBulletin(rig.program);
    EXPECT_TRUE(rig.processes.endedByUser);
    EXPECT_EQ(rig.processes.keysTaken, "\x03\x03y\x03");
    EXPECT_EQ(TrimmedRow(screen, 25), PauseText);
}

// Ctrl+C typed for the program that reach the pause within a second of its end (the
// second and third of three, when the first has already ended it) are dropped: the
// pause ends with Enter as ever.
TEST_F(UnpackBulletinTest, CtrlCWithinASecondOfTheEndDoesNotBreakThePause) {
    InstallBoth();
    const char breakKey[] = {3, 0};
    rig.terminal.Type(breakKey).Type(breakKey).Answer("");
    EXPECT_NO_THROW(UnpackBulletin(rig.program));
    // Both breaks and the Enter were read at the pause, so the breaks were dropped and not left in
    // the queue.
    EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
    EXPECT_EQ(TrimmedRow(screen, 25), PauseText);
    // The key filter belongs to this one pause. Left set, it could go on dropping keys at later
    // prompts.
    EXPECT_FALSE(rig.program.console.dropKey);
}

// Later, and at every other prompt, Ctrl+C is the break it always was.
TEST_F(UnpackBulletinTest, CtrlCAtThePauseAfterASecondBreaksAsEver) {
    InstallBoth();
    rig.clock.tick = 2.0;  // every reading of the clock two seconds on
    const char breakKey[] = {3, 0};
    rig.terminal.Type(breakKey).Answer("");
    EXPECT_THROW(UnpackBulletin(rig.program), BreakRequested);
    // The filter must also be gone when the pause is left by an exception.
    EXPECT_FALSE(rig.program.console.dropKey);
}

// Checks only the answer to the last time in each list. The window slides: in 0.0, 1.0, 2.5 the
// third comes 2.5 seconds after the first and does not count, but a fourth at 2.9 is 1.9 seconds
// after the second and does. The lists from 10.0 show that differences matter, not the times
// themselves.
TEST(RepeatedBreakTest, OnlyTheThirdWithinTwoSecondsCounts) {
    struct Case {
        std::vector<double> times;
        bool ends;
    };
    for (const Case& c :
         {Case{{0.0, 0.5}, false}, Case{{0.0, 0.5, 1.9}, true}, Case{{0.0, 1.0, 2.5}, false},
          Case{{0.0, 1.0, 2.5, 2.9}, true}, Case{{0.0, 2.0}, false}, Case{{10.0, 10.1, 11.9}, true},
          Case{{10.0, 10.1, 12.1}, false}}) {
        RepeatedBreak breaks;
        bool ended = false;
        for (double time : c.times)
            ended = breaks.Note(time);
        EXPECT_EQ(ended, c.ends) << c.times.size() << " breaks, the last at " << c.times.back();
    }
}

TEST_F(UnpackBulletinTest, EmptyDirectoryLooksInTheCurrentDirectory) {
    rig.program.settings.BulletinDirectory = "";
    // InstallBoth would put the bulletin in sat; here it must lie in the current directory alone.
    InstallUnpacker(rig.drive, "util/pkunpak");
    rig.WriteCurrentFile("bulletin.arc", "packed");
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    ASSERT_EQ(rig.processes.runs.size(), 1u);
    EXPECT_EQ(rig.processes.runs[0].arguments,
              std::vector<std::string>{(rig.drive.Current() / "bulletin.arc").string()});
    EXPECT_EQ(rig.processes.runs[0].workingDirectory, rig.drive.Current().string());
}

TEST_F(UnpackBulletinTest, OutputShowsInRowsThreeToTwentyFourWhiteOnBlackBelowTheTitle) {
    InstallBoth();
    rig.processes.output = "Unpacking BULLETIN.ARC\r\nOverwrite BULLETIN.TXT? (y/n) y\r\nDone\r\n";
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal  -  Unpacking");
    ExpectColors(shown, 1, 1, 21, TitleColors);
    ExpectColors(shown, 2, 1, 80, NormalColors);
    // Output begins on row 4; row 3, the top of the window, stays empty.
    EXPECT_EQ(TrimmedRow(shown, 3), "");
    EXPECT_EQ(TrimmedRow(shown, 4), "Unpacking BULLETIN.ARC");
    EXPECT_EQ(TrimmedRow(shown, 5), "Overwrite BULLETIN.TXT? (y/n) y");
    EXPECT_EQ(TrimmedRow(shown, 6), "Done");
    for (int row = 3; row <= 24; ++row)
        ExpectColors(shown, row, 1, 80, UnpackColors);
    EXPECT_EQ(TrimmedRow(shown, 25), PauseText);
    // The prompt's 20 characters and the blank after it make 21 columns.
    ExpectColors(shown, 25, 1, 21, UnpackColors);
    // The window's scroll region must not outlive the call, or later screens would scroll in only
    // part of their rows.
    EXPECT_EQ(screen.Region().top, 1);
    EXPECT_EQ(screen.Region().bottom, 25);
}

TEST_F(UnpackBulletinTest, LongOutputScrollsOnlyTheWindow) {
    InstallBoth();
    for (int line = 1; line <= 30; ++line)
        rig.processes.output += "line " + std::to_string(line) + "\r\n";
    rig.terminal.Answer("");
    UnpackBulletin(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal  -  Unpacking");
    EXPECT_EQ(TrimmedRow(shown, 2), "");
    // Rows 3 to 23 hold lines 10 to 30; the cursor waited on row 24 below them.
    EXPECT_EQ(TrimmedRow(shown, 3), "line 10");
    EXPECT_EQ(TrimmedRow(shown, 23), "line 30");
    EXPECT_EQ(TrimmedRow(shown, 24), "");
    EXPECT_EQ(TrimmedRow(shown, 25), PauseText);
}

struct LengthCase {
    // Counts the unpacker's path, one blank and the bulletin's path, all as DOS names and not as
    // host paths.
    size_t commandLength;
    bool runs;
};

class CommandLineLengthTest : public UnpackBulletinTest,
                              public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CommandLineLengthTest, LongerThan124CharactersRunsNothing) {
    // A 64-character bulletin name and an unpacker name that makes up the rest.
    std::string bulletin = std::string(53, 'B') + ".ARC";  // "C:\SAT\" + 57 = 64
    // Takes off the blank, the 64-character bulletin path and the 8 of C:\UTIL\. For 124 that
    // leaves 51 letters: 8 + 51 + 1 + 64 = 124.
    std::string unpacker = std::string(GetParam().commandLength - 1 - 64 - 8, 'U');
    rig.program.settings.PackedBulletinName = bulletin;
    rig.program.settings.UnpackerPath = "C:\\UTIL\\" + unpacker;
    // Both files are put in place, so the refusal at 125 is not a matter of a missing file.
    InstallUnpacker(rig.drive, "util/" + unpacker);
    rig.drive.WriteFile("sat/" + bulletin, "packed");
    ASSERT_EQ(rig.program.settings.UnpackerPath.size() + 1 +
                  rig.program.settings.PackedBulletinPath().size(),
              GetParam().commandLength);
    rig.terminal.Answer("");
    if (GetParam().runs) {
        UnpackBulletin(rig.program);
        EXPECT_EQ(rig.processes.runs.size(), 1u);
    } else {
        EXPECT_THROW(UnpackBulletin(rig.program), Failure);
        // The length is refused before the program starts and before any pause.
        EXPECT_TRUE(rig.processes.runs.empty());
        EXPECT_TRUE(rig.terminal.waits.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, CommandLineLengthTest,
                         ::testing::Values(LengthCase{124, true}, LengthCase{125, false}));

TEST_F(UnpackBulletinTest, UnpackerThatCannotStartIsAbandonedWithoutAPause) {
    InstallBoth();
    rig.processes.refuse = true;
    // Queued for a pause that must not come; the empty waits show it was not read.
    rig.terminal.Answer("");
    EXPECT_THROW(UnpackBulletin(rig.program), Failure);
    EXPECT_TRUE(rig.terminal.waits.empty());
}

TEST_F(UnpackBulletinTest, MainMenuUFailingReturnsToTheMenuWithNoMessage) {
    InstallBoth();
    rig.processes.refuse = true;
    rig.terminal.Answer("u").Answer("q");
    // The Failure has to be caught inside RunMainMenu. If it escaped, this call would throw and
    // the "q" would stay unread.
    RunMainMenu(rig.program);
    // Keys "u", Enter, "q", Enter: the "q" is read on a fresh menu, with no pause.
    ASSERT_EQ(rig.terminal.waits.size(), 4u);
    const Screen& menuAgain = rig.terminal.waits[2];
    EXPECT_EQ(TrimmedRow(menuAgain, 1), "Quennal  -  Main Menu  -  V1.0");
    EXPECT_EQ(TrimmedRow(menuAgain, 19), "Selection:");
    EXPECT_EQ(TrimmedRow(menuAgain, 25), "");
}

TEST_F(UnpackBulletinTest, MainMenuAfterARunIsBrightWhiteOnBlueAgain) {
    InstallBoth();
    rig.processes.output = "Done\r\n";
    rig.terminal.Answer("u").Answer("").Answer("q");
    RunMainMenu(rig.program);
    // Entries 0 and 1 are "u" and its Enter, so entry 2 is the pause after the run.
    const Screen& pause = rig.terminal.waits.at(2);
    EXPECT_EQ(TrimmedRow(pause, 1), "Quennal  -  Unpacking");
    EXPECT_EQ(TrimmedRow(pause, 4), "Done");
    EXPECT_EQ(rig.processes.runs.size(), 1u);
    EXPECT_EQ(TrimmedRow(screen, 1), "Quennal  -  Main Menu  -  V1.0");
    // Column 1 stands for each row here: the window's colors must be gone from its left edge.
    for (int row = 2; row <= 25; ++row)
        ExpectColors(screen, row, 1, 1, NormalColors);
}

// A terminal that types each reply once the screen it was last shown holds the
// reply's cue, so keys reach the running program only after it has asked.
class CueTerminal : public Terminal {
  public:
    // The keys must hold at least one character, because ReadKey takes the first as soon as the
    // cue shows.
    struct Reply {
        std::string cue;
        std::string keys;
    };
    explicit CueTerminal(std::vector<Reply> replies) : replies_(replies.begin(), replies.end()) {}

    // Keeps the address and no copy, so the image must stay alive for as long as keys are read.
    void Present(const ScreenImage& screen) override { shown_ = &screen; }
    // Finishes the keys already begun before looking for another cue. With "y\r" the first call
    // finds the cue and returns y; the second returns the carriage return whatever the screen
    // shows. With no key to give, a timed call returns at once without waiting.
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (!typing_.empty() || CueShown()) {
            if (typing_.empty()) {
                typing_ = replies_.front().keys;
                replies_.pop_front();
            }
            Key key = CharacterKey(static_cast<uint8_t>(typing_.front()));
            typing_.erase(0, 1);
            return key;
        }
        // A negative timeout waits without end. No key could arrive any more, so this throws and
        // the test fails instead of hanging.
        if (timeoutMs < 0)
            throw std::runtime_error("waited for a key with no cue on the screen");
        return std::nullopt;
    }
    void DiscardWaitingKeys() override {}
    size_t RepliesLeft() const { return replies_.size(); }

  private:
    // Looks for the front reply's cue only, so replies are used strictly in order. A cue must lie
    // within one row, and old text still on the screen counts too.
    bool CueShown() const {
        if (replies_.empty() || shown_ == nullptr)
            return false;
        for (int row = 1; row <= ScreenRows; ++row)
            if (shown_->RowText(row).find(replies_.front().cue) != std::string::npos)
                return true;
        return false;
    }

    std::deque<Reply> replies_;
    std::string typing_;
    const ScreenImage* shown_ = nullptr;
};

// The whole program with a real pseudo-terminal runner and cue-driven keys.
struct PtyRig {
    // The screen as the main menu hands it over: the whole screen, NormalColors.
    explicit PtyRig(std::vector<CueTerminal::Reply> replies) : terminal(std::move(replies)) {
        program.console.screen.SetScrollRegion();
        SetColors(program.console.screen, NormalColors);
    }
    // These members come before program because members are built in this order and program's
    // initializer uses them, as names uses drive.
    testing::TempDrive drive;
    CueTerminal terminal;
    testing::FixedClock clock;
    testing::CapturingPrinter printer;
    PtyProcessRunner processes;
    DosNames names{drive.Names()};
    testing::ScriptedHttpClient http;
    NoEndCheck ends;
    Program program{Host{terminal, clock, printer, processes, drive.Files(), names, http, ends}};

    std::string ScreenText() const {
        std::string text;
        // A newline after each row lets a search ask for a whole row by putting newlines around
        // the text.
        for (int row = 1; row <= ScreenRows; ++row)
            text += TrimmedRow(program.console.screen, row) + "\n";
        return text;
    }
};

TEST(UnpackBulletinPtyTest, TheUnpackersQuestionIsAnsweredWithTheUsersKeys) {
    PtyRig pty({{"(y/n)", "y\r"}, {PauseText, "\r"}});
    InstallUnpacker(pty.drive, "util/pkunpak");
    fs::path packed = pty.drive.WriteFile("sat/bulletin.arc", "1 25544U\r\n");
    pty.program.settings.UnpackerPath = "C:\\UTIL\\PKUNPAK";
    pty.program.settings.BulletinDirectory = "C:\\SAT\\";
    UnpackBulletin(pty.program);
    EXPECT_EQ(pty.terminal.RepliesLeft(), 0u);
    const Screen& shown = pty.program.console.screen;
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal  -  Unpacking");
    EXPECT_EQ(TrimmedRow(shown, 3), "");
    EXPECT_EQ(TrimmedRow(shown, 4), "Stand-in unpacker: 1 argument(s)");
    // Compared with a single row, so the host path may have at most 80 - 17 = 63 characters before
    // it would wrap.
    EXPECT_EQ(TrimmedRow(shown, 5), "Packed bulletin: " + packed.string());
    EXPECT_EQ(TrimmedRow(shown, 6), "Overwrite BULLETIN.TXT? (y/n) y");
    EXPECT_EQ(TrimmedRow(shown, 7), "Answer: y");
    EXPECT_EQ(TrimmedRow(shown, 8), "BULLETIN.TXT written");
    for (int row = 3; row <= 24; ++row)
        ExpectColors(shown, row, 1, 80, UnpackColors);
    EXPECT_EQ(TrimmedRow(shown, 25), PauseText);
    ExpectColors(shown, 25, 1, 21, UnpackColors);
    EXPECT_EQ(testing::ReadHostFile(pty.drive.Host("sat/BULLETIN.TXT")), "1 25544U\r\n");
}

TEST(UnpackBulletinPtyTest, ShellCharactersInTheBulletinNameRunNothingElse) {
    PtyRig pty({{"(y/n)", "n\r"}, {PauseText, "\r"}});
    InstallUnpacker(pty.drive, "util/pkunpak");
    // In a shell the semicolons and the ampersand would cut this into several commands, and the
    // blank would split an argument.
    const std::string name = "B;echo INJECTED;x&.ARC";
    fs::path packed = pty.drive.WriteFile("sat/" + name, "packed");
    pty.program.settings.UnpackerPath = "C:\\UTIL\\PKUNPAK";
    pty.program.settings.BulletinDirectory = "C:\\SAT\\";
    pty.program.settings.PackedBulletinName = name;
    UnpackBulletin(pty.program);
    std::string text = pty.ScreenText();
    EXPECT_NE(text.find("Stand-in unpacker: 1 argument(s)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Packed bulletin: " + packed.string() + "\n"), std::string::npos) << text;
    // The word also stands inside the bulletin's own row, so the search asks for a row that holds
    // nothing else.
    EXPECT_EQ(text.find("\nINJECTED\n"), std::string::npos) << text;
    EXPECT_NE(text.find("BULLETIN.TXT left alone\n"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(pty.drive.Host("sat/BULLETIN.TXT")));
}

}  // namespace
}  // namespace velmo
