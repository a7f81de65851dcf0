#include "platform/lp_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/child_end.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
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
    // Gives the job to the printer in pieces, as a channel does, and finishes it.
    void Print(const std::string& text) {
        std::unique_ptr<PrintJob> job = printer.StartJob();
        for (size_t at = 0; at < text.size(); at += 1000)
            job->Add(std::string_view(text).substr(at, 1000));
        job->Finish();
    }
    std::string FailureOfJob(const std::string& job) {
        try {
            Print(job);
        } catch (const Failure& failure) {
            return FailureWords(failure, FailureAudience::Menus);
        }
        return "no failure";
    }

    testing::TempDrive log;
    NoEndCheck ends;
    LpPrinter printer{ends, std::chrono::milliseconds(300)};

  private:
    std::optional<std::string> savedPath_;
};

TEST_F(LpPrinterTest, TheSpoolerReceivesEachJobWhole) {
    UseCommandsIn(StandIns("bin"));
    std::string first = "Quennal  -  V1.0\r\n\r\nISS (ZARYA)\r\n";
    std::string second;
    for (int i = 0; i < 5000; ++i)
        second += "Satellite line " + std::to_string(i) + "\r\n";
    Print(first);
    Print(second);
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
    // The spooler's own words follow the message; they never reach the screen.
    const std::string refusal = std::string(FailureKindText(FailureKind::DeviceUnavailable)) +
                                ": lp: Error - no default destination available.";
    EXPECT_EQ(small, refusal);
    EXPECT_EQ(large, refusal);
    EXPECT_EQ(shownErr, "");
    EXPECT_EQ(shownOut, "");
}

// The spooler's standard error is a pipe that blocks as any other would: an lp that
// writes more than the pipe holds waits until it has been read, and does not fail.
TEST_F(LpPrinterTest, ASpoolerThatSaysMuchStillTakesTheJob) {
    UseCommandsIn(StandIns("bin-chatty"));
    EXPECT_EQ(FailureOfJob("one line\r\n"), "no failure");
    EXPECT_EQ(ReadHostFile(log.Host("jobs")), "one line\r\n");
}

TEST_F(LpPrinterTest, NoSpoolerOnThePathIsADeviceFailure) {
    setenv("PATH", log.Current().c_str(), 1);  // a folder without lp
    EXPECT_EQ(FailureOfJob("one line\r\n"),
              std::string(FailureKindText(FailureKind::DeviceUnavailable)) +
                  ": lp: No such file or directory");
}

TEST_F(LpPrinterTest, AJobLetGoOfUnfinishedNeverReachesTheSpooler) {
    UseCommandsIn(StandIns("bin"));
    {
        std::unique_ptr<PrintJob> job = printer.StartJob();
        job->Add(std::string(200000, 'x'));
    }
    Print("whole\r\n");
    EXPECT_EQ(ReadHostFile(log.Host("jobs")), "whole\r\n");
    EXPECT_EQ(ReadHostFile(log.Host("arguments")), "\n");
}

// Whether a process still runs (one ended but not yet reaped does not).
bool Runs(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored;
    char state = 0;
    if (!(status >> ignored >> ignored >> state))
        return false;
    return state != 'Z' && state != 'X';
}

TEST_F(LpPrinterTest, ASpoolerThatDoesNotEndIsEndedWithEverythingItStarted) {
    UseCommandsIn(StandIns("bin-sleeping"));
    const auto start = std::chrono::steady_clock::now();
    std::string failure = FailureOfJob("one line\r\n");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(failure, std::string(FailureKindText(FailureKind::DeviceTimeout)) +
                           ": lp did not end within 1 s");
    // The limit, then the grace time for SIGTERM, which the stand-in ignores.
    EXPECT_LT(took, std::chrono::milliseconds(300) + EndGraceTime + std::chrono::seconds(2));
    std::ifstream noted(log.Host("sleeping"));
    pid_t shell = 0, sleeper = 0;
    ASSERT_TRUE(noted >> shell >> sleeper);
    EXPECT_FALSE(Runs(shell));
    for (int i = 0; i < 100 && Runs(sleeper); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Runs(sleeper));
}

}  // namespace
}  // namespace velmo
