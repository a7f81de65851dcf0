#include "platform/lp_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "support/failure_of.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using testing::ReadHostFile;

// Puts a folder of stand-in `lp` commands first on PATH, with their log in a
// temporary folder, and restores the environment afterwards.
class LpPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* path = std::getenv("PATH"))
            savedPath_ = path;
        setenv("VELMO_LP_LOG", log.Root().c_str(), 1);
    }
    void TearDown() override {
        if (savedPath_)
            setenv("PATH", savedPath_->c_str(), 1);
        else
            unsetenv("PATH");
        unsetenv("VELMO_LP_LOG");
    }
    void UseCommandsIn(const std::string& folder) {
        std::string path = folder + ":" + savedPath_.value_or("");
        setenv("PATH", path.c_str(), 1);
    }
    static std::string StandIns(const char* folder) {
        return std::string(VELMO_SOURCE_DIR) + "/tests/e2e/" + folder;
    }
    std::string FailureOfJob(const std::string& job) {
        return testing::FailureOf([&] { printer.PrintJob(job); });
    }

    testing::TempDrive log;
    LpPrinter printer;

  private:
    std::optional<std::string> savedPath_;
};

TEST_F(LpPrinterTest, TheSpoolerReceivesEachJobWhole) {
    UseCommandsIn(StandIns("bin"));
    std::string first = "Quennal  -  V1.0\r\n\r\nISS (ZARYA)\r\n";
    std::string second;
    for (int i = 0; i < 5000; ++i)
        second += "Satellite line " + std::to_string(i) + "\r\n";
    printer.PrintJob(first);
    printer.PrintJob(second);
    EXPECT_EQ(ReadHostFile(log.Host("jobs")), first + second);
    EXPECT_EQ(ReadHostFile(log.Host("arguments")), "\n\n");  // two calls, no options
}

TEST_F(LpPrinterTest, ARefusedJobIsADeviceFailureAndShowsNothing) {
    UseCommandsIn(StandIns("bin-refusing"));
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    std::string small = FailureOfJob("one line\r\n");
    std::string large =
        FailureOfJob(std::string(4 << 20, 'x'));  // more than the spooler's pipe holds
    std::string shownOut = ::testing::internal::GetCapturedStdout();
    std::string shownErr = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(small, FailureText::DeviceUnavailable);
    EXPECT_EQ(large, FailureText::DeviceUnavailable);
    EXPECT_EQ(shownErr, "");
    EXPECT_EQ(shownOut, "");
}

TEST_F(LpPrinterTest, NoSpoolerOnThePathIsADeviceFailure) {
    setenv("PATH", log.Current().c_str(), 1);  // a folder without lp
    EXPECT_EQ(FailureOfJob("one line\r\n"), FailureText::DeviceUnavailable);
}

}  // namespace
}  // namespace velmo
