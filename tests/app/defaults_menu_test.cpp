/*
 * Drives the menu for the default settings with scripted answers and checks the screens it draws
 * and the settings it leaves. A test queues its answers, runs the menu until an empty selection
 * ends it, then reads the settings, the saved file or the recorded screens. The terminal keeps one
 * screen for each key waited for, Enter included, so an index into that record counts keys and not
 * answers. The last tests enter through the main menu, because a failed save is caught there.
 */
#include "app/defaults_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/main_menu.h"
#include "support/program_rig.h"
#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::ProgramRig;
using testing::TrimmedRow;

// Holds the rig with short names for its settings and screen. The record of screens grows over the
// life of a test, so a fixed index into it counts from the first Run.
class DefaultsMenuTest : public ::testing::Test {
  protected:
    // The tests call the menu directly, without start-up, so the scroll region and the colours are
    // set here first.
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
    }
    // Runs the menu with the answers given, then an empty selection to leave.
    void Run(std::initializer_list<const char*> answers) {
        for (const char* answer : answers)
            rig.terminal.Answer(answer);
        // A menu command returns to the selection, where this empty answer ends the menu. A test
        // that queues too few answers has it taken by an earlier prompt.
        rig.terminal.Answer("");
        RunDefaultsMenu(rig.program);
    }
    // The screen as it stood when the menu waited for the first key of its last pass.
    const Screen& LastMenu() {
        // Searched from the end, so that after several runs the newest menu is found. "Selection:"
        // and a blank fill 11 columns, so a cursor in column 12 means that nothing has been typed
        // yet; after one letter it would stand in column 13.
        for (auto it = rig.terminal.waits.rbegin(); it != rig.terminal.waits.rend(); ++it)
            if (TrimmedRow(*it, 1) == "Quennal  -  Default Menu  -  V1.0" &&
                it->RawCursorColumn() == 12)
                return *it;
        throw std::runtime_error("no menu shown");
    }
    void AddNames(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Slots count from 1, so the count is raised first and then names the new last slot.
            // There is no check against MaxSelected; the caller keeps within it.
            ++settings.Names.count;
            settings.Names.Slot(settings.Names.count) = std::string(name);
        }
    }

    // The rig comes first because the two references below bind into it, and members are set up in
    // the order of their declaration.
    ProgramRig rig;
    Settings& settings = rig.program.settings;
    Screen& screen = rig.screen();
};

TEST_F(DefaultsMenuTest, EmptyListMenuShowsEveryRow) {
    Run({});
    const Screen& menu = LastMenu();
    const char* rows[] = {
        "Quennal  -  Default Menu  -  V1.0",
        "",
        "",
        "     [B]ulletin and data file directory",
        "     [P]acked format Bulletin file               BULLETIN.ARC",
        "     [T]ext format Bulletin file                 BULLETIN.TXT",
        "     [U]npacking program                         C:\\UTIL\\PKUNPAK",
        "     [D]estination for output                    SCRN:",
        "",
        "[A]dd a satellite",
        "",
        "[S]ave this configuration",
        "",
        "Selection:",
    };
    for (int row = 1; row <= 14; ++row)
        EXPECT_EQ(TrimmedRow(menu, row), rows[row - 1]) << row;
    // Values start in column 50 and are yellow, while the blank before them is still in the normal
    // colour, 15. In the labels the letter to press is yellow: column 7 is the B of "[B]ulletin",
    // column 2 the A of "[A]dd".
    EXPECT_EQ(menu.At(5, 50).foreground, Yellow);
    EXPECT_EQ(menu.At(5, 49).foreground, 15);
    EXPECT_EQ(menu.At(4, 7).foreground, Yellow);
    EXPECT_EQ(menu.At(10, 2).foreground, Yellow);
}

// Entries stand four to a row, so the fifth starts row 12. The lines below the list move down with
// it, and the offer to add a name becomes a line with all three list commands.
TEST_F(DefaultsMenuTest, FiveNamesShowRowsOfFourAndOneThenAnEmptyRow) {
    AddNames({"ISS (ZARYA)", "HST", "NOAA 19", "AO-07", "GOES 16"});
    Run({});
    const Screen& menu = LastMenu();
    EXPECT_EQ(TrimmedRow(menu, 10), "List of Satellite names to be extracted:");
    EXPECT_EQ(TrimmedRow(menu, 11),
              " 1:ISS (ZARYA)    2:HST             3:NOAA 19         4:AO-07");
    EXPECT_EQ(TrimmedRow(menu, 12), " 5:GOES 16");
    EXPECT_EQ(TrimmedRow(menu, 13), "");
    EXPECT_EQ(TrimmedRow(menu, 14), "Modify satellite listing:  [A]dd, [C]hange, [E]rase");
    EXPECT_EQ(TrimmedRow(menu, 16), "[S]ave this configuration");
    EXPECT_EQ(TrimmedRow(menu, 18), "Selection:");
    EXPECT_EQ(menu.At(11, 1).foreground, Yellow);
    EXPECT_EQ(menu.At(11, 17).foreground, Yellow);
    EXPECT_EQ(menu.At(10, 1).foreground, 15);
}

// A full row already ends the list line. Only the one empty row may follow, not a second one for a
// fifth entry that does not exist.
TEST_F(DefaultsMenuTest, FourNamesShowOneFullRowThenTheEmptyRow) {
    AddNames({"A", "B", "C", "D"});
    Run({});
    const Screen& menu = LastMenu();
    EXPECT_EQ(TrimmedRow(menu, 11), " 1:A              2:B               3:C               4:D");
    EXPECT_EQ(TrimmedRow(menu, 12), "");
    EXPECT_EQ(TrimmedRow(menu, 13), "Modify satellite listing:  [A]dd, [C]hange, [E]rase");
}

// The first entry runs to column 34, past column 18 where the second belongs. The second therefore
// goes to column 18 of the next row, after 17 blanks.
TEST_F(DefaultsMenuTest, LongNamePushesTheNextEntryToItsColumnOnTheNextRow) {
    AddNames({"A NAME FAR LONGER THAN ITS CELL", "B"});
    Run({});
    const Screen& menu = LastMenu();
    EXPECT_EQ(TrimmedRow(menu, 11), " 1:A NAME FAR LONGER THAN ITS CELL");
    EXPECT_EQ(TrimmedRow(menu, 12), std::string(17, ' ') + " 2:B");
}

// Names of 24 characters, as Add keeps them, in the last place of a row: the entry
// does not fit in the rest of the row and starts the next one whole, its number with
// it; the entries after it go on as ever.
TEST_F(DefaultsMenuTest, AnEntryThatDoesNotFitItsRowStartsTheNextRowWhole) {
    // The fourth entry would start in column 54: three columns for " 4:" and 24 for the name end
    // at column 80, with no room for the closing blank. It moves to row 12, and the fifth starts a
    // new row of four. Entry 12 moves in the same way, its number being one column wider.
    AddNames({"ISS (ZARYA)", "HST", "NOAA 19", "TWENTY-FOUR CHARACTERS 4", "GOES 16", "AO-07",
              "METEOR-M 2", "NOAA 15", "TIANGONG", "SWAS", "FUNCUBE-1",
              "TWENTY-FOUR CHARACTER 12"});
    Run({});
    const Screen& menu = LastMenu();
    const char* rows[] = {
        "List of Satellite names to be extracted:",
        " 1:ISS (ZARYA)    2:HST             3:NOAA 19",
        " 4:TWENTY-FOUR CHARACTERS 4",
        " 5:GOES 16        6:AO-07           7:METEOR-M 2      8:NOAA 15",
        " 9:TIANGONG       10:SWAS           11:FUNCUBE-1",
        " 12:TWENTY-FOUR CHARACTER 12",
        "",
        "Modify satellite listing:  [A]dd, [C]hange, [E]rase",
        "",
        "[S]ave this configuration",
        "",
        "Selection:",
    };
    for (int row = 10; row <= 21; ++row)
        EXPECT_EQ(TrimmedRow(menu, row), rows[row - 10]) << "row " << row;
    // The number keeps its yellow after the move to the new row.
    EXPECT_EQ(menu.At(12, 2).foreground, Yellow);
}

// An entry whose blank ends exactly at column 80 stays on its row, and no blank
// wraps into an empty row of its own.
TEST_F(DefaultsMenuTest, AnEntryEndingAtTheLastColumnLeavesNoEmptyRow) {
    // From column 54, " 4:" takes three columns and the 23 characters end at 79, so the closing
    // blank lands on column 80 and the entry just fits.
    AddNames({"A", "B", "C", "TWENTY-THREE CHARACTERS", "E"});
    Run({});
    const Screen& menu = LastMenu();
    EXPECT_EQ(TrimmedRow(menu, 11),
              " 1:A              2:B               3:C               "
              "4:TWENTY-THREE CHARACTERS");
    EXPECT_EQ(TrimmedRow(menu, 12), " 5:E");
    EXPECT_EQ(TrimmedRow(menu, 13), "");
    EXPECT_EQ(TrimmedRow(menu, 14), "Modify satellite listing:  [A]dd, [C]hange, [E]rase");
}

// The backslash is added only where it is missing, so "c:\other\" does not get two. An empty
// answer keeps the directory as it was.
TEST_F(DefaultsMenuTest, DirectoryIsUpperCasedAndEndsWithABackslash) {
    Run({"B", "c:\\data"});
    EXPECT_EQ(settings.BulletinDirectory, "C:\\DATA\\");
    Run({"b", "c:\\other\\"});
    EXPECT_EQ(settings.BulletinDirectory, "C:\\OTHER\\");
    Run({"B", ""});
    EXPECT_EQ(settings.BulletinDirectory, "C:\\OTHER\\");
    EXPECT_EQ(TrimmedRow(LastMenu(), 4),
              "     [B]ulletin and data file directory          C:\\OTHER\\");
}

TEST_F(DefaultsMenuTest, CommandPromptStandsTwoRowsBelowTheSelection) {
    Run({"T", "nasa.txt"});
    // Screen 0 waits for the T, screen 1 for its Enter and screen 2 for the first letter of the
    // file name, so the prompt is drawn but unanswered.
    const Screen& asked = rig.terminal.waits.at(2);
    EXPECT_EQ(TrimmedRow(asked, 14), "Selection: T");
    EXPECT_EQ(TrimmedRow(asked, 15), "");
    EXPECT_EQ(TrimmedRow(asked, 16), "Bulletin File Name in text format:");
    EXPECT_EQ(settings.TextBulletinName, "NASA.TXT");
}

// The member pointer names the setting that the command should change, so one test body serves
// several commands.
struct TextCommandCase {
    const char* selection;
    const char* answer;
    std::string Settings::*setting;
    const char* stored;
};

class TextCommandTest : public DefaultsMenuTest,
                        public ::testing::WithParamInterface<TextCommandCase> {};

TEST_P(TextCommandTest, AnswerIsUpperCasedAndStoredUnlessEmpty) {
    const TextCommandCase& c = GetParam();
    std::string before = settings.*c.setting;
    Run({c.selection, c.answer});
    EXPECT_EQ(settings.*c.setting, c.stored);
    // An empty answer to the same command must leave the value just stored.
    Run({c.selection, ""});
    EXPECT_EQ(settings.*c.setting, c.stored);
}

// The last case types its answer in quotes: they are taken off and the comma inside stays part of
// the name.
INSTANTIATE_TEST_SUITE_P(
    Commands, TextCommandTest,
    ::testing::Values(TextCommandCase{"t", "nasa.txt", &Settings::TextBulletinName, "NASA.TXT"},
                      TextCommandCase{"p", "nasa.arc", &Settings::PackedBulletinName, "NASA.ARC"},
                      TextCommandCase{"u", "c:\\bin\\gunzip", &Settings::UnpackerPath,
                                      "C:\\BIN\\GUNZIP"},
                      TextCommandCase{"T", "\"a, b\"", &Settings::TextBulletinName, "A, B"}));

// A URL keeps the case it was typed in, but only as the packed bulletin: the other
// names, and a packed bulletin that is no URL, are upper-cased as before.
class UrlCaseTest : public TextCommandTest {};

// This fixture has its own cases and runs only this test. The tests written for TextCommandTest
// are not repeated for it.
TEST_P(UrlCaseTest, OnlyAPackedBulletinUrlKeepsItsCase) {
    const TextCommandCase& c = GetParam();
    Run({c.selection, c.answer});
    EXPECT_EQ(settings.*c.setting, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UrlCaseTest,
    ::testing::Values(
        TextCommandCase{"p",
                        "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle",
                        &Settings::PackedBulletinName,
                        "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle"},
        TextCommandCase{"p", "HTTP://Example.org/Gp", &Settings::PackedBulletinName,
                        "HTTP://Example.org/Gp"},
        TextCommandCase{"p", "ftp://example.org/gp", &Settings::PackedBulletinName,
                        "FTP://EXAMPLE.ORG/GP"},
        TextCommandCase{"p", "http:/example.org/gp", &Settings::PackedBulletinName,
                        "HTTP:/EXAMPLE.ORG/GP"},
        TextCommandCase{"t", "http://example.org/gp", &Settings::TextBulletinName,
                        "HTTP://EXAMPLE.ORG/GP"},
        TextCommandCase{"u", "https://example.org/unpack", &Settings::UnpackerPath,
                        "HTTPS://EXAMPLE.ORG/UNPACK"}));

// The quotes typed around the answer keep the comma in it and are not stored. Saving puts quotes
// round the value again, because a bare comma would split it when the file is read.
TEST_F(DefaultsMenuTest, UrlWithACommaIsSavedQuotedAndKeepsItsCase) {
    Run({"p", "\"http://example.org/gp?GROUP=a,b\"", "s"});
    EXPECT_EQ(settings.PackedBulletinName, "http://example.org/gp?GROUP=a,b");
    EXPECT_NE(rig.ReadCurrentFile("VELMO.CFG").find("\r\n\"http://example.org/gp?GROUP=a,b\"\r\n"),
              std::string::npos);
}

struct DestinationCase {
    const char* directory;
    std::vector<const char*> answers;
    const char* destination;
};

class DestinationTest : public DefaultsMenuTest,
                        public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(DestinationTest, AnswerSetsTheDestination) {
    settings.BulletinDirectory = GetParam().directory;
    settings.Destination = "SCRN:";
    // The answers are queued here because Run takes a braced list and not a vector. Run({}) then
    // adds only the empty selection that leaves the menu.
    for (const char* answer : GetParam().answers)
        rig.terminal.Answer(answer);
    Run({});
    EXPECT_EQ(settings.Destination, GetParam().destination);
}

// The letter works in either case, and an unknown or empty one keeps the old destination. For a
// file, the directory is put before the upper-cased name: "C:\DATA\" and "out.txt" give
// "C:\DATA\OUT.TXT". An empty file name also keeps the old value.
INSTANTIATE_TEST_SUITE_P(
    Answers, DestinationTest,
    ::testing::Values(DestinationCase{"", {"D", "p"}, "LPT1:"},
                      DestinationCase{"", {"D", "P"}, "LPT1:"},
                      DestinationCase{"", {"D", "x"}, "SCRN:"},
                      DestinationCase{"", {"D", ""}, "SCRN:"},
                      DestinationCase{"C:\\DATA\\", {"D", "f", "out.txt"}, "C:\\DATA\\OUT.TXT"},
                      DestinationCase{"", {"D", "F", "out.txt"}, "OUT.TXT"},
                      DestinationCase{"C:\\DATA\\", {"D", "F", ""}, "SCRN:"}));

// A TEST_F on a fixture with parameters has no parameter, so GetParam must not be called here.
TEST_F(DestinationTest, DestinationLineAndFileNamePrompt) {
    settings.BulletinDirectory = "C:\\DATA\\";
    Run({"D", "F", "out.txt"});
    // D, Enter, F and Enter use up screens 0 to 3, so screen 4 waits for the first letter of the
    // file name.
    const Screen& asked = rig.terminal.waits.at(4);
    EXPECT_EQ(TrimmedRow(asked, 16), "Extracted data destination ([P]rinter, [S]creen, [F]ile): F");
    EXPECT_EQ(TrimmedRow(asked, 17), "");
    EXPECT_EQ(TrimmedRow(asked, 18), "Output file name: C:\\DATA\\");
    // Column 30 is the P inside "([P]rinter", in yellow; the bracket after it is back to the
    // normal colour.
    EXPECT_EQ(asked.At(16, 30).foreground, Yellow);
    EXPECT_EQ(asked.At(16, 31).foreground, 15);
}

// The destination is stored with its directory at the moment it is chosen, so a new directory does
// not move the output file.
TEST_F(DestinationTest, LaterDirectoryChangeLeavesTheDestination) {
    settings.BulletinDirectory = "C:\\DATA\\";
    Run({"D", "F", "out.txt", "B", "c:\\new"});
    EXPECT_EQ(settings.Destination, "C:\\DATA\\OUT.TXT");
}

// The names behind the erased slot move down by one, so the list stays without gaps.
TEST_F(DefaultsMenuTest, EraseSlotTwoOfThreeKeepsTheOrder) {
    AddNames({"A", "B", "C"});
    Run({"E", "2"});
    ASSERT_EQ(settings.Names.count, 2);
    EXPECT_EQ(settings.Names.Slot(1), "A");
    EXPECT_EQ(settings.Names.Slot(2), "C");
}

TEST_F(DefaultsMenuTest, EraseOrChangeOutsideTheListDoesNothing) {
    AddNames({"A", "B", "C"});
    // With three names, 0, -1, 4 and an empty number are all outside the list. A refused Change
    // must not ask for a new name, or it would take the next "C" as that name and the answers
    // after it would no longer fit.
    Run({"E", "0", "E", "-1", "E", "4", "E", "", "C", "7", "C", "0"});
    ASSERT_EQ(settings.Names.count, 3);
    EXPECT_EQ(settings.Names.Slot(3), "C");
}

TEST_F(DefaultsMenuTest, LettersAtTheNumberPromptBringRedoFromStart) {
    AddNames({"A", "B"});
    Run({"E", "x", "1"});
    // E, Enter, x and Enter are screens 0 to 3. Screen 4 waits for the "1" at the repeated prompt,
    // which then erases A and leaves B in slot 1.
    const Screen& asked = rig.terminal.waits.at(4);
    EXPECT_EQ(TrimmedRow(asked, 19), "Satellite Number to Erase: x");
    EXPECT_EQ(TrimmedRow(asked, 20), "");
    EXPECT_EQ(TrimmedRow(asked, 21), "Redo from start");
    EXPECT_EQ(TrimmedRow(asked, 22), "Satellite Number to Erase:");
    EXPECT_EQ(settings.Names.count, 1);
    EXPECT_EQ(settings.Names.Slot(1), "B");
}

// Add keeps the first 24 letters, up to X, but Change stores all 26. An empty name adds no entry,
// so the count stays at 2.
TEST_F(DefaultsMenuTest, AddCutsTo24CharactersAndChangeKeepsAll) {
    Run({"A", "abcdefghijklmnopqrstuvwxyz"});
    ASSERT_EQ(settings.Names.count, 1);
    EXPECT_EQ(settings.Names.Slot(1), "ABCDEFGHIJKLMNOPQRSTUVWX");
    Run({"A", "starlink-34713"});
    ASSERT_EQ(settings.Names.count, 2);
    EXPECT_EQ(settings.Names.Slot(2), "STARLINK-34713");
    Run({"C", "1", "abcdefghijklmnopqrstuvwxyz"});
    EXPECT_EQ(settings.Names.Slot(1), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Run({"A", ""});
    EXPECT_EQ(settings.Names.count, 2);
}

// Screen 4 comes after C, Enter, 1 and Enter, when the new name is being asked for.
TEST_F(DefaultsMenuTest, ChangeAsksForTheNewNameBelowAnEmptyRow) {
    AddNames({"A"});
    Run({"C", "1", "iss"});
    const Screen& asked = rig.terminal.waits.at(4);
    EXPECT_EQ(TrimmedRow(asked, 19), "Satellite Number to Change: 1");
    EXPECT_EQ(TrimmedRow(asked, 20), "");
    EXPECT_EQ(TrimmedRow(asked, 21), "New Name:");
    EXPECT_EQ(settings.Names.Slot(1), "ISS");
}

// Both answers become ISS after upper-casing, and the second is still added: the list is not
// searched for equal names.
TEST_F(DefaultsMenuTest, SameNameMayBeListedTwice) {
    Run({"A", "iss", "A", "ISS"});
    ASSERT_EQ(settings.Names.count, 2);
    EXPECT_EQ(settings.Names.Slot(2), "ISS");
}

TEST_F(DefaultsMenuTest, FullListRefusesAddWithAPause) {
    for (int slot = 1; slot <= MaxSelected; ++slot)
        AddNames({"N"});
    // The empty answer here ends the pause; the one that Run adds leaves the menu.
    Run({"A", ""});
    const Screen& paused = rig.terminal.waits.at(2);
    int row = paused.RawCursorRow();
    EXPECT_EQ(row, 25);
    EXPECT_EQ(TrimmedRow(paused, 25), "<Enter> to continue:");
    bool shown = false;
    // The message may stand on any row above the prompt, since the long list makes the screen
    // scroll, so rows 1 to 24 are all searched.
    for (int r = 1; r <= 24; ++r)
        shown |= TrimmedRow(paused, r) == "Only 24 satellites can be selected.";
    EXPECT_TRUE(shown);
    EXPECT_EQ(settings.Names.count, MaxSelected);
}

// After the save the menu waits for another selection, which the empty answer from Run then ends.
TEST_F(DefaultsMenuTest, SaveWritesTheFileAndDrawsTheMenuAgain) {
    Run({"T", "nasa.txt", "A", "iss", "S"});
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"),
              "\r\nNASA.TXT\r\nBULLETIN.ARC\r\nC:\\UTIL\\PKUNPAK\r\nSCRN:\r\n 1 \r\nISS\r\n");
    EXPECT_EQ(TrimmedRow(LastMenu(), 1), "Quennal  -  Default Menu  -  V1.0");
}

// The bulletin from the command line holds for this run only: the file gets the configured name,
// and the save does not clear the other.
TEST_F(DefaultsMenuTest, SavingKeepsTheConfiguredBulletinNotTheCommandLines) {
    settings.CommandLineBulletin = "/srv/sats/stations.txt";
    Run({"S"});
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"),
              "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nC:\\UTIL\\PKUNPAK\r\nSCRN:\r\n 0 \r\n");
    EXPECT_EQ(settings.CommandLineBulletin, "/srv/sats/stations.txt");
}

// Which answers leave the bulletin named on the command line in use.
struct CommandLineBulletinCase {
    std::vector<const char*> answers;
    bool kept;
};

class CommandLineBulletinTest : public DefaultsMenuTest,
                                public ::testing::WithParamInterface<CommandLineBulletinCase> {};

// Changing the text name or the directory drops the bulletin from the command line. An empty
// answer keeps it, and so does "bulletin.txt", which upper-cases to the name already set and so
// changes nothing. The packed name and the destination have no effect on it.
TEST_P(CommandLineBulletinTest, AnotherBulletinChosenHereTakesItsPlace) {
    settings.CommandLineBulletin = "/srv/sats/stations.txt";
    for (const char* answer : GetParam().answers)
        rig.terminal.Answer(answer);
    rig.terminal.Answer("");
    RunDefaultsMenu(rig.program);
    EXPECT_EQ(settings.CommandLineBulletin, GetParam().kept ? "/srv/sats/stations.txt" : "");
}

INSTANTIATE_TEST_SUITE_P(Answers, CommandLineBulletinTest,
                         ::testing::Values(CommandLineBulletinCase{{"T", "nasa.txt"}, false},
                                           CommandLineBulletinCase{{"B", "c:\\data"}, false},
                                           CommandLineBulletinCase{{"T", ""}, true},
                                           CommandLineBulletinCase{{"T", "bulletin.txt"}, true},
                                           CommandLineBulletinCase{
                                               {"P", "OTHER.ARC", "D", "F", "OUT.TXT"}, true}));

// Changes last in memory after the menu is left, but only the S command writes them to disk.
TEST_F(DefaultsMenuTest, LeavingDoesNotSave) {
    Run({"T", "nasa.txt"});
    EXPECT_FALSE(std::filesystem::exists(rig.drive.Current() / "VELMO.CFG"));
    EXPECT_EQ(settings.TextBulletinName, "NASA.TXT");
}

TEST_F(DefaultsMenuTest, FailedSaveReturnsToTheMainMenuKeepingTheChanges) {
    // A folder where the file would be: no user can save there.
    std::filesystem::create_directory(rig.drive.Current() / "VELMO.CFG");
    // The failed save ends the defaults menu, so no empty answer is queued to leave it; the "q"
    // goes to the main menu and ends that.
    rig.terminal.Answer("d").Answer("t").Answer("nasa.txt").Answer("s").Answer("q");
    RunMainMenu(rig.program);
    EXPECT_EQ(settings.TextBulletinName, "NASA.TXT");
    EXPECT_EQ(TrimmedRow(screen, 1), "Quennal  -  Main Menu  -  V1.0");
    // The folder in the way is still empty, so the failed save put nothing inside it.
    EXPECT_TRUE(std::filesystem::is_empty(rig.drive.Current() / "VELMO.CFG"));
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

// Each round opens the defaults menu and fails to save. Catching a failure must not use up the
// trap, or the second or third would end the program.
TEST_F(DefaultsMenuTest, FailuresAreTrappedAgainAndAgain) {
    std::filesystem::create_directory(rig.drive.Current() / "VELMO.CFG");
    for (int i = 0; i < 3; ++i)
        rig.terminal.Answer("d").Answer("s");
    rig.terminal.Answer("q");
    RunMainMenu(rig.program);
    // With no key left over, each answer reached the menu it was meant for, and the last one was
    // the "q".
    EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
    EXPECT_EQ(TrimmedRow(screen, 19), "Selection: q");
}

}  // namespace
}  // namespace velmo
