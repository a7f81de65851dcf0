/*
 * Plays ShowHelp against a scripted terminal and compares the screens it leaves at its four pauses
 * with a full copy of the expected text and colors. ShowAllPages queues the Enters, runs the help
 * and checks that one screen was kept per pause; the tests then read those screens by page index.
 * ExpectedPages is both the text to match and the source from which IsHighlighted works out the
 * colored cells, so a change to a help page has to be made there too.
 */
#include "utilities/help_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

// Rows 1 to 25 of each page as the user sees it waiting at its pause.
const std::vector<std::vector<std::string>> ExpectedPages = {
    {
        "Quennal  -  Help  -  V1.0",
        "",
        "VELMO extracts satellite orbital element data from standard NASA 2-line",
        "bulletin files and presents the value of each data element in an easy to",
        "read format.  Each set of elements can be printed or saved to a disk file.",
        "A configuration file keeps defaults for your system and preferred satellites.",
        "",
        "From the Main Menu:",
        "   Bulletin files can be [U]upacked using an unpacking program",
        "   [A]ll satellites can be extracted and viewed, filed or printed",
        "   [S]elected satellites can be extracted according to the defaults",
        "   [D]efaults can be set and are stored in VELMO.CFG.",
        "   Files can be [V]iewed on the screen",
        "",
        "",
        "The defaults allow the user to set:",
        "   Disk directory for [B]ulletin and extracted data files",
        "   Name of the [P]acked NASA Bulletin file",
        "   Name of the [T]ext format (unpacked) NASA Bulletin file",
        "   Name of the [U]npacking program",
        "   [D]estination for extracted elements (screen, printer, file)",
        "   Names of selected satellites to be extracted",
        "",
        "",
        "<Enter> to continue:",
    },
    {
        "Quennal  -  Help  -  V1.0",
        "",
        "",
        "The NASA satellite bulletin 2-line data is presented in the following format:",
        "",
        "AAAAAAAAAAA",
        "1 NNNNNU NNNNNAAA NNNNN.NNNNNNNN +.NNNNNNNN +NNNNN-N +NNNNN-N N NNNNN",
        "2 NNNNN NNN.NNNN NNN.NNNN NNNNNNN NNN.NNNN NNN.NNNN NN.NNNNNNNNNNNNNN",
        "",
        "    where N=numeric, A=alphanumeric data",
        "",
        "",
        "Line 0 is an 11 character name for the satellite (AAAAAAAAAAA)",
        "",
        "Satellite element data in lines 1 and 2 are decoded by column",
        "",
        "All epochs are UTC",
        "",
        "Modulo 10 checksums are calculated on lines 1 and 2",
        "   Letters, blanks, periods = 0",
        "   Minus sign = 1",
        "",
        "",
        "",
        "<Enter> to continue:",
    },
    {
        "Quennal  -  Help  -  V1.0",
        "",
        "AAAAAAAAAAA",
        "1 NNNNNU NNNNNAAA NNNNN.NNNNNNNN +.NNNNNNNN +NNNNN-N +NNNNN-N N NNNNN",
        "2 NNNNN NNN.NNNN NNN.NNNN NNNNNNN NNN.NNNN NNN.NNNN NN.NNNNNNNNNNNNNN",
        "",
        "Line 1 Data:",
        "",
        "Column   Description",
        "01-01    Line number of element data",
        "03-07    Satellite catalog number",
        "10-11    Launch year",
        "12-14    Launch number",
        "15-17    Piece of launch",
        "19-20    Epoch year (last two digits)",
        "21-32    Epoch day (Sequential day and fractional portion)",
        "34-43    First time derivative of the Mean Motion (or drag),",
        "      or Ballistic Coefficient",
        "45-52    Second time derivative of Mean Motion",
        "54-61    BSTAR drag term if GP4 general perturbation theory used,",
        "      or radiation pressure coefficient",
        "63-63    Ephermeris type",
        "65-68    Element number",
        "69-69    Check sum (Modulo 10)",
        "<Enter> to continue:",
    },
    {
        "Quennal  -  Help  -  V1.0",
        "",
        "AAAAAAAAAAA",
        "1 NNNNNU NNNNNAAA NNNNN.NNNNNNNN +.NNNNNNNN +NNNNN-N +NNNNN-N N NNNNN",
        "2 NNNNN NNN.NNNN NNN.NNNN NNNNNNN NNN.NNNN NNN.NNNN NN.NNNNNNNNNNNNNN",
        "",
        "Line 2 Data:",
        "",
        "Column   Description",
        "01-01    Line number of element data",
        "03-07    Satellite catalog number",
        "09-16    Inclination (degrees)",
        "18-25    Right Ascension of the Ascending Node or RAAN (degrees)",
        "27-33    Eccentricity (decimal point assumed)",
        "35-42    Argument of perigee (degrees)",
        "44-51    Mean anomaly (degrees)",
        "53-63    Mean motion (revs/day)",
        "64-68    Revolution number at epoch (revolution)",
        "69-69    Check sum (Modulo 10)",
        "",
        "",
        "",
        "",
        "",
        "<Enter> to continue:",
    },
};

// The title's background is black for exactly these 25 columns; the rest of row 1 is blue like the
// page.
constexpr size_t TitleLength = 25;  // "Quennal  -  Help  -  V1.0"
// Length of both template lines, blanks included. The highlight is a solid run over columns 1 to
// 69, so the gaps between the fields carry the color too.
constexpr size_t TemplateLength = 69;

// Whether a cell of a page shows in HighlightColor: hot-key letters between
// brackets, the configuration file's name, and the template line of pages 3 and 4.
bool IsHighlighted(size_t page, int row, int column) {
    // Page is a zero-based index while row and column count from 1, hence the subtractions. A
    // column past the end of the text is allowed, because rows are stored without trailing blanks.
    const std::string& text = ExpectedPages[page][row - 1];
    size_t at = static_cast<size_t>(column - 1);
    if (page == 0) {
        // The bounds are tested before the neighbors are read. In row 10 of the first page, "
        // [A]ll", column 5 gives index 4, with '[' at 3 and ']' at 5, so the A is highlighted and
        // the brackets are not.
        bool hotKey = at > 0 && at + 1 < text.size() && text[at - 1] == '[' && text[at + 1] == ']';
        size_t name = text.find("VELMO.CFG");
        // The name starts at index 43 of row 12, so columns 44 to 52 are highlighted and the full
        // stop in column 53 is not. On other rows find may return npos, but the row test comes
        // first and makes the result false.
        bool configName = row == 12 && at >= name && at < name + 9;
        return hotKey || configName;
    }
    int templateRow = page == 2 ? 4 : page == 3 ? 5 : 0;
    return row == templateRow && at < TemplateLength;
}

class HelpPagesTest : public testing::WholeScreenConsoleTest {
  protected:
    // Runs the help with Enter at each pause; one screen is kept per pause.
    void ShowAllPages() {
        // The answers are queued before the help starts, because ShowHelp returns only after its
        // last pause has been answered.
        for (int i = 0; i < 4; ++i)
            terminal.Answer("");
        ShowHelp(console);
        ASSERT_EQ(terminal.shown.size(), 4u);
    }
};

TEST_F(HelpPagesTest, FourEntersShowTheFourPagesAndReturn) {
    ShowAllPages();
    // Together with the four kept screens, this shows that each pause used up one Enter and that
    // nothing was read after the last page.
    EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(HelpPagesTest, EachPageNeedsItsOwnAnswer) {
    // One answer too few: the fourth pause finds the script empty and throws. If a page were shown
    // without a pause of its own, three Enters would be enough and nothing would be thrown.
    for (int i = 0; i < 3; ++i)
        terminal.Answer("");
    EXPECT_THROW(ShowHelp(console), testing::ScriptExhausted);
}

TEST_F(HelpPagesTest, EveryRowOfEveryPageShowsItsText) {
    ShowAllPages();
    for (size_t page = 0; page < ExpectedPages.size(); ++page)
        for (int row = 1; row <= ScreenRows; ++row)
            EXPECT_EQ(TrimmedRow(terminal.shown[page], row), ExpectedPages[page][row - 1])
                << "page " << page + 1 << " row " << row;
}

TEST_F(HelpPagesTest, EveryCellOfEveryPageShowsItsColors) {
    ShowAllPages();
    for (size_t page = 0; page < ExpectedPages.size(); ++page) {
        for (int row = 1; row <= ScreenRows; ++row) {
            for (int column = 1; column <= ScreenColumns; ++column) {
                const Cell& cell = terminal.shown[page].At(row, column);
                bool title = row == 1 && static_cast<size_t>(column) <= TitleLength;
                // Blank cells are checked as well, so a color running past the end of its text is
                // caught even though no character shows it.
                int foreground = title || IsHighlighted(page, row, column) ? Yellow : BrightWhite;
                int background = title ? Black : Blue;
                // A fatal check, so the test stops at the first wrong cell; one misplaced color
                // run would otherwise report a failure for every cell it covers.
                ASSERT_EQ(cell.foreground, foreground)
                    << "page " << page + 1 << " row " << row << " column " << column;
                ASSERT_EQ(cell.background, background)
                    << "page " << page + 1 << " row " << row << " column " << column;
            }
        }
    }
}

TEST_F(HelpPagesTest, HotKeysAreYellowBetweenWhiteBrackets) {
    ShowAllPages();
    const Screen& page1 = terminal.shown[0];
    // Fixed positions that do not go through IsHighlighted, so a mistake in that helper cannot
    // hide the same mistake in the page.
    EXPECT_EQ(page1.At(10, 4), (Cell{'[', BrightWhite, Blue}));
    EXPECT_EQ(page1.At(10, 5), (Cell{'A', Yellow, Blue}));
    EXPECT_EQ(page1.At(10, 6), (Cell{']', BrightWhite, Blue}));
    EXPECT_EQ(page1.At(12, 44), (Cell{'V', Yellow, Blue}));
    EXPECT_EQ(page1.At(12, 52), (Cell{'G', Yellow, Blue}));
    EXPECT_EQ(page1.At(12, 53), (Cell{'.', BrightWhite, Blue}));
}

TEST_F(HelpPagesTest, PageThreeFillsRowTwentyFourAndThePauseWritesOverRowTwentyFive) {
    ShowAllPages();
    const Screen& page3 = terminal.shown[2];
    // Page 3 has text down to row 24. One line end too many would scroll the screen and push the
    // title off row 1, so the first and last text rows are checked together.
    EXPECT_EQ(TrimmedRow(page3, 1), "Quennal  -  Help  -  V1.0");
    EXPECT_EQ(TrimmedRow(page3, 24), "69-69    Check sum (Modulo 10)");
    EXPECT_EQ(page3.RawCursorRow(), 25);
    // The prompt has 20 characters and the cursor waits in column 22, which means one blank
    // follows the prompt; the trimmed row text cannot show it.
    EXPECT_EQ(page3.RawCursorColumn(), 22);
}

TEST_F(HelpPagesTest, HelpStartedInTheStartRegionStillUsesTheWholeScreen) {
    // With the region left at 24 rows, the pause in row 25 would not belong to it. ShowHelp
    // therefore has to set its own region and not rely on the caller's.
    screen.SetScrollRegion(1, 24);
    ShowAllPages();
    EXPECT_EQ(TrimmedRow(terminal.shown[2], 1), "Quennal  -  Help  -  V1.0");
    EXPECT_EQ(TrimmedRow(terminal.shown[2], 24), "69-69    Check sum (Modulo 10)");
}

}  // namespace
}  // namespace velmo
