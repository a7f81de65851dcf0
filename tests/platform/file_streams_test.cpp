/*
 * Checks that bytes from a FIFO, a pipe, a file or a device arrive in order up to their end. In
 * the first two tests a second thread writes while the test thread drains a handle through
 * ReadToEnd, and is joined afterwards. The last test opens paths and compares the text read or the
 * error number that the Failure carries.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/file_handle.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::TempDrive;

// Nothing asks these reads to end.
NoEndCheck nothing;

// The host's error number of the failure an action throws, or -1.
int HostErrorOf(auto action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.HostError();
    }
    return -1;
}

std::string ReadToEnd(const FileHandle& file) {
    std::string text;
    // Seven bytes are fewer than the FIFO's text, so that test has to join several reads. A count
    // of 0 means the end and stops the loop.
    char block[7];
    while (size_t count = ReadSome(file, block, sizeof block, nothing))
        text.append(block, count);
    return text;
}

TEST(StreamReadingTest, AFifoIsReadOnceInOrderAsItsWriterWritesIt) {
    TempDrive drive;
    const std::filesystem::path fifo = drive.Host("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so this needs a thread of its
    // own.
    std::thread writer([&fifo] {
        FileHandle out(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
        for (const char* piece : {"ISS (ZARYA)\n", "1 25544U", "\n2 25544\n"}) {
            [[maybe_unused]] ssize_t written = ::write(out.Get(), piece, std::strlen(piece));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    FileHandle in = OpenStreamForReading(fifo, nothing);
    EXPECT_EQ(ReadToEnd(in), "ISS (ZARYA)\n1 25544U\n2 25544\n");
    writer.join();
}

TEST(StreamReadingTest, APipeInNonBlockingModeIsWaitedOn) {
    int ends[2];
    // With O_NONBLOCK a read of the empty pipe fails with EAGAIN instead of waiting, and the
    // writer's 30 ms delay lets the reader meet that state.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    FileHandle in(ends[0]);
    std::thread writer([out = ends[1]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        [[maybe_unused]] ssize_t written = ::write(out, "late", 4);
        ::close(out);
    });
    EXPECT_EQ(ReadToEnd(in), "late");
    writer.join();
}

TEST(StreamReadingTest, FilesAndDevicesAreReadAFolderIsNot) {
    TempDrive drive;
    EXPECT_EQ(ReadToEnd(OpenStreamForReading(drive.WriteFile("a.txt", "text"), nothing)), "text");
    EXPECT_EQ(ReadToEnd(OpenStreamForReading("/dev/null", nothing)), "");
    drive.MakeFolder("folder");
    EXPECT_EQ(HostErrorOf([&] { OpenStreamForReading(drive.Host("folder"), nothing); }), EISDIR);
    EXPECT_EQ(HostErrorOf([&] { OpenStreamForReading(drive.Host("none"), nothing); }), ENOENT);
}

}  // namespace
}  // namespace velmo
