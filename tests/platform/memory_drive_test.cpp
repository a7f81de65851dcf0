/*
 * Holds the memory drive to the behaviour of the host's file system. Each case in the table is an
 * action that turns what it sees into one text. The test lays the same files on a HostDrive and on
 * a MemoryDrive, runs the action on both, and compares the host's text with the expected one and
 * the memory drive's with the host's. Failures become text as well, so error words and error
 * numbers are compared too. The tests at the end cover what the memory drive adds for setting up
 * tests, including copying a whole drive.
 */
#include "platform/memory_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "platform/file_access.h"
#include "platform/host_drive.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// One drive of each kind, holding the same files below its root: HOME/ANN with
// DATA.TXT ("abc") and the folder SUB holding INNER.TXT ("x").
struct DriveUnderTest {
    Drive& drive;
    fs::path root;
    // The path given must be relative: with a leading slash, the / operator would discard the root
    // and return that path alone.
    fs::path At(const fs::path& relative) const { return root / relative; }
};

// The folders must already exist, because ReplaceFileContents does not make them, as a case below
// shows. The last argument is the name that a failure message would carry.
void Lay(Drive& drive, const fs::path& root) {
    for (const auto& [relative, bytes] :
         {std::pair<const char*, const char*>{"HOME/ANN/DATA.TXT", "abc"},
          {"HOME/ANN/SUB/INNER.TXT", "x"}}) {
        drive.ReplaceFileContents(root / relative, bytes, relative);
    }
}

// Joins the message with the host's error text, so that two failures with the same message but
// different causes still differ. An error number of 0 reads "Success", which is what opening a
// folder for reading gives.
std::string Outcome(const std::function<std::string()>& action) {
    try {
        return action();
    } catch (const Failure& failure) {
        return "failure " + FailureWords(failure, FailureAudience::Menus) + " (" +
               std::strerror(failure.HostError()) + ")";
    }
}

// Nothing asks these reads to end.
NoEndCheck nothing;

std::string ReadAll(const FileHandle& file) {
    std::string text;
    // Four bytes are fewer than some of the texts below, such as "replaced", so the loop has to
    // join several reads and keep its place between them.
    char block[4];
    while (size_t count = ReadSome(file, block, sizeof block, nothing))
        text.append(block, count);
    return text;
}

std::string KindText(FileKind kind) {
    return kind == FileKind::File ? "file" : kind == FileKind::Directory ? "folder" : "other";
}

struct DriveCase {
    // Used unchanged as the GoogleTest name, so it may hold only letters, digits and underscores
    // and must not occur twice.
    const char* name;
    std::function<std::string(const DriveUnderTest&)> action;
    const char* expected;
};

// An action runs once on each drive, both freshly laid out, so it may change files freely. Its
// text must not contain anything that differs between the drives, such as the root path.
const DriveCase DriveCases[] = {
    {"ReadsAFileFromItsStart",
     [](const DriveUnderTest& d) {
         return ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT")));
     },
     "abc"},
    {"AMissingFileIsNotFound",
     [](const DriveUnderTest& d) { return ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/NONE"))); },
     "failure File not found (No such file or directory)"},
    {"AFolderIsNotFoundForReading",
     [](const DriveUnderTest& d) { return ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/SUB"))); },
     "failure File not found (Success)"},
    {"AFileAsAFolderIsAPathNotFound",
     [](const DriveUnderTest& d) {
         return ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT/X")));
     },
     "failure Path not found (Not a directory)"},
    {"AStreamOfAFolderIsADirectory",
     [](const DriveUnderTest& d) {
         return ReadAll(d.drive.OpenStreamForReading(d.At("HOME/ANN/SUB"), nothing));
     },
     "failure File not found (Is a directory)"},
    {"AStreamReadsAFile",
     [](const DriveUnderTest& d) {
         return ReadAll(d.drive.OpenStreamForReading(d.At("HOME/ANN/SUB/INNER.TXT"), nothing));
     },
     "x"},
    {"AFileOpenedForWritingIsMadeAndNotEmptied",
     [](const DriveUnderTest& d) {
         WriteAll(d.drive.OpenForWriting(d.At("HOME/ANN/NEW.TXT")), "new");
         // Writing starts at the first byte and nothing is cut off, so Z replaces only the a of
         // "abc".
         WriteAll(d.drive.OpenForWriting(d.At("HOME/ANN/DATA.TXT")), "Z");
         return ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/NEW.TXT"))) + " " +
                ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT")));
     },
     "new Zbc"},
    {"TruncateEmptiesTheFileAndWritesGoOnAtThePosition",
     [](const DriveUnderTest& d) {
         FileHandle file = d.drive.OpenForWriting(d.At("HOME/ANN/DATA.TXT"));
         WriteAll(file, "12");
         // Truncate empties the file but leaves the position at 2. The 3 is therefore written as
         // the third byte, and the gap before it reads as two zero bytes, which makes a size of 3.
         Truncate(file);
         WriteAll(file, "3");
         Close(file);
         const std::string bytes = ReadAll(d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT")));
         return std::to_string(bytes.size()) +
                (bytes.substr(0, 2) == std::string(2, '\0') ? " zeros then " : " ") +
                bytes.substr(2);
     },
     "3 zeros then 3"},
    {"AFolderCannotBeWritten",
     [](const DriveUnderTest& d) { return ReadAll(d.drive.OpenForWriting(d.At("HOME/ANN/SUB"))); },
     "failure Permission denied (Is a directory)"},
    {"AFileInAMissingFolderCannotBeWritten",
     [](const DriveUnderTest& d) {
         return ReadAll(d.drive.OpenForWriting(d.At("HOME/ANN/NODIR/NEW.TXT")));
     },
     "failure Path not found (No such file or directory)"},
    {"AFileOpenedForWritingIsNotRead",
     [](const DriveUnderTest& d) {
         // The open succeeds. It is the read that fails, because the handle is for writing only.
         return ReadAll(d.drive.OpenForWriting(d.At("HOME/ANN/DATA.TXT")));
     },
     "failure Device I/O error (Bad file descriptor)"},
    {"AWriteIsSeenByAReaderOpenedBefore",
     [](const DriveUnderTest& d) {
         // The reader is opened while the file still holds "abc" but reads only after the write.
         // It must see the live file and not a snapshot taken when it was opened.
         FileHandle reader = d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT"));
         FileHandle writer = d.drive.OpenForWriting(d.At("HOME/ANN/DATA.TXT"));
         Truncate(writer);
         WriteAll(writer, "xyz!");
         return ReadAll(reader);
     },
     "xyz!"},
    {"ANameAndItsOpenFileShareAnIdentity",
     [](const DriveUnderTest& d) {
         FileHandle file = d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT"));
         // The name takes a detour through . and SUB/.., so the drive has to resolve it to the
         // same file before it compares.
         const bool same =
             d.drive.IdentityOfName(d.At("HOME/ANN/./SUB/../DATA.TXT")) == IdentityOf(file);
         const bool other =
             d.drive.IdentityOfName(d.At("HOME/ANN/SUB/INNER.TXT")) == IdentityOf(file);
         const bool missing = d.drive.IdentityOfName(d.At("HOME/ANN/NONE")).has_value();
         return std::string(same ? "same" : "different") + " " + (other ? "same" : "different") +
                " " + (missing ? "found" : "none");
     },
     "same different none"},
    {"TheContentsIdentityOfAFileIsItsIdentity",
     [](const DriveUnderTest& d) {
         FileHandle file = d.drive.OpenForReading(d.At("HOME/ANN/DATA.TXT"));
         const bool same =
             d.drive.ContentsIdentity(d.At("HOME/ANN/DATA.TXT")) == ContentsIdentity(file);
         // The 99 would show that no size was given, since it differs from the 3 bytes laid down.
         return std::string(same ? "same " : "different ") +
                std::to_string(RegularFileSize(file).value_or(99));
     },
     "same 3"},
    {"ALookTellsKindAndSize",
     [](const DriveUnderTest& d) {
         const PathLook file = d.drive.Look(d.At("HOME/ANN/DATA.TXT"));
         // A slash after a folder's name is accepted. After a file's name it is an error, as the
         // next case shows.
         const PathLook folder = d.drive.Look(d.At("HOME/ANN/SUB/"));
         return KindText(file.status.kind) + " " + std::to_string(file.status.size) + " " +
                KindText(folder.status.kind);
     },
     "file 3 folder"},
    {"ALookAtNothingTellsWhy",
     [](const DriveUnderTest& d) {
         // A missing name gives the same error with or without more names behind it. A file used
         // as a folder gives another, and a mere slash after the file's name is enough for that.
         return std::string(std::strerror(d.drive.Look(d.At("HOME/ANN/NONE")).error)) + ", " +
                std::strerror(d.drive.Look(d.At("HOME/ANN/NONE/X")).error) + ", " +
                std::strerror(d.drive.Look(d.At("HOME/ANN/DATA.TXT/X")).error) + ", " +
                std::strerror(d.drive.Look(d.At("HOME/ANN/DATA.TXT/")).error);
     },
     "No such file or directory, No such file or directory, Not a directory, Not a directory"},
    {"AFolderNamesItsEntries",
     [](const DriveUnderTest& d) {
         std::vector<std::string> names = d.drive.NamesIn(d.At("HOME/ANN"));
         // The host lists a folder in no particular order, so the names are sorted before they are
         // compared. The entries . and .. belong to the list on both drives.
         std::sort(names.begin(), names.end());
         std::string text;
         for (const std::string& name : names)
             text += name + " ";
         return text;
     },
     ". .. DATA.TXT SUB "},
    {"OnlyAFolderNamesEntries",
     [](const DriveUnderTest& d) {
         // Each call has its own Outcome, because the first failure would otherwise end the action
         // before the second call is made.
         return Outcome([&] { return std::to_string(d.drive.NamesIn(d.At("HOME/NONE")).size()); }) +
                ", " + Outcome([&] {
                    return std::to_string(d.drive.NamesIn(d.At("HOME/ANN/DATA.TXT")).size());
                });
     },
     "failure Path not found (No such file or directory), failure Path not found (Not a "
     "directory)"},
    {"ReadingProblemsAreInTheHostsWords",
     [](const DriveUnderTest& d) {
         return d.drive.ReadingProblem(d.At("HOME/ANN/DATA.TXT")).value_or("none") + ", " +
                d.drive.ReadingProblem(d.At("HOME/ANN/NONE")).value_or("none") + ", " +
                d.drive.ReadingProblem(d.At("HOME/ANN/SUB")).value_or("none") + ", " +
                d.drive.ReadingProblem(d.At("HOME/ANN/DATA.TXT/X")).value_or("none");
     },
     "none, No such file or directory, Is a directory, Not a directory"},
    {"AReplacedFileIsANewFileUnderTheOldName",
     [](const DriveUnderTest& d) {
         const fs::path path = d.At("HOME/ANN/DATA.TXT");
         // The open handle stays with the old file and still reads "abc", while the name leads to
         // a new file with another identity. A write through OpenForWriting would instead be seen
         // by this reader.
         FileHandle before = d.drive.OpenForReading(path);
         d.drive.ReplaceFileContents(path, "replaced", "DATA.TXT");
         const bool same = d.drive.IdentityOfName(path) == IdentityOf(before);
         return ReadAll(before) + " " + ReadAll(d.drive.OpenForReading(path)) + " " +
                (same ? "same" : "new");
     },
     "abc replaced new"},
    {"AReplacementNeedsItsFolder",
     [](const DriveUnderTest& d) {
         // The message shows the name passed last and not the full path, so it reads the same on
         // both drives although their roots differ.
         d.drive.ReplaceFileContents(d.At("HOME/NODIR/VELMO.CFG"), "text", "VELMO.CFG");
         return std::string("written");
     },
     "failure Path not found: VELMO.CFG (No such file or directory)"},
    {"ASettledPathLosesItsDots",
     [](const DriveUnderTest& d) {
         // Besides the dots, the slash at the end must go too. The result is taken relative to the
         // root, which differs between the drives.
         return d.drive.Settled(d.At("HOME/ANN/./SUB/../SUB/"))
             .lexically_relative(d.root)
             .generic_string();
     },
     "HOME/ANN/SUB"},
    {"DosNamesFindEntriesInAnyCase",
     [](const DriveUnderTest& d) {
         const DosNames names(d.drive, d.root, d.At("HOME/ANN"));
         std::string found =
             names.ResolveExisting("sub\\inner.txt").lexically_relative(d.root).generic_string();
         // A folder is marked with a slash and a file with its size, so DATA.TXT3 is DATA.TXT with
         // 3 bytes. Nothing is sorted here, so the expected text also depends on the order in
         // which Search gives the entries.
         for (const DirectoryEntry& entry : names.Search("*.*"))
             found += " " + entry.name + (entry.isDirectory ? "/" : "") +
                      (entry.isFile ? std::to_string(entry.size) : "");
         return found + " " + names.CurrentDirectoryText();
     },
     "HOME/ANN/SUB/INNER.TXT ./ ../ DATA.TXT3 SUB/ C:\\HOME\\ANN"},
};

class MemoryDriveTest : public ::testing::TestWithParam<DriveCase> {};

// Every case gives on the memory drive what it gives on the host's files.
TEST_P(MemoryDriveTest, BehavesAsTheHostsFiles) {
    const DriveCase& driveCase = GetParam();
    testing::TempDrive temp;
    temp.MakeFolder("HOME/ANN/SUB");
    HostDrive host;
    Lay(host, temp.Root());
    MemoryDrive memory;
    // The memory drive's root is "/", so its paths start there, where the host's start at the
    // temporary folder. The folders come before Lay, which needs them.
    memory.MakeFolder("/HOME/ANN/SUB");
    Lay(memory, "/");
    const std::string onHost = Outcome([&] { return driveCase.action({host, temp.Root()}); });
    const std::string inMemory = Outcome([&] { return driveCase.action({memory, "/"}); });
    // The first check shows whether the table is right about the host, the second whether the
    // memory drive departs from it.
    EXPECT_EQ(onHost, driveCase.expected);
    EXPECT_EQ(inMemory, onHost);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryDriveTest, ::testing::ValuesIn(DriveCases),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(MemoryDriveSetUpTest, WritesAndReadsFilesWithTheirFolders) {
    MemoryDrive drive;
    // WriteFile makes the missing folders A and B itself, unlike ReplaceFileContents, and a second
    // write replaces the whole contents.
    drive.WriteFile("/A/B/C.TXT", "bytes");
    drive.WriteFile("/A/B/C.TXT", "new");
    EXPECT_EQ(drive.ReadFile("/A/B/C.TXT"), "new");
    EXPECT_EQ(drive.Look("/A/B").status.kind, FileKind::Directory);
    // Removing a folder takes what is in it along but leaves its parent in place.
    drive.Remove("/A/B");
    EXPECT_EQ(drive.Look("/A/B/C.TXT").error, ENOENT);
    EXPECT_EQ(drive.Look("/A").status.kind, FileKind::Directory);
    EXPECT_EQ(drive.FreeSpace("/"), MemoryDrive::DefaultFreeSpace);
}

// A copy starts with the same files and folders, then goes its own way: a write, a
// removal or a write through a handle opened before the copy reaches one drive only.
TEST(MemoryDriveSetUpTest, ACopyIsADriveOfItsOwn) {
    MemoryDrive original;
    original.WriteFile("/A/B/C.TXT", "bytes");
    original.WriteFile("/A/D.TXT", "d");
    // Opened before the copy is made, so the write through it below shows which drive's file the
    // handle belongs to.
    FileHandle openBefore = original.OpenForWriting("/A/D.TXT");
    MemoryDrive copy(original);
    EXPECT_EQ(copy.ReadFile("/A/B/C.TXT"), "bytes");
    EXPECT_EQ(copy.Look("/A/B").status.kind, FileKind::Directory);
    // The copy takes over the identities, so an identity tells files apart within one drive but
    // not between a drive and its copy.
    EXPECT_EQ(copy.Look("/A/B/C.TXT").status.identity, original.Look("/A/B/C.TXT").status.identity);

    // Each of these steps changes one drive only. If the two shared a file or a folder, one of the
    // checks below would find the change on the wrong side.
    copy.WriteFile("/A/B/C.TXT", "copy's");
    WriteAll(openBefore, "changed");
    original.Remove("/A/B");
    copy.WriteFile("/A/E.TXT", "e");
    EXPECT_EQ(copy.ReadFile("/A/B/C.TXT"), "copy's");
    EXPECT_EQ(copy.ReadFile("/A/D.TXT"), "d");
    EXPECT_EQ(original.ReadFile("/A/D.TXT"), "changed");
    EXPECT_EQ(original.Look("/A/B").error, ENOENT);
    EXPECT_EQ(original.Look("/A/E.TXT").error, ENOENT);
    // New files are numbered on from where the original stood, on both drives alike.
    original.WriteFile("/A/E.TXT", "e");
    // The copy rewrote C.TXT before it made E.TXT. That rewrite must not use up a number, or the
    // two identities would differ.
    EXPECT_EQ(copy.Look("/A/E.TXT").status.identity, original.Look("/A/E.TXT").status.identity);
}

}  // namespace
}  // namespace velmo
