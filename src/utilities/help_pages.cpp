/*
 * Shows the help as a sequence of fixed pages, each drawn on a cleared full screen and held by a
 * pause prompt. The texts are a table of rows, built on the first request and reused after that.
 * Drawing passes the table through the shared row writer, so highlighting follows from the kind of
 * each piece. The keys drawn here carry no action, since a help row is made of pieces only, unlike
 * a menu row.
 */
#include "utilities/help_pages.h"

#include <string_view>
#include <vector>

#include "screen/pause_prompts.h"
#include "screen/program_constants.h"
#include "screen/screen_conventions.h"
#include "screen/screen_rows.h"

namespace velmo {

namespace {

using HelpPage = std::vector<ScreenRow>;  // rows 2 onward

// "<before>[" hot key "]<after>"
ScreenRow HotKeyRow(std::string_view before, std::string_view key, std::string_view after) {
    // With "   Files can be [", "V" and "]iewed on the screen" the row reads "   Files can be
    // [V]iewed on the screen", the V highlighted. The brackets belong to the plain pieces, so each
    // caller must supply both.
    return {Plain(before), HotKey(key), Plain(after)};
}

// The table is built on the first call; later calls return a reference to the same one.
const std::vector<HelpPage>& HelpPages() {
    static const std::string_view Line0 = "AAAAAAAAAAA";
    // The template is 69 characters wide and must agree with the column list on the third page:
    // the epoch day, NNN.NNNNNNNN, stands in columns 21 to 32.
    static const std::string_view Line1 =
        "1 NNNNNU NNNNNAAA NNNNN.NNNNNNNN +.NNNNNNNN +NNNNN-N +NNNNN-N N NNNNN";
    // The group of seven digits without a point, columns 27 to 33, is the eccentricity: 0006703
    // there means 0.0006703.
    static const std::string_view Line2 =
        "2 NNNNN NNN.NNNN NNN.NNNN NNNNNNN NNN.NNNN NNN.NNNN NN.NNNNNNNNNNNNNN";
    // A page has room for 23 rows. The third page uses them all, filling rows 2 to 24, and its
    // last line end leaves the cursor on row 25 for the prompt. One more row would end its line on
    // row 25 and scroll the title away. Empty braces make a blank row, and text that wraps past
    // column 80 takes up a second row.
    static const std::vector<HelpPage> pages = {
        {
            {},
            {Plain("VELMO extracts satellite orbital element data from standard NASA 2-line")},
            {Plain("bulletin files and presents the value of each data element in an easy to")},
            {Plain("read format.  Each set of elements can be printed or saved to a disk file.")},
            {Plain("A configuration file keeps defaults for your system and preferred "
                   "satellites.")},
            {},
            {Plain("From the Main Menu:")},
            HotKeyRow("   Bulletin files can be [", "U", "]upacked using an unpacking program"),
            HotKeyRow("   [", "A", "]ll satellites can be extracted and viewed, filed or printed"),
            HotKeyRow("   [", "S",
                      "]elected satellites can be extracted according to the defaults"),
            {Plain("   ["), HotKey("D"), Plain("]efaults can be set and are stored in "),
             Highlighted(ConfigFileName), Plain(".")},
            HotKeyRow("   Files can be [", "V", "]iewed on the screen"),
            {},
            {},
            {Plain("The defaults allow the user to set:")},
            HotKeyRow("   Disk directory for [", "B", "]ulletin and extracted data files"),
            HotKeyRow("   Name of the [", "P", "]acked NASA Bulletin file"),
            HotKeyRow("   Name of the [", "T", "]ext format (unpacked) NASA Bulletin file"),
            HotKeyRow("   Name of the [", "U", "]npacking program"),
            HotKeyRow("   [", "D", "]estination for extracted elements (screen, printer, file)"),
            {Plain("   Names of selected satellites to be extracted")},
        },
        {
            {},
            {},
            {Plain("The NASA satellite bulletin 2-line data is presented in the following "
                   "format:")},
            {},
            {Plain(Line0)},
            {Plain(Line1)},
            {Plain(Line2)},
            {},
            {Plain("    where N=numeric, A=alphanumeric data")},
            {},
            {},
            {Plain("Line 0 is an 11 character name for the satellite (AAAAAAAAAAA)")},
            {},
            {Plain("Satellite element data in lines 1 and 2 are decoded by column")},
            {},
            {Plain("All epochs are UTC")},
            {},
            {Plain("Modulo 10 checksums are calculated on lines 1 and 2")},
            {Plain("   Letters, blanks, periods = 0")},
            {Plain("   Minus sign = 1")},
        },
        {
            {},
            {Plain(Line0)},
            {Highlighted(Line1)},
            {Plain(Line2)},
            {},
            {Plain("Line 1 Data:")},
            {},
            {Plain("Column   Description")},
            {Plain("01-01    Line number of element data")},
            {Plain("03-07    Satellite catalog number")},
            {Plain("10-11    Launch year")},
            {Plain("12-14    Launch number")},
            {Plain("15-17    Piece of launch")},
            {Plain("19-20    Epoch year (last two digits)")},
            {Plain("21-32    Epoch day (Sequential day and fractional portion)")},
            {Plain("34-43    First time derivative of the Mean Motion (or drag),")},
            {Plain("      or Ballistic Coefficient")},
            {Plain("45-52    Second time derivative of Mean Motion")},
            {Plain("54-61    BSTAR drag term if GP4 general perturbation theory used,")},
            {Plain("      or radiation pressure coefficient")},
            {Plain("63-63    Ephermeris type")},
            {Plain("65-68    Element number")},
            {Plain("69-69    Check sum (Modulo 10)")},
        },
        {
            {},
            {Plain(Line0)},
            {Plain(Line1)},
            {Highlighted(Line2)},
            {},
            {Plain("Line 2 Data:")},
            {},
            {Plain("Column   Description")},
            {Plain("01-01    Line number of element data")},
            {Plain("03-07    Satellite catalog number")},
            {Plain("09-16    Inclination (degrees)")},
            {Plain("18-25    Right Ascension of the Ascending Node or RAAN (degrees)")},
            {Plain("27-33    Eccentricity (decimal point assumed)")},
            {Plain("35-42    Argument of perigee (degrees)")},
            {Plain("44-51    Mean anomaly (degrees)")},
            {Plain("53-63    Mean motion (revs/day)")},
            {Plain("64-68    Revolution number at epoch (revolution)")},
            {Plain("69-69    Check sum (Modulo 10)")},
        },
    };
    return pages;
}

void ShowHelpPage(Console& console, const HelpPage& page) {
    Screen& screen = console.screen;
    // The whole screen must be the region before the title is written: WriteTitleScreen clears
    // only the region, and rows outside a smaller one would keep their old text.
    screen.SetScrollRegion();
    SetColors(screen, NormalColors);
    WriteTitleScreen(screen, TitleText(WideDash, {"Help", VersionPart()}));
    for (const ScreenRow& row : page)
        WriteRow(screen, row);
    // The pause keeps this page up; without it the next page would clear it at once.
    PauseContinue(console);
}

}  // namespace

void ShowHelp(Console& console) {
    // A page hands back no result, so the loop goes through the pages in table order with no key
    // for leaving early.
    for (const HelpPage& page : HelpPages())
        ShowHelpPage(console, page);
}

}  // namespace velmo
