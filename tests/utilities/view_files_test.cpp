/*
 * Runs ViewFiles with scripted answers and checks the screen at the points where it waited for a
 * key. A test writes its files to the rig's drive, queues its answers, runs the viewer, then asks
 * Shown for the screen at a given answer; the order matters because those screens exist only after
 * the run. View also fails the test when keys are left over or more were wanted, so the length of
 * the answer list is itself a check on how many pauses came.
 */
#include "utilities/view_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "support/bulletins.h"
#include "support/program_rig.h"
#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::ProgramRig;
using testing::TrimmedRow;

constexpr const char* NamePrompt = "Name of file to view or ? for list:";
constexpr const char* PageQuitPrompt = "<Enter> to continue, Q to quit:";
constexpr const char* ContinuePrompt = "<Enter> to continue:";

// The last line ends in lineEnd too, so no text is left without a line end.
std::string NumberedLines(int count, const std::string& lineEnd = "\r\n") {
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += "Line " + std::to_string(line) + lineEnd;
    return text;
}

// Stops at the first wrong cell, but only this helper returns and the test goes on. The background
// is compared with the low three bits of the expected one.
void ExpectColors(const Screen& screen, int row, int fromColumn, int toColumn, ColorPair colors) {
    for (int column = fromColumn; column <= toColumn; ++column) {
        ASSERT_EQ(screen.At(row, column).foreground, colors.foreground) << row << "," << column;
        ASSERT_EQ(screen.At(row, column).background, colors.background & 7) << row << "," << column;
    }
}

// The title's part of row 1, left of the banner.
std::string TitleText(const Screen& screen) {
    std::string text = screen.RowText(1).substr(0, 47);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The banner's 33 columns on row 1.
std::string BannerText(const Screen& screen) {
    // Trailing blanks are kept, so a cleared banner equals 33 blanks.
    return screen.RowText(1).substr(47);
}

class ViewFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
    }
    // Types the answers, each with Enter; Shown(i) is then the screen on which the
    // program waited for the first key of answer i.
    void Answers(std::initializer_list<std::string> answers) {
        for (const std::string& answer : answers) {
            // An answer counts as its characters plus Enter. With FIFTY.TXT and then empty
            // answers, the first keys are 0, 10, 11 and so on: nine letters and an Enter come
            // before key 10.
            firstKeys_.push_back(keys_);
            keys_ += answer.size() + 1;
            rig.terminal.Answer(answer);
        }
    }
    // Relies on one recorded screen for each key; at() throws for an answer the program did not
    // reach.
    const Screen& Shown(size_t answer) const {
        return rig.terminal.waits.at(firstKeys_.at(answer));
    }
    void View() {
        ViewFiles(rig.program);
        // Keys left over mean that the program returned before it had read all its answers.
        EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
        EXPECT_EQ(rig.terminal.waits.size(), keys_) << "the program waited for more keys";
    }

    ProgramRig rig;
    Screen& screen = rig.screen();

  private:
    std::vector<size_t> firstKeys_;
    size_t keys_ = 0;
};

TEST_F(ViewFilesTest, EmptyAnswerAtTheFirstPromptReturnsAtOnce) {
    Answers({""});
    View();
    const Screen& shown = Shown(0);
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal - View Files - V1.0");
    ExpectColors(shown, 1, 1, 27, TitleColors);
    ExpectColors(shown, 1, 28, 80, NormalColors);
    EXPECT_EQ(TrimmedRow(shown, 2), "");
    EXPECT_EQ(TrimmedRow(shown, 3), "");
    // The first prompt stands on row 4, below the empty row 3 where the region begins. After a
    // file has been shown the region begins at row 2 and the prompt moves to row 3.
    EXPECT_EQ(TrimmedRow(shown, 4), NamePrompt);
    EXPECT_EQ(shown.Region().top, 3);
    EXPECT_EQ(shown.Region().bottom, 24);
}

TEST_F(ViewFilesTest, FiftyLinesShowInPagesOfTwentyThreeTwentyThreeAndFour) {
    rig.WriteCurrentFile("fifty.txt", NumberedLines(50));
    // The name, two page pauses, the closing pause, and an empty name that ends the viewer.
    Answers({"FIFTY.TXT", "", "", "", ""});
    View();
    for (size_t page = 1; page <= 2; ++page) {
        const Screen& shown = Shown(page);
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(TitleText(shown), "Quennal - View Files - V1.0");
        EXPECT_EQ(BannerText(shown), "   File: FIFTY.TXT               ");
        ExpectColors(shown, 1, 48, 80, TitleColors);
        for (int row = 2; row <= 24; ++row)
            EXPECT_EQ(TrimmedRow(shown, row),
                      "Line " + std::to_string(static_cast<int>(page - 1) * 23 + row - 1));
        EXPECT_EQ(TrimmedRow(shown, 25), PageQuitPrompt);
        ExpectColors(shown, 25, 1, 32, TitleColors);
    }
    const Screen& last = Shown(3);
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(TrimmedRow(last, row), "Line " + std::to_string(row + 45));
    // The last page has four lines, and the rows below them must have lost what page 2 left there.
    for (int row = 6; row <= 24; ++row)
        EXPECT_EQ(TrimmedRow(last, row), "");
    // The shorter prompt leaves the end of the longer one visible.
    EXPECT_EQ(TrimmedRow(last, 25), "<Enter> to continue: Q to quit:");
    // The short prompt's 20 characters and its blank cover columns 1 to 21; what remains of the
    // long one starts at column 22.
    ExpectColors(last, 25, 1, 21, NormalColors);
    EXPECT_EQ(BannerText(last), "   File: FIFTY.TXT               ");

    // Back at the prompt: banner blanked in blue, prompts from row 2 on.
    const Screen& after = Shown(4);
    EXPECT_EQ(TrimmedRow(after, 1), "Quennal - View Files - V1.0");
    EXPECT_EQ(BannerText(after), std::string(33, ' '));
    ExpectColors(after, 1, 48, 80, NormalColors);
    EXPECT_EQ(TrimmedRow(after, 2), "");
    EXPECT_EQ(TrimmedRow(after, 3), NamePrompt);
    EXPECT_EQ(after.Region().top, 2);
    // The file's channel must be closed again by the time the viewer returns.
    EXPECT_FALSE(rig.program.channels.IsOpen(3));
}

TEST_F(ViewFilesTest, LinesEndedByALineFeedAloneAreShownPageByPage) {
    rig.WriteCurrentFile("unix.txt", NumberedLines(50, "\n"));
    Answers({"unix.txt", "", "", "", ""});
    View();
    EXPECT_EQ(TrimmedRow(Shown(1), 2), "Line 1");
    EXPECT_EQ(TrimmedRow(Shown(1), 24), "Line 23");
    EXPECT_EQ(TrimmedRow(Shown(1), 25), PageQuitPrompt);
    EXPECT_EQ(TrimmedRow(Shown(2), 2), "Line 24");
    EXPECT_EQ(TrimmedRow(Shown(3), 5), "Line 50");
    EXPECT_EQ(TrimmedRow(Shown(3), 6), "");
    // Cut to the short prompt's 20 characters, because the tail of the page prompt still follows
    // it.
    EXPECT_EQ(TrimmedRow(Shown(3), 25).substr(0, 20), ContinuePrompt);
}

class RealBulletinViewTest : public ViewFilesTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(RealBulletinViewTest, FirstPageShowsTheFirstTwentyThreeLines) {
    std::optional<std::filesystem::path> bulletin = testing::SharedBulletinPath(GetParam());
    if (!bulletin)
        GTEST_SKIP() << "no shared bulletins";
    rig.WriteCurrentFile("bulletin.txt", testing::ReadHostFile(*bulletin));
    // The "q" leaves at the first pause, so the file needs at least 23 lines but its full length
    // does not matter.
    Answers({"BULLETIN.TXT", "q", ""});
    View();
    std::istringstream text(testing::ReadHostFile(*bulletin));
    std::string line;
    for (int row = 2; row <= 24 && std::getline(text, line); ++row) {
        // getline stops at the line feed and leaves the carriage return of a CR LF file in the
        // line.
        if (line.ends_with('\r'))
            line.pop_back();
        // Trailing blanks go because TrimmedRow drops them too. Comparing a line with one row
        // works only for lines of at most 80 columns.
        EXPECT_EQ(TrimmedRow(Shown(1), row), line.substr(0, line.find_last_not_of(' ') + 1))
            << "row " << row;
    }
    EXPECT_EQ(TrimmedRow(Shown(1), 25), PageQuitPrompt);
    EXPECT_EQ(TrimmedRow(Shown(2), 3), NamePrompt);
}

INSTANTIATE_TEST_SUITE_P(Bulletins, RealBulletinViewTest,
                         ::testing::Values("amsat-bulletin-2018.txt",
                                           "celestrak-stations-2026-crlf.txt"));

struct PageAnswerCase {
    const char* answer;
    bool stops;
};

class PageAnswerTest : public ViewFilesTest,
                       public ::testing::WithParamInterface<PageAnswerCase> {};

// The whole answer has to be q or Q: "quit" begins with the letter and the showing still goes on.
TEST_P(PageAnswerTest, OnlyQStopsTheShowing) {
    rig.WriteCurrentFile("fifty.txt", NumberedLines(50));
    if (GetParam().stops) {
        // Stopping skips the second page's pause and the closing one, so two answers fewer are
        // queued than in the other branch.
        Answers({"fifty.txt", GetParam().answer, ""});
        View();
        const Screen& after = Shown(2);
        EXPECT_EQ(TrimmedRow(after, 3), NamePrompt);
        EXPECT_EQ(BannerText(after), std::string(33, ' '));
    } else {
        Answers({"fifty.txt", GetParam().answer, "", "", ""});
        View();
        EXPECT_EQ(TrimmedRow(Shown(2), 2), "Line 24");
        EXPECT_EQ(TrimmedRow(Shown(3), 2), "Line 47");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PageAnswerTest,
                         ::testing::Values(PageAnswerCase{"q", true}, PageAnswerCase{"Q", true},
                                           PageAnswerCase{"quit", false},
                                           PageAnswerCase{" x", false}));

TEST_F(ViewFilesTest, FileOfExactlyOnePageEndsWithThePagePauseAlone) {
    rig.WriteCurrentFile("page.txt", NumberedLines(23));
    Answers({"page.txt", "", ""});
    View();
    EXPECT_EQ(TrimmedRow(Shown(1), 24), "Line 23");
    EXPECT_EQ(TrimmedRow(Shown(1), 25), PageQuitPrompt);
    EXPECT_EQ(TrimmedRow(Shown(2), 3), NamePrompt);
}

TEST_F(ViewFilesTest, EmptyFileShowsNoPause) {
    rig.WriteCurrentFile("empty.txt", "");
    // The second answer is already the next name, so a pause of either kind would upset the count
    // of keys.
    Answers({"empty.txt", ""});
    View();
    const Screen& after = Shown(1);
    EXPECT_EQ(TrimmedRow(after, 3), NamePrompt);
    EXPECT_EQ(TrimmedRow(after, 25), "");
    EXPECT_EQ(BannerText(after), std::string(33, ' '));
    EXPECT_FALSE(rig.program.channels.IsOpen(3));
}

TEST_F(ViewFilesTest, LineOfEightyTakesOneRowAndOfEightyOneTwo) {
    rig.WriteCurrentFile("wide.txt",
                         std::string(80, 'A') + "\r\n" + std::string(81, 'B') + "\r\nend\r\n");
    Answers({"wide.txt", "", ""});
    View();
    const Screen& shown = Shown(1);
    // Eighty characters fill the row exactly, and the line end after them must not add an empty
    // row.
    EXPECT_EQ(TrimmedRow(shown, 2), std::string(80, 'A'));
    EXPECT_EQ(TrimmedRow(shown, 3), std::string(80, 'B'));
    EXPECT_EQ(TrimmedRow(shown, 4), "B");
    EXPECT_EQ(TrimmedRow(shown, 5), "end");
    EXPECT_EQ(TrimmedRow(shown, 6), "");
}

TEST_F(ViewFilesTest, WrappedLinesCountAsOneLineEach) {
    // 23 lines of 100 characters need 46 rows: the page scrolls before its pause.
    std::string text;
    for (int line = 1; line <= 23; ++line)
        text += std::string(99, 'x') + static_cast<char>('A' + line - 1) + "\r\n";
    rig.WriteCurrentFile("long.txt", text);
    Answers({"long.txt", "", ""});
    View();
    const Screen& shown = Shown(1);
    EXPECT_EQ(TrimmedRow(shown, 24), std::string(19, 'x') + "W");
    EXPECT_EQ(TrimmedRow(shown, 25), PageQuitPrompt);
    EXPECT_EQ(TitleText(shown), "Quennal - View Files - V1.0");
}

TEST_F(ViewFilesTest, CtrlZEndsTheFile) {
    // The escape \x1a ends before the t, which is no hex digit. Two lines are less than a page, so
    // the closing pause follows.
    rig.WriteCurrentFile("ctrlz.txt", "one\r\ntwo\r\n\x1athree\r\n");
    Answers({"ctrlz.txt", "", ""});
    View();
    const Screen& shown = Shown(1);
    EXPECT_EQ(TrimmedRow(shown, 2), "one");
    EXPECT_EQ(TrimmedRow(shown, 3), "two");
    EXPECT_EQ(TrimmedRow(shown, 4), "");
    EXPECT_EQ(TrimmedRow(shown, 25), ContinuePrompt);
}

// A UTF-8 file shows its characters: those the code page has as their bytes, the
// others (here an en dash and the euro sign) as "?"; a file that is no UTF-8 shows
// its bytes as ever.
TEST_F(ViewFilesTest, AUtf8FileShowsItsCharactersAndAnyOtherItsBytes) {
    // The text is split into two literals because a hex escape runs on through hex digits and
    // would swallow the 1999.
    rig.WriteCurrentFile("utf8.txt",
                         "1995\xE2\x80\x93"
                         "1999 caf\xC3\xA9 10\xC2\xB0 \xE2\x82\xAC\r\n");
    // In UTF-8 the byte C4 needs a continuation byte after it, and a second C4 is none, so this
    // file is shown byte by byte.
    rig.WriteCurrentFile("dos.txt", "1995\xC4\xC4 caf\x82\r\n");
    Answers({"utf8.txt", "", "dos.txt", "", ""});
    View();
    // Each three-byte character becomes a single "?", which keeps the text at 20 columns.
    EXPECT_EQ(Shown(1).RowText(2).substr(0, 20), "1995?1999 caf\x82 10\xF8 ?");
    EXPECT_EQ(Shown(3).RowText(2).substr(0, 11), "1995\xC4\xC4 caf\x82");
}

TEST_F(ViewFilesTest, LinesKeepTheirBlanksAndControlCharactersAct) {
    // The comma and the quotes must stay, so a line is read whole and not as separate fields. The
    // tab moves on to column 9.
    rig.WriteCurrentFile("tabs.txt", "  a, \"b\"\r\n\tc\r\n");
    Answers({"tabs.txt", "", ""});
    View();
    EXPECT_EQ(TrimmedRow(Shown(1), 2), "  a, \"b\"");
    EXPECT_EQ(TrimmedRow(Shown(1), 3), "        c");
}

TEST_F(ViewFilesTest, MissingNameShowsAnEmptyRowAndTheFullNameInYellow) {
    rig.program.settings.BulletinDirectory = "C:\\DATA\\";
    // The folder exists, so the file alone is missing.
    rig.drive.MakeFolder("data");
    Answers({"NOFILE.TXT", ""});
    View();
    const Screen& shown = Shown(1);
    EXPECT_EQ(TrimmedRow(shown, 4), std::string(NamePrompt) + " NOFILE.TXT");
    EXPECT_EQ(TrimmedRow(shown, 5), "");
    EXPECT_EQ(TrimmedRow(shown, 6), "C:\\DATA\\NOFILE.TXT not found");
    ExpectColors(shown, 6, 1, 18, {HighlightColor, Blue});
    ExpectColors(shown, 6, 19, 80, NormalColors);
    EXPECT_EQ(TrimmedRow(shown, 7), "");
    // No pause follows the message: the name prompt returns after one empty row and takes the
    // second answer.
    EXPECT_EQ(TrimmedRow(shown, 8), NamePrompt);
}

TEST_F(ViewFilesTest, DirectoryTypedAsANameIsNotFound) {
    rig.drive.MakeFolder("home/ann/sat");
    Answers({"sat", ""});
    View();
    EXPECT_EQ(TrimmedRow(Shown(1), 6), "sat not found");
}

TEST_F(ViewFilesTest, NameWithWildcardsThatMatchesAFileIsAbandoned) {
    rig.WriteCurrentFile("a.txt", "a\r\n");
    Answers({"*.TXT"});
    // The pattern matches a.txt, so this does not end as a missing name with a new prompt. View is
    // not used because its checks come after a normal return.
    EXPECT_THROW(ViewFiles(rig.program), Failure);
}

TEST_F(ViewFilesTest, LongFullNameKeepsItsEndInTheBanner) {
    rig.drive.WriteFile("home/ann/data/bulletin.txt", "x\r\n");
    rig.program.settings.BulletinDirectory = "C:\\HOME\\ANN\\DATA\\";  // 17 + 12 = 29
    Answers({"BULLETIN.TXT", "", ""});
    View();
    const Screen& shown = Shown(1);
    // The name's 29 characters exceed the field's 24, so three dots and the last 21 are shown. The
    // title's 27 columns and 20 blanks bring the banner to column 48.
    EXPECT_EQ(TrimmedRow(shown, 1), std::string("Quennal - View Files - V1.0") +
                                        std::string(20, ' ') +
                                        "   File: ...ANN\\DATA\\BULLETIN.TXT");
    ExpectColors(shown, 1, 48, 80, TitleColors);
    EXPECT_EQ(BannerText(Shown(2)), std::string(33, ' '));
}

// Nine columns of label and 24 of name make the fixed 33. A short name is filled up with blanks,
// 24 characters fit as they stand, and at 25 the first four give way to three dots.
TEST(FileBannerTest, NameFieldHoldsTwentyFourColumns) {
    struct Case {
        std::string name;
        std::string banner;
    };
    const Case cases[] = {
        {"A", "   File: A" + std::string(23, ' ')},
        {std::string(24, 'N'), "   File: " + std::string(24, 'N')},
        {"X" + std::string(24, 'N'), "   File: ..." + std::string(21, 'N')},
        {"C:\\VERY\\LONG\\PATH\\TO\\THE\\DATA\\ELEMENTS.TXT",
         "   File: ...THE\\DATA\\ELEMENTS.TXT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileBanner(c.name), c.banner) << c.name;
        EXPECT_EQ(FileBanner(c.name).size(), 33u);
    }
}

TEST_F(ViewFilesTest, MainMenuVShowsAFileAndComesBack) {
    rig.WriteCurrentFile("note.txt", "hello\r\n");
    // The fourth answer is the empty name that leaves the viewer, so the "q" is read by the menu.
    Answers({"v", "note.txt", "", "", "q"});
    RunMainMenu(rig.program);
    EXPECT_EQ(TrimmedRow(Shown(1), 1), "Quennal - View Files - V1.0");
    EXPECT_EQ(TrimmedRow(Shown(2), 2), "hello");
    EXPECT_EQ(TrimmedRow(Shown(4), 1), "Quennal  -  Main Menu  -  V1.0");
    ExpectColors(Shown(4), 2, 1, 80, NormalColors);
}

}  // namespace
}  // namespace velmo
