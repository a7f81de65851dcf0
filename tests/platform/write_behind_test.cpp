#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "platform/file_handle.h"
#include "platform/write_behind.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::TempDrive;

FileHandle CreateFile(const std::filesystem::path& path) {
    return FileHandle(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
}

// Block `index` of a run: its own length and bytes, so a block dropped, doubled or
// out of place shows in the file.
std::string BlockText(int index) {
    return std::string(static_cast<size_t>(1000 + index * 37),
                       static_cast<char>('A' + index % 26)) +
           std::to_string(index) + "\n";
}

// Also when the writer goes without Finish, as a channel abandoned at the program's end.
TEST(WriteBehind, WritesEveryBlockWholeAndInOrder) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "gone without Finish");
        TempDrive drive;
        const std::filesystem::path path = drive.Host("out.txt");
        FileHandle file = CreateFile(path);
        std::string expected;
        {
            WriteBehind behind(file.Get());
            std::string block;
            for (int index = 0; index < 200; ++index) {
                block += BlockText(index);
                expected += BlockText(index);
                behind.Write(block);
                ASSERT_TRUE(block.empty()) << "block " << index;
            }
            if (finished)
                behind.Finish();
        }
        EXPECT_EQ(testing::ReadHostFile(path), expected);
    }
}

TEST(WriteBehind, HandsBackTheRoomOfWrittenBlocks) {
    TempDrive drive;
    FileHandle file = CreateFile(drive.Host("out.txt"));
    WriteBehind behind(file.Get());
    std::string block;
    size_t mostRoom = 0;
    for (int index = 0; index < 50; ++index) {
        block.assign(64 * 1024, 'x');
        behind.Write(block);
        mostRoom = std::max(mostRoom, block.capacity());
    }
    behind.Finish();
    // A block comes back with room once the writer has written one.
    EXPECT_GE(mostRoom, 64u * 1024u);
}

// The failure of a block reaches the caller, by a later Write or by Finish, with the
// host's error; nothing handed over after it is written.
TEST(WriteBehind, AFailedBlockIsThrownByALaterWriteOrByFinish) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    FileHandle file(::open("/dev/full", O_WRONLY));
    ASSERT_TRUE(file.IsOpen());
    WriteBehind behind(file.Get());
    int thrown = 0;
    int writes = 0;
    auto note = [&](auto step) {
        try {
            step();
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Kind(), FailureKind::DiskFull);
            EXPECT_EQ(failure.HostError(), ENOSPC);
            ++thrown;
        }
    };
    for (; writes < 100 && thrown == 0; ++writes) {
        std::string block(4096, 'x');
        note([&] { behind.Write(block); });
    }
    note([&] { behind.Finish(); });
    EXPECT_LT(writes, 100) << "no Write heard of the failure";
    EXPECT_EQ(thrown, 2) << "Finish must throw the failure again";
}

// The writer takes no signals: a pipe whose reader is gone gives it EPIPE instead of
// SIGPIPE ending the program.
TEST(WriteBehind, APipeWithoutReaderIsAFailureNotASignal) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    FileHandle file(ends[1]);
    WriteBehind behind(file.Get());
    std::string block(4096, 'x');
    behind.Write(block);
    try {
        behind.Finish();
        ADD_FAILURE() << "a write into a closed pipe did not fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.HostError(), EPIPE);
    }
}

}  // namespace
}  // namespace velmo
