#include "platform/failure_wording.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/failure.h"
#include "platform/system_failure.h"

namespace velmo {
namespace {

// One failure as each front end tells it.
struct WordingCase {
    Failure failure;
    std::string menus;
    std::string commandLine;
};

class FailureWordsTest : public ::testing::TestWithParam<WordingCase> {};

TEST_P(FailureWordsTest, EachFrontEndTellsTheDetail) {
    EXPECT_EQ(FailureWords(GetParam().failure, FailureAudience::Menus), GetParam().menus);
    EXPECT_EQ(FailureWords(GetParam().failure, FailureAudience::CommandLine),
              GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureWordsTest,
    ::testing::Values(
        // The menus keep their own message; the command line takes the host's words.
        WordingCase{Failure(FailureKind::DiskFull, "out.txt", ENOSPC), "Disk full: out.txt",
                    "out.txt: No space left on device"},
        WordingCase{Failure(FailureKind::DiskFull, "standard output", ENOSPC),
                    "Disk full: standard output", "standard output: No space left on device"},
        WordingCase{Failure(FailureKind::FileNotFound, "/data/x.txt", ENOENT),
                    "File not found: /data/x.txt", "/data/x.txt: No such file or directory"},
        // Without a host error both tell the message, in their own order.
        WordingCase{Failure(FailureKind::InputPastEnd, "a.cfg"), "Input past end of file: a.cfg",
                    "a.cfg: Input past end of file"},
        WordingCase{Failure(FailureKind::Overflow), "Overflow", "Overflow"},
        // A host error without a name: the menus still say their message.
        WordingCase{Failure(FailureKind::DeviceIoError, {}, EIO), "Device I/O error",
                    "Input/output error"},
        // The name survives a failure that is given it on its way up.
        WordingCase{WithDetail(Failure(FailureKind::PermissionDenied, {}, EACCES), "OUT.TXT"),
                    "Permission denied: OUT.TXT", "OUT.TXT: Permission denied"},
        // A failure worded where it arose keeps its words and its detail.
        WordingCase{Failure::Worded(FailureKind::NoSets, "no element sets found", "b.txt"),
                    "no element sets found: b.txt", "b.txt: no element sets found"}));

TEST(FailureKind, SurvivesTheDetailAddedOnTheWayUp) {
    const Failure named = WithDetail(Failure(FailureKind::InputPastEnd), "standard input");
    EXPECT_EQ(named.Kind(), FailureKind::InputPastEnd);
    EXPECT_EQ(named.Detail(), "standard input");
    const Failure worded = WithDetail(
        Failure::Worded(FailureKind::BadBulletin, "JSON: TAPE_ERROR", {}, EIO), "b.json");
    EXPECT_EQ(worded.Kind(), FailureKind::BadBulletin);
    EXPECT_STREQ(worded.what(), "JSON: TAPE_ERROR");
    EXPECT_EQ(worded.HostError(), EIO);
}

TEST(FailureKind, OfASystemCallFollowsTheErrorNumber) {
    const auto kindOf = [](int error, FailureKind missing) {
        try {
            ThrowSystemFailure(error, missing, "x");
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), FailureKindText(failure.Kind()));
            return failure.Kind();
        }
        return FailureKind::NoTerminal;
    };
    EXPECT_EQ(kindOf(ENOENT, FailureKind::PathNotFound), FailureKind::PathNotFound);
    EXPECT_EQ(kindOf(ENOENT, FailureKind::FileNotFound), FailureKind::FileNotFound);
    EXPECT_EQ(kindOf(ENOSPC, FailureKind::FileNotFound), FailureKind::DiskFull);
    EXPECT_EQ(kindOf(EACCES, FailureKind::FileNotFound), FailureKind::PermissionDenied);
    EXPECT_EQ(kindOf(EPIPE, FailureKind::FileNotFound), FailureKind::DeviceIoError);
}

}  // namespace
}  // namespace velmo
