/*
 * Checks the functions that tell beforehand why a host path cannot be read or written, and the one
 * that gives a file's size. Each test lays out what it needs in its own temporary drive and
 * compares the answer, where no value means no problem and a text gives the reason.
 */
#include "platform/host_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::TempDrive;

TEST(ReadingProblemTest, AnOrdinaryFileHasNone) {
    TempDrive drive;
    EXPECT_EQ(ReadingProblem(drive.WriteFile("a.txt", "x")), std::nullopt);
}

TEST(ReadingProblemTest, OthersAreToldInTheHostsWords) {
    TempDrive drive;
    drive.MakeFolder("folder");
    const std::filesystem::path pipe = drive.Host("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(ReadingProblem(drive.Host("none.txt")), "No such file or directory");
    EXPECT_EQ(ReadingProblem(drive.Host("none/a.txt")), "No such file or directory");
    EXPECT_EQ(ReadingProblem(drive.Host("folder")), "Is a directory");
    // A FIFO exists and has no fitting system error, so this text is not one of the host's error
    // messages.
    EXPECT_EQ(ReadingProblem(pipe), "Not an ordinary file");
    // A file in the middle of the path gives a different answer from the missing folder above.
    EXPECT_EQ(ReadingProblem(drive.WriteFile("file", "x") / "a.txt"), "Not a directory");
}

TEST(ReadingProblemTest, AFileThatMayNotBeReadIsPermissionDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDrive drive;
    const std::filesystem::path file = drive.WriteFile("locked.txt", "x");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(ReadingProblem(file), "Permission denied");
}

TEST(WritingProblemTest, AMissingFileIsMadeEmptyAndAnExistingOneKept) {
    TempDrive drive;
    EXPECT_EQ(WritingProblem(drive.Host("new.txt")), std::nullopt);
    EXPECT_EQ(testing::ReadHostFile(drive.Host("new.txt")), "");
    const std::filesystem::path old = drive.WriteFile("old.txt", "kept");
    EXPECT_EQ(WritingProblem(old), std::nullopt);
    EXPECT_EQ(testing::ReadHostFile(old), "kept");
}

TEST(WritingProblemTest, AMissingFolderOrAFolderIsTold) {
    TempDrive drive;
    drive.MakeFolder("folder");
    EXPECT_EQ(WritingProblem(drive.Host("none/out.txt")), "No such file or directory");
    EXPECT_EQ(WritingProblem(drive.Host("folder")), "Is a directory");
    // The check may make a missing file, as the test above shows, but it must not make the folder
    // that would hold it.
    EXPECT_FALSE(std::filesystem::exists(drive.Host("none")));
}

TEST(FileSizeOfTest, GivesTheBytesOfAFileAndZeroForWhatIsNone) {
    TempDrive drive;
    drive.MakeFolder("folder");
    EXPECT_EQ(FileSizeOf(drive.WriteFile("a.txt", "12345")), 5u);
    // Zero stands for a missing file and for a folder alike, so the result cannot tell either from
    // an empty file.
    EXPECT_EQ(FileSizeOf(drive.Host("none.txt")), 0u);
    EXPECT_EQ(FileSizeOf(drive.Host("folder")), 0u);
}

}  // namespace
}  // namespace velmo
