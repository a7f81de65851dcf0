#include "utilities/help_pages.h"

#include <string_view>
#include <vector>

#include "console/program_constants.h"
#include "console/pause_prompts.h"
#include "console/screen_conventions.h"

namespace velmo {

namespace {

enum class PieceKind { Plain, HotKey, Highlighted };

struct Piece {
    PieceKind kind;
    std::string_view text;
};

// One screen row: its pieces written one after the other, then a line end. An
// empty row is the line end alone.
using HelpRow = std::vector<Piece>;
using HelpPage = std::vector<HelpRow>;  // rows 2 onward


Piece Text(std::string_view text) {
    return {PieceKind::Plain, text};
}

// "<before>[" hot key "]<after>"
HelpRow HotKeyRow(std::string_view before, std::string_view key, std::string_view after) {
    return {Text(before), {PieceKind::HotKey, key}, Text(after)};
}

const std::vector<HelpPage>& HelpPages() {
    static const std::string_view Line0 = "AAAAAAAAAAA";
    static const std::string_view Line1 =
        "1 NNNNNU NNNNNAAA NNNNN.NNNNNNNN +.NNNNNNNN +NNNNN-N +NNNNN-N N NNNNN";
    static const std::string_view Line2 =
        "2 NNNNN NNN.NNNN NNN.NNNN NNNNNNN NNN.NNNN NNN.NNNN NN.NNNNNNNNNNNNNN";
    static const std::vector<HelpPage> pages = {
        {
            {},
            {Text("VELMO extracts satellite orbital element data from standard NASA 2-line")},
            {Text("bulletin files and presents the value of each data element in an easy to")},
            {Text("read format.  Each set of elements can be printed or saved to a disk file.")},
            {Text("A configuration file keeps defaults for your system and preferred "
                  "satellites.")},
            {},
            {Text("From the Main Menu:")},
            HotKeyRow("   Bulletin files can be [", "U", "]upacked using an unpacking program"),
            HotKeyRow("   [", "A", "]ll satellites can be extracted and viewed, filed or printed"),
            HotKeyRow("   [", "S",
                      "]elected satellites can be extracted according to the defaults"),
            {Text("   ["),
             {PieceKind::HotKey, "D"},
             Text("]efaults can be set and are stored in "),
             {PieceKind::Highlighted, ConfigFileName},
             Text(".")},
            HotKeyRow("   Files can be [", "V", "]iewed on the screen"),
            {},
            {},
            {Text("The defaults allow the user to set:")},
            HotKeyRow("   Disk directory for [", "B", "]ulletin and extracted data files"),
            HotKeyRow("   Name of the [", "P", "]acked NASA Bulletin file"),
            HotKeyRow("   Name of the [", "T", "]ext format (unpacked) NASA Bulletin file"),
            HotKeyRow("   Name of the [", "U", "]npacking program"),
            HotKeyRow("   [", "D", "]estination for extracted elements (screen, printer, file)"),
            {Text("   Names of selected satellites to be extracted")},
        },
        {
            {},
            {},
            {Text("The NASA satellite bulletin 2-line data is presented in the following "
                  "format:")},
            {},
            {Text(Line0)},
            {Text(Line1)},
            {Text(Line2)},
            {},
            {Text("    where N=numeric, A=alphanumeric data")},
            {},
            {},
            {Text("Line 0 is an 11 character name for the satellite (AAAAAAAAAAA)")},
            {},
            {Text("Satellite element data in lines 1 and 2 are decoded by column")},
            {},
            {Text("All epochs are UTC")},
            {},
            {Text("Modulo 10 checksums are calculated on lines 1 and 2")},
            {Text("   Letters, blanks, periods = 0")},
            {Text("   Minus sign = 1")},
        },
        {
            {},
            {Text(Line0)},
            {{PieceKind::Highlighted, Line1}},
            {Text(Line2)},
            {},
            {Text("Line 1 Data:")},
            {},
            {Text("Column   Description")},
            {Text("01-01    Line number of element data")},
            {Text("03-07    Satellite catalog number")},
            {Text("10-11    Launch year")},
            {Text("12-14    Launch number")},
            {Text("15-17    Piece of launch")},
            {Text("19-20    Epoch year (last two digits)")},
            {Text("21-32    Epoch day (Sequential day and fractional portion)")},
            {Text("34-43    First time derivative of the Mean Motion (or drag),")},
            {Text("      or Ballistic Coefficient")},
            {Text("45-52    Second time derivative of Mean Motion")},
            {Text("54-61    BSTAR drag term if GP4 general perturbation theory used,")},
            {Text("      or radiation pressure coefficient")},
            {Text("63-63    Ephermeris type")},
            {Text("65-68    Element number")},
            {Text("69-69    Check sum (Modulo 10)")},
        },
        {
            {},
            {Text(Line0)},
            {Text(Line1)},
            {{PieceKind::Highlighted, Line2}},
            {},
            {Text("Line 2 Data:")},
            {},
            {Text("Column   Description")},
            {Text("01-01    Line number of element data")},
            {Text("03-07    Satellite catalog number")},
            {Text("09-16    Inclination (degrees)")},
            {Text("18-25    Right Ascension of the Ascending Node or RAAN (degrees)")},
            {Text("27-33    Eccentricity (decimal point assumed)")},
            {Text("35-42    Argument of perigee (degrees)")},
            {Text("44-51    Mean anomaly (degrees)")},
            {Text("53-63    Mean motion (revs/day)")},
            {Text("64-68    Revolution number at epoch (revolution)")},
            {Text("69-69    Check sum (Modulo 10)")},
        },
    };
    return pages;
}

void WriteHelpRow(Screen& screen, const HelpRow& row) {
    for (const Piece& piece : row) {
        if (piece.kind == PieceKind::Plain)
            screen.WriteText(piece.text);
        else
            screen.WriteText(Highlight(screen, piece.text));
    }
    screen.EndLine();
}

void ShowHelpPage(Console& console, const HelpPage& page) {
    Screen& screen = console.screen;
    screen.SetScrollRegion();
    SetColors(screen, NormalColors);
    WriteTitleScreen(screen, TitleText(WideDash, {"Help", VersionPart()}));
    for (const HelpRow& row : page)
        WriteHelpRow(screen, row);
    PauseContinue(console);
}

}  // namespace

void ShowHelp(Console& console) {
    for (const HelpPage& page : HelpPages())
        ShowHelpPage(console, page);
}

}  // namespace velmo
