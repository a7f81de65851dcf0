// Files named VELMO.CFG that are not configuration files: the loader fills the
// settings or ends start-up with "VELMO.CFG: ..."; it never fills more than the 24
// slots and never changes the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/config_file.h"
#include "screen/program_constants.h"
#include "support/program_rig.h"

namespace velmo {
namespace {

using testing::ProgramRig;

constexpr const char* FiveSettings = "C:\\DATA\\\r\nNASA.TXT\r\nNASA.ARC\r\nPK\r\nOUT.TXT\r\n";

std::string NameLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i)
        lines += "SAT " + std::to_string(i) + "\r\n";
    return lines;
}

// Random bytes with zero bytes, line ends and a Ctrl+Z among them, the same for
// the same seed on every run.
std::string BinaryBytes(unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.push_back(static_cast<char>(random() % 256));
    bytes[100] = '\0';
    bytes[2000] = '\x1a';
    return bytes;
}

// Every byte value in order: the fields end at the line feed (10) and the carriage
// return (13), and the data ends at the Ctrl+Z (26) before the fourth value.
std::string AllByteValues() {
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes + bytes;
}

struct OddFile {
    const char* name;
    // Made when the test runs, so that no huge file sits in memory before.
    std::string (*bytes)();
    // The message that ends start-up, or nullopt when the file loads.
    std::optional<std::string> failure;
    int16_t count = 0;
};

void PrintTo(const OddFile& odd, std::ostream* out) {
    *out << odd.name;
}

// The five settings, the count line and that many name lines.
std::string WithCount(const char* countLine, int nameLines = 0) {
    return std::string(FiveSettings) + countLine + "\r\n" + NameLines(nameLines);
}

const OddFile OddFiles[] = {
    {"AllByteValues", AllByteValues, "VELMO.CFG: Input past end of file"},
    {"HugeFirstValueLoadsWhole",
     [] { return std::string(5 << 20, 'D') + "\r\nB\r\nP\r\nU\r\nSCRN:\r\n 1 \r\nISS\r\n"; },
     std::nullopt, 1},
    {"HugeTailIsNeverRead", [] { return WithCount(" 2 ", 2) + std::string(8 << 20, ','); },
     std::nullopt, 2},
    {"OnlyCommasLoadEmptyValues", [] { return std::string(10, ','); }, std::nullopt, 0},
    {"TooFewCommas", [] { return std::string(5, ','); }, "VELMO.CFG: Input past end of file"},
    {"QuoteNeverClosedRunsToTheEnd",
     [] { return std::string("\"C:\\DATA\\\r\nB\r\nP\r\nU\r\nSCRN:\r\n 0 \r\n"); },
     "VELMO.CFG: Input past end of file"},
    {"QuotedNameNeverClosed", [] { return WithCount(" 1 ") + "\"ISS\r\nHST\r\n"; }, std::nullopt,
     1},
    {"LargestCountWithFewLines", [] { return WithCount(" 32767 ", 3); },
     "VELMO.CFG: Input past end of file"},
    {"LargestCountFillsTheSlotsOnly", [] { return WithCount(" 32767 ", 30); }, std::nullopt,
     MaxSelected},
    {"NegativeCount", [] { return WithCount("-5 ", 5); }, std::nullopt, 0},
    {"LowestCount", [] { return WithCount("-32768 "); }, std::nullopt, 0},
    {"CountBelowSixteenBits", [] { return WithCount("-32769 "); }, "VELMO.CFG: Overflow"},
    {"CountOfLettersOnly", [] { return WithCount("TWELVE", 12); }, std::nullopt, 0},
    {"CountWithLettersAfterDigits", [] { return WithCount(" 2AB ", 2); }, std::nullopt, 2},
    {"CountWithLettersBeforeDigits", [] { return WithCount("AB2", 2); }, std::nullopt, 0},
    {"CtrlZBeforeTheCount", [] { return WithCount("\x1a 1 ") + "ISS\r\n"; },
     "VELMO.CFG: Input past end of file"},
};

class OddConfigFileTest : public ::testing::TestWithParam<OddFile> {
  protected:
    ProgramRig rig;
};

TEST_P(OddConfigFileTest, LoadsOrEndsStartUpAndLeavesTheFileAsItWas) {
    const OddFile& odd = GetParam();
    const std::string bytes = odd.bytes();
    rig.WriteCurrentFile(ConfigFileName, bytes);
    // Slots past the count keep what they held, whatever the file says.
    for (int slot = 1; slot <= MaxSelected; ++slot)
        rig.program.settings.Names.Slot(slot) = "BEFORE";

    std::optional<std::string> failure;
    try {
        LoadSettings(rig.program);
    } catch (const ConfigLoadFailure& loadFailure) {
        failure = loadFailure.what();
    }

    EXPECT_EQ(failure, odd.failure);
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
    EXPECT_TRUE(rig.ReadCurrentFile(ConfigFileName) == bytes) << "the file was changed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.drive.Current()),
                            std::filesystem::directory_iterator()),
              1)
        << "loading wrote a file";
    if (failure)
        return;
    const SelectedNames& names = rig.program.settings.Names;
    ASSERT_EQ(names.count, odd.count);
    for (int slot = names.count + 1; slot <= MaxSelected; ++slot)
        EXPECT_EQ(names.Slot(slot), "BEFORE") << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Files, OddConfigFileTest, ::testing::ValuesIn(OddFiles),
                         [](const auto& param) { return param.param.name; });

// Whatever the bytes, the file loads with at most 24 names or ends start-up with a
// message of the field readers, and stays as it was.
TEST(OddConfigValues, RandomBytesLoadOrFailWithTheReadersMessage) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        ProgramRig rig;
        const std::string bytes = BinaryBytes(seed);
        rig.WriteCurrentFile(ConfigFileName, bytes);
        try {
            LoadSettings(rig.program);
            EXPECT_GE(rig.program.settings.Names.count, 0) << "seed " << seed;
            EXPECT_LE(rig.program.settings.Names.count, MaxSelected) << "seed " << seed;
        } catch (const ConfigLoadFailure& failure) {
            const std::string message = failure.what();
            EXPECT_TRUE(message == "VELMO.CFG: Input past end of file" ||
                        message == "VELMO.CFG: Overflow")
                << "seed " << seed << ": " << message;
        }
        EXPECT_TRUE(rig.ReadCurrentFile(ConfigFileName) == bytes) << "seed " << seed;
        EXPECT_FALSE(rig.program.channels.IsOpen(1));
    }
}

TEST(OddConfigValues, HugeFirstValueAndUnclosedQuotesKeepTheirText) {
    ProgramRig rig;
    const std::string hugeValue(5 * 1024 * 1024, 'D');
    rig.WriteCurrentFile(ConfigFileName,
                         hugeValue + "\r\nB\r\nP\r\nU\r\nSCRN:\r\n 1 \r\n\"ISS\r\nHST\r\n");
    LoadSettings(rig.program);
    const Settings& settings = rig.program.settings;
    // Cut to the longest text the original program could hold.
    EXPECT_TRUE(settings.BulletinDirectory == hugeValue.substr(0, 32767));
    EXPECT_EQ(settings.Destination, "SCRN:");
    // A name whose quote is never closed takes the rest of the file.
    EXPECT_EQ(settings.Names.Slot(1), "ISS\r\nHST\r\n");
}

TEST(OddConfigValues, OnlyCommasGiveEmptySettingsAndNoNames) {
    ProgramRig rig;
    rig.WriteCurrentFile(ConfigFileName, std::string(10, ','));
    LoadSettings(rig.program);
    const Settings& settings = rig.program.settings;
    EXPECT_EQ(settings.BulletinDirectory, "");
    EXPECT_EQ(settings.TextBulletinName, "");
    EXPECT_EQ(settings.Destination, "");
    EXPECT_EQ(settings.Names.count, 0);
}

TEST(OddConfigValues, LargestCountLoadsTheFirstTwentyFourNames) {
    ProgramRig rig;
    rig.WriteCurrentFile(ConfigFileName, std::string(FiveSettings) + " 32767 \r\n" + NameLines(30));
    LoadSettings(rig.program);
    const SelectedNames& names = rig.program.settings.Names;
    ASSERT_EQ(names.count, MaxSelected);
    EXPECT_EQ(names.Slot(1), "SAT 1");
    EXPECT_EQ(names.Slot(24), "SAT 24");
}

}  // namespace
}  // namespace velmo
