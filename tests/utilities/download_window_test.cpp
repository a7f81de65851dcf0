/*
 * Tests the window that UnpackBulletin shows when the packed bulletin is a URL, with a scripted
 * client in place of the network. Each window test scripts the answer, body pieces or failure,
 * runs the download to its closing pause, and checks the screen kept there. Most also check the
 * bulletin on the temporary drive, which a successful download replaces and a failed or stopped
 * one leaves as it was.
 */
#include "utilities/download_window.h"

#include <gtest/gtest.h>

#include <string>

#include "support/program_rig.h"
#include "support/whole_screen_console.h"
#include "utilities/unpack_bulletin.h"

namespace velmo {
namespace {

using testing::ProgramRig;
using testing::Seen;
using testing::TrimmedRow;

constexpr const char* Url = "http://127.0.0.1:8080/gp.php?GROUP=stations&FORMAT=tle";
const std::string OneSet =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996\n"
    "2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016\n";

// An ASSERT leaves only this function, so a mismatch reports its first cell and the calling test
// goes on.
void ExpectColors(const Screen& screen, int row, int fromColumn, int toColumn, ColorPair colors) {
    for (int column = fromColumn; column <= toColumn; ++column) {
        ASSERT_EQ(screen.At(row, column).foreground, colors.foreground) << row << "," << column;
        // The screen keeps only the low three bits of a background colour, so the expected value
        // is masked alike.
        ASSERT_EQ(screen.At(row, column).background, colors.background & 7) << row << "," << column;
    }
}

// "U" with a URL as the packed bulletin, on the scripted HTTP client.
class DownloadWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
        rig.program.settings.BulletinDirectory = "C:\\SAT\\";
        rig.program.settings.PackedBulletinName = Url;
        rig.drive.MakeFolder("sat");
        // The scripted client fails unless told otherwise; an empty text lets it answer.
        rig.http.failure.clear();
    }
    // Runs U to its pause, answered with Enter, and gives the screen at the pause.
    const Screen& RunToThePause() {
        // Enter is hidden from polls. Typed ahead, it would be found by the poll for a stop key
        // and end the download before the pause.
        rig.terminal.Answer("", Seen::ByWaitsOnly);
        UnpackBulletin(rig.program);
        return rig.terminal.waits.at(0);
    }

    ProgramRig rig;
    Screen& screen = rig.screen();
};

TEST_F(DownloadWindowTest, ShowsTheUrlTheBytesAndTheOutcomeWhiteOnBlack) {
    rig.http.pieces = {OneSet.substr(0, 50), OneSet.substr(50)};
    const Screen& shown = RunToThePause();
    EXPECT_EQ(TrimmedRow(shown, 1), "Quennal  -  Unpacking");
    EXPECT_EQ(TrimmedRow(shown, 3), "");
    EXPECT_EQ(TrimmedRow(shown, 4), Url);
    EXPECT_EQ(TrimmedRow(shown, 5), std::to_string(OneSet.size()) + " bytes received");
    EXPECT_EQ(TrimmedRow(shown, 6), "1 element set received; C:\\SAT\\BULLETIN.TXT replaced");
    EXPECT_EQ(TrimmedRow(shown, 7), "");
    for (int row = 3; row <= 24; ++row)
        ExpectColors(shown, row, 1, 80, UnpackColors);
    EXPECT_EQ(TrimmedRow(shown, 25), "<Enter> to continue:");
    // The prompt has 20 characters; column 21 is the cell just after it.
    ExpectColors(shown, 25, 1, 21, UnpackColors);
    // A URL is fetched by the HTTP client, so no outside program is run.
    EXPECT_TRUE(rig.processes.runs.empty());
    EXPECT_EQ(testing::ReadHostFile(rig.drive.Host("sat/BULLETIN.TXT")), OneSet);

    ASSERT_EQ(rig.http.requests.size(), 1u);
    EXPECT_EQ(rig.http.requests[0].url, Url);
    EXPECT_EQ(rig.http.requests[0].userAgent, "velmo/1.0");
    // There is no bulletin yet, so the request carries no date to compare with.
    EXPECT_FALSE(rig.http.requests[0].ifModifiedSince);
}

TEST_F(DownloadWindowTest, DownloadGoesToTheConfiguredBulletinNotTheOneOfTheCommandLine) {
    rig.http.pieces = {OneSet};
    rig.program.settings.CommandLineBulletin = (rig.drive.Current() / "other.txt").string();
    const Screen& shown = RunToThePause();
    EXPECT_EQ(TrimmedRow(shown, 6), "1 element set received; C:\\SAT\\BULLETIN.TXT replaced");
    EXPECT_FALSE(std::filesystem::exists(rig.drive.Current() / "other.txt"));
}

TEST_F(DownloadWindowTest, FailureIsTheOutcomeAndTheBulletinStays) {
    rig.drive.WriteFile("sat/BULLETIN.TXT", "old");
    rig.http.answer = {404, "Not Found", std::nullopt, 0};
    rig.http.pieces = {"<html>gone</html>"};
    const Screen& shown = RunToThePause();
    // The scripted client hands over a body only for a status from 200 to 299, so the error page
    // is not counted.
    EXPECT_EQ(TrimmedRow(shown, 5), "0 bytes received");
    EXPECT_EQ(TrimmedRow(shown, 6), "HTTP 404 Not Found");
    EXPECT_TRUE(rig.http.requests.at(0).ifModifiedSince.has_value());
    EXPECT_EQ(testing::ReadHostFile(rig.drive.Host("sat/BULLETIN.TXT")), "old");
}

TEST_F(DownloadWindowTest, AKeyDuringTheTransferStopsIt) {
    rig.drive.WriteFile("sat/BULLETIN.TXT", "old");
    rig.http.pieces = {OneSet.substr(0, 30), OneSet.substr(30, 30), OneSet.substr(60)};
    // The client asks before each piece. The first ask polls and finds nothing, so 30 bytes
    // arrive; the second finds the key, and the other pieces are never handed over.
    rig.terminal.PressAfterPolls(CharacterKey(KeyCode::CtrlC), 1);
    const Screen& shown = RunToThePause();
    EXPECT_TRUE(rig.terminal.PolledKeyTaken());
    EXPECT_EQ(TrimmedRow(shown, 5), "30 bytes received");
    EXPECT_EQ(TrimmedRow(shown, 6), "download stopped");
    EXPECT_EQ(testing::ReadHostFile(rig.drive.Host("sat/BULLETIN.TXT")), "old");
    // Only the bulletin is left in the folder, so a stopped download leaves no partial file
    // behind.
    EXPECT_EQ(testing::NamesIn(rig.drive.Host("sat")).size(), 1u);
}

TEST_F(DownloadWindowTest, LongUrlWrapsAndTheLinesFollowIt) {
    const std::string url = std::string("https://127.0.0.1/") + std::string(100, 'a');
    rig.program.settings.PackedBulletinName = url;
    rig.http.failure = "no connection within 15 s";
    const Screen& shown = RunToThePause();
    // The URL has 118 characters: 80 on row 4 and 38 on row 5, which moves the byte count and the
    // outcome down one row each.
    EXPECT_EQ(TrimmedRow(shown, 4), url.substr(0, 80));
    EXPECT_EQ(TrimmedRow(shown, 5), url.substr(80));
    EXPECT_EQ(TrimmedRow(shown, 6), "0 bytes received");
    EXPECT_EQ(TrimmedRow(shown, 7), "no connection within 15 s");
}

TEST(BytesReceivedTextTest, CountsTheBytes) {
    EXPECT_EQ(BytesReceivedText(0), "0 bytes received");
    // Large counts are written without separators between the digits.
    EXPECT_EQ(BytesReceivedText(268435456), "268435456 bytes received");
}

}  // namespace
}  // namespace velmo
