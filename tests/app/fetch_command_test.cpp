/*
 * Runs the fetch command against a scripted HTTP client and checks four things: the exit status,
 * the one line of error text, the files on the drive and the requests recorded. Each test saves
 * its settings, scripts a reply and then runs the command, with a one-set bulletin already in
 * place. That old bulletin differs from the served one, so a kept file can be told from a replaced
 * one.
 */
#include "app/fetch_command.h"

#include <gtest/gtest.h>

#include <string>

#include "app/config_file.h"
#include "app/exit_status.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;

constexpr const char* Url = "https://example.org/gp.php?GROUP=Stations&FORMAT=tle";

// `velmo --fetch` on the scripted client: where the download goes, what is asked, and
// how each ending is told and answered.
class FetchCommandTest : public testing::RunTest {
  protected:
    void SetUp() override { WriteBulletin(OldBulletin); }
    // The command line is taken by value, so a test's own copy keeps its request field. Fetch({})
    // stands for a run that names neither a URL nor an output file.
    int Fetch(CommandLine commandLine) {
        commandLine.request = CommandLineRequest::Fetch;
        return RunFetchCommand(rig.program, commandLine, errors);
    }
    // Clears a failure left by an earlier reply but leaves rig.http.answer alone. A status such as
    // 304 therefore has to be set separately.
    void Serve(std::string body) {
        rig.http.pieces = {body};
        rig.http.failure.clear();
    }
    // The command reads its settings from VELMO.CFG, as a run from cron would.
    void Configure(const std::string& packedBulletin) {
        rig.program.settings.PackedBulletinName = packedBulletin;
        SaveSettings(rig.program);
    }

    const std::string OldBulletin = SampleSetLines("OLD", "00001");
    const std::string NewBulletin =
        SampleSetLines("ALPHA", "00002") + SampleSetLines("BRAVO", "00003");
    std::string errorText;
    // The callback appends, so errorText gathers everything told since it was last cleared.
    ErrorStream errors{[this](std::string_view text) { errorText += text; }, false};
};

TEST_F(FetchCommandTest, TheConfiguredUrlReplacesTheConfiguredBulletin) {
    Configure(Url);
    Serve(NewBulletin);
    EXPECT_EQ(Fetch({}), ExitStatus::Done);
    EXPECT_EQ(errorText, "velmo: 2 element sets received; BULLETIN.TXT replaced\n");
    EXPECT_EQ(Bulletin(), NewBulletin);
    ASSERT_EQ(rig.http.requests.size(), 1u);
    EXPECT_EQ(rig.http.requests[0].url, Url);
    EXPECT_EQ(rig.http.requests[0].userAgent, "velmo/1.0");
    EXPECT_TRUE(rig.http.requests[0].ifModifiedSince.has_value());
}

// The configured name is no URL here, so the request can only come from the command line. The
// target does not exist before the run, and the request then carries no If-Modified-Since date.
TEST_F(FetchCommandTest, AUrlGivenGoesIntoTheOutputFileAsNamed) {
    Configure("BULLETIN.ARC");
    Serve(NewBulletin);
    CommandLine commandLine;
    commandLine.url = Url;
    commandLine.output = (rig.drive.Current() / "new.tle").string();
    EXPECT_EQ(Fetch(commandLine), ExitStatus::Done);
    EXPECT_EQ(errorText, "velmo: 2 element sets received; " + commandLine.output + " replaced\n");
    EXPECT_EQ(Output("new.tle"), NewBulletin);
    EXPECT_EQ(Bulletin(), OldBulletin);
    ASSERT_EQ(rig.http.requests.size(), 1u);
    EXPECT_FALSE(rig.http.requests[0].ifModifiedSince.has_value());
}

// A 304 with an empty body counts as done, not as a download without element sets. Only the text
// around the time is compared, not the time itself.
TEST_F(FetchCommandTest, NotModifiedIsDoneAndSaysSinceWhen) {
    Configure(Url);
    Serve("");
    rig.http.answer = {304, "Not Modified", std::nullopt, 0};
    EXPECT_EQ(Fetch({}), ExitStatus::Done);
    EXPECT_TRUE(errorText.starts_with("velmo: BULLETIN.TXT not modified since ")) << errorText;
    EXPECT_TRUE(errorText.ends_with(" UTC\n")) << errorText;
    EXPECT_EQ(Bulletin(), OldBulletin);
}

TEST_F(FetchCommandTest, FailuresAreOneLineAndStatusOneWithTheBulletinKept) {
    Configure(Url);
    struct Case {
        HttpAnswer answer;
        std::string body;
        std::string failure;
        std::string told;
    };
    // The last case also has an empty body and status 200, yet the transport failure is what gets
    // told, ahead of the missing element sets.
    for (const Case& c : {
             Case{{404, "Not Found", std::nullopt, 0}, "", "", "velmo: HTTP 404 Not Found\n"},
             Case{{200, "OK", std::nullopt, 0},
                  "No GP data found",
                  "",
                  "velmo: no element sets in the download\n"},
             Case{{200, "OK", std::nullopt, 0},
                  "",
                  "timed out after 30 s without data",
                  "velmo: timed out after 30 s without data\n"},
         }) {
        // Without this, each case would be compared with the lines of the cases before it as well.
        errorText.clear();
        Serve(c.body);
        rig.http.answer = c.answer;
        // Has to follow Serve, which empties the failure text.
        rig.http.failure = c.failure;
        EXPECT_EQ(Fetch({}), ExitStatus::Failed) << c.told;
        EXPECT_EQ(errorText, c.told);
        EXPECT_EQ(Bulletin(), OldBulletin) << c.told;
    }
}

TEST_F(FetchCommandTest, APackedBulletinThatIsNoUrlLeavesNothingToFetch) {
    Configure("BULLETIN.ARC");
    Serve(NewBulletin);
    EXPECT_EQ(Fetch({}), ExitStatus::Failed);
    EXPECT_EQ(errorText,
              "velmo: no URL to fetch: the packed bulletin is BULLETIN.ARC, no http:// or "
              "https:// URL\n");
    EXPECT_TRUE(rig.http.requests.empty());
}

// The refusal comes before any request goes out, although a usable URL is configured, and the
// file's content stays the same.
TEST_F(FetchCommandTest, TheConfigurationFileIsNeverTheTarget) {
    Configure(Url);
    const std::string saved = Output("VELMO.CFG");
    Serve(NewBulletin);
    CommandLine commandLine;
    commandLine.output = (rig.drive.Current() / "VELMO.CFG").string();
    EXPECT_EQ(Fetch(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + commandLine.output + ": is the configuration file\n");
    EXPECT_EQ(Output("VELMO.CFG"), saved);
    EXPECT_TRUE(rig.http.requests.empty());
}

}  // namespace
}  // namespace velmo
