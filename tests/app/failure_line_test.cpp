#include "app/failure_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/main_menu.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "support/program_rig.h"
#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::MemoryProgramRig;
using testing::TrimmedRow;

struct LineCase {
    Failure failure;
    std::string line;
};

class FailureLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FailureLineTest, MessageThenWhatTheHostSaidOnOneLine) {
    EXPECT_EQ(FailureLine(GetParam().failure), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureLineTest,
    ::testing::Values(LineCase{Failure(FailureKind::Overflow), "Overflow"},
                      LineCase{Failure(FailureKind::PathNotFound, "C:\\NODIR\\OUT.TXT"),
                               "Path not found: C:\\NODIR\\OUT.TXT"},
                      LineCase{
                          Failure(FailureKind::DeviceUnavailable, "lp: No default destination"),
                          "Device unavailable: lp: No default destination"},
                      // Cut to 79 characters, so that it never wraps onto the next row.
                      LineCase{Failure(FailureKind::DiskFull, std::string(100, 'N')),
                               "Disk full: " + std::string(68, 'N')},
                      // Line ends and tabs in what the host said would move the cursor.
                      LineCase{Failure(FailureKind::DeviceIoError, "two\r\nlines\tand\atab"),
                               "Device I/O error: two  lines and tab"}));

TEST(FailureDetail, IsAddedOnlyWhereThereIsNone) {
    EXPECT_EQ(FailureWords(WithDetail(Failure(FailureKind::FileNotFound), "A.TXT"),
                           FailureAudience::Menus),
              "File not found: A.TXT");
    EXPECT_EQ(FailureWords(WithDetail(Failure(FailureKind::FileNotFound, "lp said"), "A.TXT"),
                           FailureAudience::Menus),
              "File not found: lp said");
    EXPECT_STREQ(WithDetail(Failure(FailureKind::FileNotFound), "A.TXT").what(),
                 FailureKindText(FailureKind::FileNotFound));
}

// The main menu after a failed run: the line on row 21 in the title's colours, the
// cursor at the prompt, and the row blank again once a key has been read.
TEST(MainMenuFailureLine, ShowsUntilTheNextKeyAndEveryTimeAFailureComes) {
    MemoryProgramRig rig;
    rig.WriteCurrentFile("BULLETIN.TXT", "ISS\r\n");
    rig.program.settings.Destination = "NOSUCH\\OUT.TXT";
    rig.terminal.Answer("a").Answer("x").Answer("s").Answer("q");
    RunMainMenu(rig.program);
    const std::vector<Screen>& waits = rig.terminal.waits;
    // One wait a key: after each failure the first key's wait shows the line, the
    // next one no longer does.
    std::vector<const Screen*> withLine;
    for (const Screen& shown : waits)
        if (TrimmedRow(shown, 21) == "Path not found: NOSUCH\\OUT.TXT")
            withLine.push_back(&shown);
    ASSERT_EQ(withLine.size(), 2u);
    for (const Screen* shown : withLine) {
        // The title's colours, as row 1 shows them.
        EXPECT_EQ(shown->At(21, 1).foreground, TitleColors.foreground);
        EXPECT_EQ(shown->At(21, 1).background, shown->At(1, 1).background);
        EXPECT_EQ(shown->At(21, 40).background, Blue);
        EXPECT_EQ(shown->RawCursorRow(), 19);
        EXPECT_EQ(shown->RawCursorColumn(), 12);
    }
    const Screen& afterFirstKey =
        *std::find_if(waits.begin(), waits.end(),
                      [](const Screen& shown) { return TrimmedRow(shown, 19) == "Selection: x"; });
    EXPECT_EQ(TrimmedRow(afterFirstKey, 21), "");
    EXPECT_EQ(afterFirstKey.At(21, 1).background, Blue);
    EXPECT_EQ(TrimmedRow(rig.screen(), 21), "");
}

// Long values push the main menu down: the line stands two rows below the prompt, on
// the last row at most, and when the prompt itself is on the last row, on the empty
// row above it. The prompt is never written over.
struct PushedCase {
    int folders;  // of a destination in folders that are not there, which pushes the menu
    int promptRow;
    int lineRow;
};

class PushedMenuFailureLine : public ::testing::TestWithParam<PushedCase> {};

TEST_P(PushedMenuFailureLine, LeavesThePromptWhole) {
    const PushedCase& c = GetParam();
    MemoryProgramRig rig;
    rig.WriteCurrentFile("BULLETIN.TXT", "ISS\r\n");
    std::string destination = "NOSUCH\\";
    for (int folder = 0; folder < c.folders; ++folder)
        destination += "DDDDDDDDD\\";
    rig.program.settings.Destination = destination + "OUT.TXT";
    rig.terminal.Answer("a").Answer("x").Answer("q");
    RunMainMenu(rig.program);
    const std::string line =
        FailureLine(Failure(FailureKind::PathNotFound, destination + "OUT.TXT"));
    const std::vector<Screen>& waits = rig.terminal.waits;
    auto withLine = std::find_if(waits.begin(), waits.end(), [&](const Screen& shown) {
        return TrimmedRow(shown, c.lineRow) == line;
    });
    ASSERT_NE(withLine, waits.end()) << "no screen shows the line on row " << c.lineRow;
    EXPECT_EQ(TrimmedRow(*withLine, c.promptRow), "Selection:");
    EXPECT_EQ(withLine->RawCursorRow(), c.promptRow);
    EXPECT_EQ(withLine->RawCursorColumn(), 12);
    EXPECT_EQ(withLine->At(c.lineRow, 1).foreground, TitleColors.foreground);
    const Screen& afterFirstKey = *std::find_if(waits.begin(), waits.end(), [&](const Screen& s) {
        return TrimmedRow(s, c.promptRow) == "Selection: x";
    });
    EXPECT_EQ(TrimmedRow(afterFirstKey, c.lineRow), "");
    EXPECT_EQ(TrimmedRow(afterFirstKey, c.promptRow), "Selection: x");
}

// A destination of 7 + 10 a folder + 7 characters from row 7 on, after 43 characters
// of row 6: 26 folders take four more rows, 34 five and 42 six.
INSTANTIATE_TEST_SUITE_P(Rows, PushedMenuFailureLine,
                         ::testing::Values(PushedCase{26, 23, 25}, PushedCase{34, 24, 25},
                                           PushedCase{42, 25, 24}));

}  // namespace
}  // namespace velmo
