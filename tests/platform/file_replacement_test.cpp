#include "platform/file_replacement.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using testing::ReadHostFile;
using testing::TempDrive;
using testing::WriteHostFile;

// An owner that is not the test's: nobody.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

constexpr const char* OldText = "old settings\r\n";

std::string FailureOfReplace(const fs::path& path, std::string_view text) {
    try {
        ReplaceFileContents(path, text, "VELMO.CFG");
    } catch (const Failure& failure) {
        return FailureWords(failure, FailureAudience::Menus);
    }
    return "no failure";
}

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// A folder in which no new file can be made while the files in it may still be
// written: read-only for a user, and for root (whom permission bits do not stop)
// marked immutable where the file system and the test's rights allow.
class ClosedFolder {
  public:
    explicit ClosedFolder(const fs::path& folder) : folder_(folder) {
        if (::geteuid() != 0) {
            closed_ = ::chmod(folder_.c_str(), 0555) == 0;
            return;
        }
        FileFlags(FS_IMMUTABLE_FL, true);
    }
    ~ClosedFolder() {
        if (::geteuid() != 0)
            ::chmod(folder_.c_str(), 0755);
        else if (closed_)
            FileFlags(FS_IMMUTABLE_FL, false);
    }
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;
    bool Closed() const { return closed_; }

  private:
    void FileFlags(int flag, bool on) {
        const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return;
        int flags = 0;
        if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | flag : flags & ~flag;
            closed_ = ::ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0 && on;
        }
        ::close(folder);
    }

    fs::path folder_;
    bool closed_ = false;
};

// The file size limit for one call, with SIGXFSZ ignored as the program ignores it,
// so that a write past it fails with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previousSignal_;
};

class FileReplacementTest : public ::testing::Test {
  protected:
    TempDrive drive;
    fs::path file = drive.Current() / "VELMO.CFG";
};

// A save by root of a file that belongs to someone else leaves it theirs, so that its
// owner can go on saving.
TEST_F(FileReplacementTest, RootSavingKeepsTheOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    WriteHostFile(file, OldText);
    ASSERT_EQ(::chown(file.c_str(), OtherUser, OtherGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const ino_t before = StatOf(file).st_ino;
    ReplaceFileContents(file, "new settings\r\n", "VELMO.CFG");
    const struct stat after = StatOf(file);
    EXPECT_EQ(ReadHostFile(file), "new settings\r\n");
    EXPECT_EQ(after.st_uid, OtherUser);
    EXPECT_EQ(after.st_gid, OtherGroup);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before);  // still the safe save: a new file took its place
}

// Written in place, the file keeps the old bytes until the new ones are all there:
// a write that fails half way (the file size limit) gives them back, never an
// emptied or half-written file.
TEST_F(FileReplacementTest, AFailedWriteInPlacePutsTheOldBytesBack) {
    WriteHostFile(file, OldText);
    ClosedFolder closed(drive.Current());
    if (!closed.Closed())
        GTEST_SKIP() << "no folder can be closed to new files here";
    const std::string longer(200, 'N');
    std::string failure;
    {
        FileSizeLimit limit(64);
        failure = FailureOfReplace(file, longer);
    }
    EXPECT_EQ(failure, "Disk full: VELMO.CFG");
    EXPECT_EQ(ReadHostFile(file), OldText);
}

TEST_F(FileReplacementTest, AWriteInPlaceLeavesExactlyTheNewText) {
    WriteHostFile(file, std::string(100, 'o'));
    const ino_t before = StatOf(file).st_ino;
    {
        ClosedFolder closed(drive.Current());
        if (!closed.Closed())
            GTEST_SKIP() << "no folder can be closed to new files here";
        EXPECT_EQ(FailureOfReplace(file, "short\r\n"), "no failure");
    }
    EXPECT_EQ(ReadHostFile(file), "short\r\n");
    EXPECT_EQ(StatOf(file).st_ino, before);
    EXPECT_EQ(fs::directory_iterator(drive.Current())->path().filename(), "VELMO.CFG");
}

// A VELMO.CFG that is a link, and the folder that holds the link: who owns each, the
// folder's mode, and whether the save goes through to the link's target.
struct LinkCase {
    const char* what;
    mode_t folderMode;
    bool folderIsOthers;
    bool linkIsOthers;
    bool followed;
};

class SymlinkRuleTest : public ::testing::TestWithParam<LinkCase> {
  protected:
    TempDrive drive;
};

TEST_P(SymlinkRuleTest, ALinkIsFollowedOnlyWhereTheKernelsRuleAllows) {
    const LinkCase& c = GetParam();
    if ((c.folderIsOthers || c.linkIsOthers) && ::geteuid() != 0)
        GTEST_SKIP() << "only root may give a link to another user";
    const fs::path shared = drive.Host("shared");
    fs::create_directories(shared);
    const fs::path target = drive.WriteFile("home/ann/real.cfg", OldText);
    const fs::path link = shared / "VELMO.CFG";
    fs::create_symlink(target, link);
    if (c.linkIsOthers) {
        ASSERT_EQ(::lchown(link.c_str(), OtherUser, OtherGroup), 0);
    }
    if (c.folderIsOthers) {
        ASSERT_EQ(::chown(shared.c_str(), OtherUser, OtherGroup), 0);
    }
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::string failure = FailureOfReplace(link, "new\r\n");
    ::chmod(shared.c_str(), 0755);
    if (c.followed) {
        EXPECT_EQ(failure, "no failure");
        EXPECT_EQ(ReadHostFile(target), "new\r\n");
        EXPECT_TRUE(fs::is_symlink(link));
    } else {
        EXPECT_EQ(failure, "Permission denied: VELMO.CFG");
        EXPECT_EQ(ReadHostFile(target), OldText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SymlinkRuleTest,
    ::testing::Values(LinkCase{"OwnLinkInASharedStickyFolder", 01777, false, false, true},
                      LinkCase{"OthersLinkInASharedStickyFolder", 01777, false, true, false},
                      LinkCase{"FolderOwnersLinkInItsStickyFolder", 01777, true, true, true},
                      LinkCase{"OthersLinkInASharedFolderNotSticky", 0777, false, true, true},
                      LinkCase{"OthersLinkInAStickyFolderNotShared", 01775, false, true, true}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.what); });

// The rule holds for every link on the way, a folder's too: VELMO.CFG (the user's own
// link) leads through another user's link in a shared sticky folder.
TEST(SymlinkRule, HoldsForALinkToAFolderOnTheWay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a link to another user";
    TempDrive drive;
    const fs::path target = drive.WriteFile("private/real.cfg", OldText);
    const fs::path shared = drive.Host("shared");
    fs::create_directories(shared);
    fs::create_symlink(drive.Host("private"), shared / "folder");
    ASSERT_EQ(::lchown((shared / "folder").c_str(), OtherUser, OtherGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path link = drive.Current() / "VELMO.CFG";
    fs::create_symlink(shared / "folder" / "real.cfg", link);
    EXPECT_EQ(FailureOfReplace(link, "new\r\n"), "Permission denied: VELMO.CFG");
    ::chmod(shared.c_str(), 0755);
    EXPECT_EQ(ReadHostFile(target), OldText);
}

// Links that lead on through relative names, "..", and a last one to a file not yet
// there: the file reached is the one the system would reach.
TEST(SymlinkRule, RelativeLinksAndAFileNotYetThereAreFollowed) {
    TempDrive drive;
    fs::create_directories(drive.Host("a/b"));
    fs::create_symlink("../a/b", drive.Host("home/ann/../bee"));
    fs::create_symlink("../bee/next.cfg", drive.Current() / "VELMO.CFG");
    fs::create_symlink("../b/../b/made.cfg", drive.Host("a/b/next.cfg"));
    ReplaceFileContents(drive.Current() / "VELMO.CFG", "made\r\n", "VELMO.CFG");
    EXPECT_EQ(ReadHostFile(drive.Host("a/b/made.cfg")), "made\r\n");
    EXPECT_TRUE(fs::is_symlink(drive.Host("a/b/next.cfg")));
}

TEST(SymlinkRule, ALoopOfLinksIsPathNotFound) {
    TempDrive drive;
    fs::create_symlink("B.CFG", drive.Current() / "VELMO.CFG");
    fs::create_symlink("VELMO.CFG", drive.Current() / "B.CFG");
    EXPECT_EQ(FailureOfReplace(drive.Current() / "VELMO.CFG", "x"), "Path not found: VELMO.CFG");
}

}  // namespace
}  // namespace velmo
