/*
 * Checks which names FileExists accepts, against a temporary drive that the fixture fills afresh
 * for each test. Names go through DosNames, so they are given in DOS form and in any letter case,
 * while the files are made and their modes changed by host path. The answer is true only when a
 * file is found; folders, unreachable places and unusable names give false rather than a failure.
 */
#include "channels/file_exists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/dos_names.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::TempDrive;

// The current directory C:\HOME\ANN holds a bulletin, a hidden and a read-only file,
// and a folder.
class FileExistsTest : public ::testing::Test {
  protected:
    FileExistsTest() : names(drive.Names()) {
        drive.WriteFile("home/ann/BULLETIN.TXT", "ISS\r\n");
        drive.WriteFile("home/ann/.velmo", "");
        chmod(drive.WriteFile("home/ann/KEEP.TXT", "").c_str(), 0444);
        drive.WriteFile("home/ann/SAT/ELEMENTS.TXT", "");
    }
    // Must stay declared before names, which is initialised from it: members are constructed in
    // the order of their declaration.
    TempDrive drive;
    DosNames names;
};

TEST_F(FileExistsTest, AnswersForFilesOnly) {
    struct Case {
        const char* name;
        bool exists;
    };
    const Case cases[] = {
        {"BULLETIN.TXT", true},
        {"bulletin.txt", true},
        {"Bulletin.Txt", true},
        {"C:\\HOME\\ANN\\BULLETIN.TXT", true},
        {"/home/ann/sat/elements.txt", true},
        {".velmo", true},    // hidden
        {"KEEP.TXT", true},  // read-only
        {"SAT", false},      // a directory
        {"SAT\\", false},
        {"C:\\HOME", false},
        {"MISSING.TXT", false},
        {"NOWHERE\\BULLETIN.TXT", false},
        {"D:\\BULLETIN.TXT", false},
        {"d:BULLETIN.TXT", false},
        {"", false},
        {" BULLETIN.TXT", false},  // nothing is trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(names, c.name), c.exists) << c.name;
}

TEST_F(FileExistsTest, AWildcardNameAnswersWhetherAnyFileMatches) {
    EXPECT_TRUE(FileExists(names, "*.TXT"));
    EXPECT_TRUE(FileExists(names, "B?LLETIN.*"));
    EXPECT_TRUE(FileExists(names, "SAT\\*.*"));
    EXPECT_TRUE(FileExists(names, "*.*"));
    EXPECT_FALSE(FileExists(names, "*.DAT"));
    EXPECT_FALSE(FileExists(names, "S?T"));  // only the folder matches
    EXPECT_FALSE(FileExists(names, "NOWHERE\\*.*"));
}

// Both files are really on the drive, so the second answer is false because of the length of the
// name and not because the file is missing. The lengths are 60 + 4 = 64 and 61 + 4 = 65.
TEST_F(FileExistsTest, ANameOf64CharactersIsSearchedAndOneOf65IsNot) {
    std::string name64 = std::string(60, 'A') + ".TXT";
    std::string name65 = std::string(61, 'A') + ".TXT";
    drive.WriteFile("home/ann/" + name64, "");
    drive.WriteFile("home/ann/" + name65, "");
    EXPECT_TRUE(FileExists(names, name64));
    EXPECT_FALSE(FileExists(names, name65));
}

TEST_F(FileExistsTest, AFolderThatMayNotBeReadAnswersFalse) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every directory";
    // Mode 0 takes away both listing and searching the folder, so the exact name and the wildcard
    // are each refused.
    chmod(drive.Host("home/ann/SAT").c_str(), 0);
    EXPECT_FALSE(FileExists(names, "SAT\\elements.txt"));
    EXPECT_FALSE(FileExists(names, "SAT\\*.*"));
}

// The length 13 takes in the zero byte after the 12 characters of the name. Code that stopped at
// the zero would find BULLETIN.TXT, which exists, and answer true.
TEST_F(FileExistsTest, ANameHoldingAZeroByteAnswersFalse) {
    EXPECT_FALSE(FileExists(names, std::string("BULLETIN.TXT\0", 13)));
}

}  // namespace
}  // namespace velmo
