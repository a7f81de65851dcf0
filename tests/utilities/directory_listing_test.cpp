/*
 * Tests the file list that ViewFiles shows when its name prompt is answered with a question mark.
 * The table tests call two text helpers directly: CompletedListingPath, which turns the configured
 * directory into a full search path, and ListingCell, which lays out one entry. The fixture tests
 * put files on a temporary drive, set BulletinDirectory, queue keys, run ViewFiles or the main
 * menu, and compare rows of a screen kept at a chosen wait for a key. All keys must be queued
 * before the run, because a wait that finds none throws.
 */
#include "utilities/directory_listing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/dos_names.h"
#include "support/program_rig.h"
#include "support/whole_screen_console.h"
#include "utilities/view_files.h"

namespace velmo {
namespace {

using testing::ProgramRig;
using testing::TrimmedRow;

// Stands two rows below the free space after a listing, so its row also shows how far down the
// list reached.
constexpr const char* NamePrompt = "Name of file to view or ? for list:";

TEST(CompletedListingPathTest, DriveCurrentDirectoryAndEveryEntryAreFilledIn) {
    struct Case {
        const char* directory;
        const char* current;
        const char* completed;
    };
    // An empty text, a bare drive or a text ending in a separator gets *.* added. Otherwise the
    // last part stays as the name to look for, so \sat gives C:\SAT, not the contents of that
    // folder. A relative text goes behind the current directory, with or without "c:" in front;
    // "d:" gives the root of D, as the current directory is on C. Letters become capitals, but
    // forward slashes stay as typed.
    const Case cases[] = {
        {"", "C:\\HOME\\ANN", "C:\\HOME\\ANN\\*.*"},
        {"", "C:\\", "C:\\*.*"},
        {"C:\\SAT\\", "C:\\HOME\\ANN", "C:\\SAT\\*.*"},
        {"c:\\sat\\", "C:\\HOME\\ANN", "C:\\SAT\\*.*"},
        {"sat\\", "C:\\HOME\\ANN", "C:\\HOME\\ANN\\SAT\\*.*"},
        {"c:sat\\", "C:\\HOME\\ANN", "C:\\HOME\\ANN\\SAT\\*.*"},
        {"sat\\", "C:\\", "C:\\SAT\\*.*"},
        {"\\sat", "C:\\HOME\\ANN", "C:\\SAT"},
        {"/data/tle/", "C:\\HOME\\ANN", "C:/DATA/TLE/*.*"},
        {"C:\\SAT\\*.TXT", "C:\\HOME\\ANN", "C:\\SAT\\*.TXT"},
        {"d:\\x\\", "C:\\HOME\\ANN", "D:\\X\\*.*"},
        {"d:", "C:\\HOME\\ANN", "D:\\*.*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompletedListingPath(c.directory, c.current), c.completed)
            << "\"" << c.directory << "\" in " << c.current;
}

DirectoryEntry File(std::string name) {
    DirectoryEntry entry;
    entry.name = std::move(name);
    entry.isFile = true;
    return entry;
}

DirectoryEntry Folder(std::string name) {
    DirectoryEntry entry;
    entry.name = std::move(name);
    entry.isDirectory = true;
    return entry;
}

TEST(ListingCellTest, EightThreeNamesTakeOneCellInTheirFields) {
    struct Case {
        DirectoryEntry entry;
        std::string cell;
    };
    // A cell is 18 columns: 8 for the part before the first dot, 4 for the dot and what follows,
    // and 6 for "<DIR> " or blanks. Splitting at the first dot puts "." and ".." wholly in the
    // second field, behind 8 blanks, and leaves "A.B.C" as "A" and ".B.C".
    const Case cases[] = {
        {File("BULLETIN.TXT"), "BULLETIN.TXT      "},
        {File("A"), "A           " + std::string(6, ' ')},
        {File("A.B"), "A       .B        "},
        {File("readme."), "readme  .         "},
        {Folder("SAT"), "SAT         <DIR> "},
        {Folder("."), "        .   <DIR> "},
        {Folder(".."), "        ..  <DIR> "},
        {File("A.B.C"), "A       .B.C      "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingCell(c.entry), c.cell) << c.entry.name;
}

TEST(ListingCellTest, LongerNamesRunOnInFullOverWholeCells) {
    struct Case {
        DirectoryEntry entry;
        std::string cell;
    };
    // A name that does not fit the 8 and 4 fields is written unsplit, and blanks fill it up so
    // that name and 6-column mark end on a cell boundary: 13 letters + 17 + 6 = 36, two cells.
    // Four cells take 72 columns, which 66 letters + 6 just fill. With 67 letters the entry fills
    // the 80-column row instead, and 100 letters give 116 = 80 + 36, a full row and two cells of
    // the next.
    const Case cases[] = {
        {File("TWELVECHARSX"), "TWELVECHARSX      "},
        {File("abc.defg"), "abc.defg    " + std::string(6, ' ')},
        {File("bulletin.text"), "bulletin.text" + std::string(17, ' ') + std::string(6, ' ')},
        {Folder("satellite-data"), "satellite-data" + std::string(16, ' ') + "<DIR> "},
        {File(std::string(66, 'n')), std::string(66, 'n') + std::string(6, ' ')},
        {File(std::string(67, 'n')), std::string(67, 'n') + std::string(13, ' ')},
        {Folder(std::string(100, 'd')), std::string(100, 'd') + std::string(10, ' ') + "<DIR> "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingCell(c.entry), c.cell) << c.entry.name;
}

TEST(ListingCellTest, NamesThatDifferOnlyPastTheirFieldsStayApart) {
    // Cutting names to 8 and 3 letters would make the first two names look alike, and likewise the
    // two dated ones.
    std::vector<std::string> names = {"elements.txt", "elements.txt.old", "elements_2023.txt",
                                      "elements_2024.txt", "ELEMENTS.TX"};
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b)
            EXPECT_NE(ListingCell(File(names[a])), ListingCell(File(names[b])))
                << names[a] << " / " << names[b];
}

class DirectoryListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
    }
    void MakeFiles(const std::string& folder, std::initializer_list<const char*> names) {
        rig.drive.MakeFolder(folder);
        for (const char* name : names)
            rig.drive.WriteFile(folder + "/" + name, "x");
    }
    // Asks for the listing, then leaves; the screen as the program waited for the
    // second answer.
    const Screen& ListOnce() {
        // The waits are counted per key, not per answer: waits 0 and 1 take "?" and Enter, so wait
        // 2 is the prompt after the listing. The reference points into the terminal's list of
        // screens, so use it before another run adds to that list.
        rig.terminal.Answer("?").Answer("");
        ViewFiles(rig.program);
        return rig.terminal.waits.at(2);
    }

    ProgramRig rig;
    Screen& screen = rig.screen();
};

void ExpectFreeSpaceRow(const Screen& shown, int row) {
    // The number depends on the host's disk, so only the form of the row is checked.
    EXPECT_TRUE(std::regex_match(TrimmedRow(shown, row), std::regex(" [0-9]+ Bytes free")))
        << "row " << row << ": " << TrimmedRow(shown, row);
}

TEST_F(DirectoryListingTest, EightEntriesFillTwoRowsAndLeaveAnEmptyRowBeforeTheFreeSpace) {
    MakeFiles("sat", {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT", ".hidden"});
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    const Screen& shown = ListOnce();
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal - View Files - V1.0");
    EXPECT_EQ(TrimmedRow(shown, 3), "");
    EXPECT_EQ(TrimmedRow(shown, 4), "C:\\SAT\\");
    // The two folder entries count, the hidden file does not: 2 + 6 = 8 entries, exactly two rows
    // of four. After a full last row the free space comes one row lower than after a part-filled
    // one.
    EXPECT_EQ(TrimmedRow(shown, 5),
              "        .   <DIR>         ..  <DIR> A       .TXT      B       .TXT");
    EXPECT_EQ(TrimmedRow(shown, 6),
              "C       .TXT      D       .TXT      E       .TXT      F       .TXT");
    EXPECT_EQ(TrimmedRow(shown, 7), "");
    ExpectFreeSpaceRow(shown, 8);
    EXPECT_EQ(TrimmedRow(shown, 9), "");
    EXPECT_EQ(TrimmedRow(shown, 10), NamePrompt);
}

TEST_F(DirectoryListingTest, NinthEntryStandsAloneWithTheFreeSpaceDirectlyBelow) {
    MakeFiles("sat", {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT", "G.TXT"});
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    const Screen& shown = ListOnce();
    // With 2 + 7 = 9 entries the last one takes row 7, which stayed empty for eight, so the free
    // space is on row 8 in both cases.
    EXPECT_EQ(TrimmedRow(shown, 7), "G       .TXT");
    ExpectFreeSpaceRow(shown, 8);
    EXPECT_EQ(TrimmedRow(shown, 10), NamePrompt);
}

TEST_F(DirectoryListingTest, SubdirectoriesAreMarked) {
    MakeFiles("sat", {"ELEMENTS.TXT"});
    rig.drive.MakeFolder("sat/OLD");
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    const Screen& shown = ListOnce();
    EXPECT_EQ(TrimmedRow(shown, 5),
              "        .   <DIR>         ..  <DIR> ELEMENTS.TXT      OLD         <DIR>");
}

TEST_F(DirectoryListingTest, EmptyDirectoryListsTheCurrentOneAndBlanksTheHeader) {
    rig.WriteCurrentFile("NOTE.TXT", "x");
    const Screen& shown = ListOnce();
    // The header row is written over with the configured text, here empty, so nothing of the
    // working directory remains.
    EXPECT_EQ(TrimmedRow(shown, 4), "");
    EXPECT_EQ(TrimmedRow(shown, 5), "        .   <DIR>         ..  <DIR> NOTE    .TXT");
    ExpectFreeSpaceRow(shown, 6);
}

TEST_F(DirectoryListingTest, HeaderIsTheWorkingDirectoryBeforeItIsWrittenOver) {
    // A directory text shorter than the working directory leaves its end showing.
    MakeFiles("s", {"A.TXT"});
    rig.drive.MakeFolder("home/ann/a-long-folder-name");
    rig.program.settings.BulletinDirectory = "\\S\\";
    // Moves the program's current directory to a longer path, so that the header is longer than
    // what is written over it.
    rig.names = DosNames(rig.drive.Files(), rig.drive.Root(),
                         rig.drive.Host("home/ann/a-long-folder-name"));
    const std::string header = "C:\\HOME\\ANN\\A-LONG-FOLDER-NAME";
    const Screen& shown = ListOnce();
    // The directory text is written with 20 blanks behind it: 3 + 20 = 23 columns are replaced,
    // and the last 7 of the header's 30 characters still show.
    EXPECT_EQ(TrimmedRow(shown, 4), "\\S\\" + std::string(20, ' ') + header.substr(23));
    EXPECT_EQ(TrimmedRow(shown, 5), "        .   <DIR>         ..  <DIR> A       .TXT");
}

TEST_F(DirectoryListingTest, LongNamesRunOverWholeCellsAndTheGridHolds) {
    MakeFiles("sat", {"a-rather-long-file-name.txt", "B.TXT", "C.TXT", "D.TXT"});
    rig.drive.MakeFolder("sat/" + std::string(100, 'd'));
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    const Screen& shown = ListOnce();
    // Sorted: ".", "..", "B.TXT", "C.TXT", "D.TXT", the long file, the long folder.
    EXPECT_EQ(TrimmedRow(shown, 5),
              "        .   <DIR>         ..  <DIR> B       .TXT      C       .TXT");
    // The long file takes two cells after D.TXT, which leaves one cell free. The folder needs more
    // than that, so it starts on a new row.
    EXPECT_EQ(TrimmedRow(shown, 6), "D       .TXT      a-rather-long-file-name.txt");
    EXPECT_EQ(TrimmedRow(shown, 7), std::string(80, 'd'));
    EXPECT_EQ(TrimmedRow(shown, 8), std::string(20, 'd') + std::string(10, ' ') + "<DIR>");
    ExpectFreeSpaceRow(shown, 9);
}

TEST_F(DirectoryListingTest, ListingAfterAFileStartsOnRowThreeAndWritesOverTheHeader) {
    rig.drive.WriteFile("sat/A.TXT", "text\r\n");
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    // The first two answers show a file and leave its pause; the last Enter leaves the program, so
    // the last screen kept is the prompt after the listing.
    rig.terminal.Answer("A.TXT").Answer("").Answer("?").Answer("");
    ViewFiles(rig.program);
    const Screen& shown = rig.terminal.waits.back();
    EXPECT_EQ(TrimmedRow(shown, 2), "");
    EXPECT_EQ(TrimmedRow(shown, 3), "C:\\SAT\\");
    EXPECT_EQ(TrimmedRow(shown, 4), "        .   <DIR>         ..  <DIR> A       .TXT");
    ExpectFreeSpaceRow(shown, 5);
    EXPECT_EQ(TrimmedRow(shown, 6), "");
    EXPECT_EQ(TrimmedRow(shown, 7), NamePrompt);
}

TEST_F(DirectoryListingTest, ListingThatScrollsWritesOverWhateverStandsBelowTheTop) {
    rig.drive.MakeFolder("sat");
    for (int file = 0; file < 100; ++file)
        rig.drive.WriteFile("sat/F" + std::to_string(100 + file) + ".TXT", "x");
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    const Screen& shown = ListOnce();
    // 102 entries take 26 rows, so the header has scrolled away: the directory
    // text lands on the entries then on row 4, which the next prompt moves to row 3.
    EXPECT_EQ(TrimmedRow(shown, 3),
              "C:\\SAT\\" + std::string(20, ' ') + "TXT      F128    .TXT      F129    .TXT");
    EXPECT_EQ(TrimmedRow(shown, 4),
              "F130    .TXT      F131    .TXT      F132    .TXT      F133    .TXT");
    EXPECT_EQ(TrimmedRow(shown, 21), "F198    .TXT      F199    .TXT");
    ExpectFreeSpaceRow(shown, 22);
    EXPECT_EQ(TrimmedRow(shown, 23), "");
    EXPECT_EQ(TrimmedRow(shown, 24), NamePrompt);
}

TEST_F(DirectoryListingTest, ListingThatFindsNothingIsAbandoned) {
    rig.drive.MakeFolder("sat");
    rig.drive.WriteFile("sat/.hidden", "x");
    // In turn: a missing folder, a missing name, a pattern that only a hidden file could have met,
    // and a drive that is not there.
    for (const char* directory : {"C:\\NOWHERE\\", "C:\\SAT\\NOFILE", "C:\\SAT\\*.TXT", "D:\\"}) {
        // Sets the region anew, since the run before was cut short by an exception.
        screen.SetScrollRegion();
        rig.program.settings.BulletinDirectory = directory;
        rig.terminal.Answer("?");
        // ViewFiles must give up at once: if it asked for another name it would find no key, and
        // ScriptExhausted is not a Failure.
        EXPECT_THROW(ViewFiles(rig.program), Failure) << directory;
    }
}

TEST_F(DirectoryListingTest, MainMenuComesBackAfterAFailedListing) {
    rig.program.settings.BulletinDirectory = "C:\\NOWHERE\\";
    rig.terminal.Answer("v").Answer("?").Answer("q");
    RunMainMenu(rig.program);
    // Two keys choose the viewer and two ask for the listing, so wait 4 is the menu asking again
    // after the failure.
    const Screen& menuAgain = rig.terminal.waits.at(4);
    EXPECT_EQ(TrimmedRow(menuAgain, 1), "Quennal  -  Main Menu  -  V1.0");
    EXPECT_EQ(TrimmedRow(menuAgain, 19), "Selection:");
}

}  // namespace
}  // namespace velmo
