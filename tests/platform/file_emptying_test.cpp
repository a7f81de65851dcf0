#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/file_access.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::ReadHostFile;
using testing::TempDrive;

struct EmptyingCase {
    const char* what;
    std::string earlier;  // the file's text before it is opened
    std::string before;   // written before it is emptied
    std::string after;    // written after
    std::string result;   // the file's text once closed
};

// The position stays where the writes before left it: what is written after the
// emptying lands there, with a hole of zero bytes before it.
const EmptyingCase EmptyingCases[] = {
    {"an earlier longer text", std::string(20000, 'E'), "", "new\r\n", "new\r\n"},
    {"an earlier shorter text", "old", "", "the new text", "the new text"},
    {"an empty file", "", "", "new", "new"},
    {"writes before the emptying", std::string(5000, 'E'), "abc", "de",
     std::string(3, '\0') + "de"},
};

void PrintTo(const EmptyingCase& c, std::ostream* out) {
    *out << c.what;
}

class FileEmptyingTest : public ::testing::TestWithParam<EmptyingCase> {};

TEST_P(FileEmptyingTest, TheSameFileEndsWithOnlyWhatWasWrittenAfter) {
    const EmptyingCase& c = GetParam();
    TempDrive drive;
    const std::filesystem::path path = drive.WriteFile("out.txt", c.earlier);
    // A second name of the file sees what its first is given: the file is emptied in
    // place, not replaced.
    const std::filesystem::path link = drive.Host("link.txt");
    std::filesystem::create_hard_link(path, link);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    const std::optional<FileIdentity> identity = IdentityOfName(path);

    FileHandle file = OpenForWriting(path);
    const int descriptor = file.Get();
    WriteAll(file, c.before);
    Truncate(file);
    EXPECT_EQ(ReadHostFile(link), "");
    // The descriptor keeps its number and kind: closed on exec, for writing only.
    EXPECT_EQ(file.Get(), descriptor);
    EXPECT_EQ(IdentityOf(file), identity);
    EXPECT_NE(::fcntl(file.Get(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(::fcntl(file.Get(), F_GETFL) & O_ACCMODE, O_WRONLY);
    EXPECT_EQ(::lseek(file.Get(), 0, SEEK_CUR), static_cast<off_t>(c.before.size()));
    WriteAll(file, c.after);
    Close(file);

    EXPECT_EQ(ReadHostFile(path), c.result);
    EXPECT_EQ(ReadHostFile(link), c.result);
    EXPECT_EQ(IdentityOfName(path), identity);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(info.st_nlink, 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, FileEmptyingTest, ::testing::ValuesIn(EmptyingCases),
                         [](const auto& param) {
                             std::string name;
                             for (char c : std::string(param.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// The emptied file's other openings are left as they are: one that reads it reads on
// from its own position, and sees the new text.
TEST(FileEmptyingOthersTest, AnotherOpeningOfTheFileReadsTheNewText) {
    TempDrive drive;
    const std::filesystem::path path = drive.WriteFile("out.txt", std::string(9000, 'E'));
    FileHandle reader = OpenForReading(path);
    FileHandle writer = OpenForWriting(path);
    Truncate(writer);
    WriteAll(writer, "new");
    Close(writer);
    char bytes[16] = {};
    EXPECT_EQ(::read(reader.Get(), bytes, sizeof bytes), 3);
    EXPECT_EQ(std::string(bytes, 3), "new");
}

}  // namespace
}  // namespace velmo
