/*
 * Exercises the translation of DOS path spellings into host paths on a temporary drive that holds
 * real files. The fixture fills the drive and takes its DosNames from it; the tests then resolve
 * existing names, resolve names for writing or search with wildcards, and compare failures by
 * their text. A derived fixture adds a folder of mixed entries for the searches. Wildcard
 * matching, the current directory's text and the free space are tested without the fixtures.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "support/failure_of.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using velmo::testing::FailureOf;

namespace fs = std::filesystem;
using testing::TempDrive;

// C:\ holds AUTOEXEC.BAT and HOME\ANN (the current directory) with SAT\Bulletin.txt.
class DosNamesTest : public ::testing::Test {
  protected:
    DosNamesTest() : names(drive.Names()) {
        bulletin = drive.WriteFile("home/ann/sat/Bulletin.txt", "ISS\r\n");
        drive.WriteFile("AUTOEXEC.BAT", "");
    }
    // Keeps the names in the order Search gives them, so that a comparison checks the sorting too.
    std::vector<std::string> NamesFound(std::string_view pattern) {
        std::vector<std::string> found;
        for (const DirectoryEntry& entry : names.Search(pattern))
            found.push_back(entry.name);
        return found;
    }

    // Must stay ahead of names: members are initialized in the order of their declaration, and
    // names is made from drive.
    TempDrive drive;
    DosNames names;
    fs::path bulletin;
};

TEST_F(DosNamesTest, EverySpellingOfANameReachesTheSameFile) {
    // The list mixes both slashes, both cases, a doubled separator, dot entries and a drive letter
    // with and without a root. "C:SAT\BULLETIN.TXT" has no separator after the colon, so it starts
    // at the current directory, HOME\ANN, not at the root.
    const char* spellings[] = {
        "C:\\HOME\\ANN\\SAT\\BULLETIN.TXT",
        "c:/home/ann/sat/bulletin.txt",
        "/home/ann/sat/bulletin.txt",
        "\\HOME\\ANN\\SAT\\Bulletin.txt",
        "SAT\\BULLETIN.TXT",
        "sat/Bulletin.txt",
        "C:SAT\\BULLETIN.TXT",
        ".\\SAT\\..\\SAT\\BULLETIN.TXT",
        "..\\ANN\\SAT\\BULLETIN.TXT",
        "\\..\\HOME\\ANN\\SAT\\BULLETIN.TXT",  // the root has no parent
        "SAT\\\\BULLETIN.TXT",
    };
    for (const char* name : spellings)
        EXPECT_EQ(names.ResolveExisting(name), bulletin) << name;
}

TEST_F(DosNamesTest, AnExactMatchWinsOverOneThatDiffersInCase) {
    // Needs a host file system that tells case apart; elsewhere both writes would reach one file.
    // DATA.TXT is first by name because capitals have lower byte values than small letters.
    fs::path upper = drive.WriteFile("home/ann/DATA.TXT", "upper");
    fs::path lower = drive.WriteFile("home/ann/data.txt", "lower");
    EXPECT_EQ(names.ResolveExisting("DATA.TXT"), upper);
    EXPECT_EQ(names.ResolveExisting("data.txt"), lower);
    // Neither spelled so: the first by name.
    EXPECT_EQ(names.ResolveExisting("Data.Txt"), upper);
}

TEST_F(DosNamesTest, NamesThatReachNothingFailWithTheirReason) {
    struct Case {
        std::string name;
        const char* failure;
    };
    // Another drive gives PathNotFound, and so does a directory part that is missing, is a file or
    // holds a wildcard. If the directory is found, a missing last part gives FileNotFound. A
    // wildcard in the last part, an empty name or a zero byte inside the name gives BadFileName.
    // The last case passes its length, 17, because a string built from the literal alone would end
    // at the zero byte, after "SAT\BULL".
    const Case cases[] = {
        {"D:\\SAT\\BULLETIN.TXT", FailureKindText(FailureKind::PathNotFound)},
        {"NOPE\\BULLETIN.TXT", FailureKindText(FailureKind::PathNotFound)},
        {"SAT\\BULLETIN.TXT\\MORE", FailureKindText(FailureKind::PathNotFound)},
        {"S*\\BULLETIN.TXT", FailureKindText(FailureKind::PathNotFound)},
        {"SAT\\NOPE.TXT", FailureKindText(FailureKind::FileNotFound)},
        {"SAT\\*.TXT", FailureKindText(FailureKind::BadFileName)},
        {"SAT\\BULLETIN.TX?", FailureKindText(FailureKind::BadFileName)},
        {"", FailureKindText(FailureKind::BadFileName)},
        {std::string("SAT\\BULL\0ETIN.TXT", 17), FailureKindText(FailureKind::BadFileName)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf([&] { names.ResolveExisting(c.name); }), c.failure) << c.name;
}

TEST_F(DosNamesTest, ADirectoryNameResolvesToTheDirectory) {
    // A trailing separator is accepted for an existing directory, whereas ResolveForCreate refuses
    // it.
    EXPECT_EQ(names.ResolveExisting("C:\\HOME\\ANN\\SAT\\"), drive.Host("home/ann/sat"));
    EXPECT_EQ(names.ResolveExisting("sat"), drive.Host("home/ann/sat"));
    EXPECT_EQ(names.ResolveExisting(".."), drive.Host("home"));
}

TEST_F(DosNamesTest, ANewFileKeepsItsNameAsGivenInTheDirectoryFound) {
    // The directory part is looked up and takes its host spelling, sat; New.Txt matches nothing
    // there and stays as typed.
    EXPECT_EQ(names.ResolveForCreate("Sat\\New.Txt"), drive.Host("home/ann/sat/New.Txt"));
    EXPECT_EQ(names.ResolveForCreate("C:\\Report.txt"), drive.Host("Report.txt"));
}

TEST_F(DosNamesTest, WritingOverAFileSpelledInAnotherCaseReusesIt) {
    // Keeping the capitals as given would create a second file beside Bulletin.txt on a host that
    // tells case apart.
    EXPECT_EQ(names.ResolveForCreate("SAT\\BULLETIN.TXT"), bulletin);
}

TEST_F(DosNamesTest, ANameForWritingNeedsAnExistingDirectoryAndAFileName) {
    EXPECT_EQ(FailureOf([&] { names.ResolveForCreate("NOPE\\OUT.TXT"); }),
              FailureKindText(FailureKind::PathNotFound));
    EXPECT_EQ(FailureOf([&] { names.ResolveForCreate("E:\\OUT.TXT"); }),
              FailureKindText(FailureKind::PathNotFound));
    // From here on the directory can be found and the last part is at fault: it is empty, holds a
    // wildcard or is a dot entry.
    EXPECT_EQ(FailureOf([&] { names.ResolveForCreate("SAT\\"); }),
              FailureKindText(FailureKind::BadFileName));
    EXPECT_EQ(FailureOf([&] { names.ResolveForCreate("SAT\\*.OUT"); }),
              FailureKindText(FailureKind::BadFileName));
    EXPECT_EQ(FailureOf([&] { names.ResolveForCreate(".."); }),
              FailureKindText(FailureKind::BadFileName));
}

TEST_F(DosNamesTest, ADirectoryThatMayNotBeReadFailsWithPermissionDenied) {
    // Permission bits do not stop root, so mode 0 would lock nothing and the expected failures
    // would not come.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every directory";
    fs::path locked = drive.MakeFolder("home/ann/locked");
    // Written before the chmod, since mode 0 would keep the owner from creating it.
    drive.WriteFile("home/ann/locked/FILE.TXT", "x");
    chmod(locked.c_str(), 0);
    EXPECT_EQ(FailureOf([&] { names.ResolveExisting("LOCKED\\file.txt"); }),
              FailureKindText(FailureKind::PermissionDenied));
    EXPECT_EQ(FailureOf([&] { names.Search("LOCKED\\*.*"); }),
              FailureKindText(FailureKind::PermissionDenied));
}

class DosNamesSearchTest : public DosNamesTest {
  protected:
    // The base constructor has already made names when these entries are written, so a search has
    // to read the folder as it stands at the call.
    DosNamesSearchTest() {
        drive.WriteFile("home/ann/list/A.txt", "a");
        drive.WriteFile("home/ann/list/b.TXT", "bb");
        drive.WriteFile("home/ann/list/README", "");
        drive.WriteFile("home/ann/list/.hidden", "");
        drive.MakeFolder("home/ann/list/sub");
    }
};

TEST_F(DosNamesSearchTest, StarDotStarListsEveryEntrySortedWithTheDotEntriesFirst) {
    // After the two dot entries the order is by byte value, which puts README ahead of b.TXT.
    // "*.*" also takes names without a dot, such as README and sub.
    std::vector<std::string> expected = {".", "..", ".hidden", "A.txt", "README", "b.TXT", "sub"};
    EXPECT_EQ(NamesFound("LIST\\*.*"), expected);
    EXPECT_EQ(NamesFound("list/*"), expected);
}

TEST_F(DosNamesSearchTest, EntriesTellDirectoriesHiddenFilesAndSizes) {
    std::vector<DirectoryEntry> entries = names.Search("LIST\\*.*");
    // Stops the test on a wrong count, because the indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_TRUE(entries[0].isDirectory);  // .
    // A leading dot marks .hidden as hidden, but not the entry "." itself.
    EXPECT_FALSE(entries[0].isHidden);
    EXPECT_TRUE(entries[1].isDirectory);  // ..
    EXPECT_TRUE(entries[2].isHidden);     // .hidden
    EXPECT_TRUE(entries[2].isFile);
    EXPECT_TRUE(entries[5].isFile);  // b.TXT
    EXPECT_FALSE(entries[5].isDirectory);
    EXPECT_FALSE(entries[5].isHidden);
    EXPECT_EQ(entries[5].size, 2u);
    EXPECT_TRUE(entries[6].isDirectory);  // sub
    EXPECT_FALSE(entries[6].isFile);
}

TEST_F(DosNamesSearchTest, APatternMatchesWithoutRegardToCase) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(NamesFound("LIST\\*.txt"), (Names{"A.txt", "b.TXT"}));
    // Each question mark stands for one character: in A.txt the first takes "A" and the second
    // "x".
    EXPECT_EQ(NamesFound("list\\?.T?T"), (Names{"A.txt", "b.TXT"}));
    EXPECT_EQ(NamesFound("LIST\\read*"), (Names{"README"}));
    // README has no dot, yet it matches: a final ".*" may stand for nothing at all.
    EXPECT_EQ(NamesFound("LIST\\R*.*"), (Names{"README"}));
    EXPECT_EQ(NamesFound("LIST\\*.DAT"), Names{});
}

TEST_F(DosNamesSearchTest, ANameWithoutWildcardsFindsThatOneEntry) {
    // The entry comes back in its host spelling, README, not as it was asked for. A name that is
    // missing gives an empty list, where ResolveExisting would fail.
    std::vector<DirectoryEntry> entries = names.Search("list\\readme");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "README");
    EXPECT_EQ(NamesFound("LIST\\SUB"), std::vector<std::string>{"sub"});
    EXPECT_TRUE(names.Search("LIST\\MISSING").empty());
}

TEST_F(DosNamesSearchTest, TheRootDirectoryHasNoDotEntries) {
    std::vector<std::string> expected = {"AUTOEXEC.BAT", "home"};
    EXPECT_EQ(NamesFound("C:\\*.*"), expected);
}

TEST_F(DosNamesSearchTest, AnotherDriveFindsNothingAndAMissingDirectoryFails) {
    // Another drive, or a pattern that ends in a separator, gives an empty list; a missing
    // directory on this drive throws.
    EXPECT_TRUE(names.Search("D:\\*.*").empty());
    EXPECT_TRUE(names.Search("LIST\\").empty());
    EXPECT_EQ(FailureOf([&] { names.Search("NOWHERE\\*.*"); }),
              FailureKindText(FailureKind::PathNotFound));
}

TEST(WildcardMatches, FollowsTheStarAndQuestionMarkRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "*L*L*" fits because bulletin has two l's, while "*N*N*" fails on its single n. In "B*N.TXT"
    // the star takes "ulleti". "FOO.*" accepts foo but not foobar, so the dot may be absent only
    // where the name ends. "A?" needs a second character, so A alone fails.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"*", ".profile", true},
        {"*.TXT", "x.txt", true},
        {"*.TXT", "x.txt.bak", false},
        {"?.TXT", "ab.txt", false},
        {"B*N.TXT", "bulletin.txt", true},
        {"B*N.TXT", "bull.txt", false},
        {"*L*L*", "bulletin", true},
        {"*N*N*", "bulletin", false},
        {"FOO.*", "foo", true},
        {"FOO.*", "foobar", false},
        {"", "", true},
        {"A?", "A", false},
        {"**", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DosNamesCurrentDirectory, IsWrittenAsADosPathInCapitals) {
    TempDrive drive("home/ann/Sat");
    // The host folder is spelled home/ann/Sat, so the capitals come from CurrentDirectoryText. At
    // the root the backslash after "C:" stays.
    EXPECT_EQ(drive.Names().CurrentDirectoryText(), "C:\\HOME\\ANN\\SAT");
    EXPECT_EQ(DosNames(drive.Files(), drive.Root(), drive.Root()).CurrentDirectoryText(), "C:\\");
}

TEST(DosNamesFreeSpace, IsWhatTheFileSystemReportsForTheDrive) {
    TempDrive drive;
    uint64_t free = drive.Names().FreeSpace();
    fs::space_info space = fs::space(drive.Root());
    EXPECT_GT(free, 0u);
    EXPECT_LE(free, space.capacity);
    // Other programs write on the same disk meanwhile.
    constexpr uint64_t Slack = uint64_t{1} << 30;
    // Both figures are unsigned, so the smaller is taken from the larger; the other way round the
    // difference would wrap to a huge number. Slack is 2^30 bytes, or 1 GiB.
    EXPECT_LT(free > space.available ? free - space.available : space.available - free, Slack);
}

}  // namespace
}  // namespace velmo
