/*
 * Downloads bulletins through FetchBulletin, mostly with the real curl client against a local
 * server, then checks the outcome line, the file's bytes, mode and time, and the requests that
 * arrived. FetchRig assembles a program on a temporary drive; FetchBulletinTest adds the served
 * files and starts the server, which Fetch needs before it can form a URL. The failure and HTTPS
 * fixtures build on that one. Most tests first put down an old bulletin: its modification time
 * becomes the request's condition, and its bytes, mode and time show whether an unsuccessful
 * download touched it.
 */
#include "utilities/fetch_bulletin.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console/program.h"
#include "platform/curl_http_client.h"
#include "platform/dos_names.h"
#include "platform/end_request.h"
#include "support/bulletin_server.h"
#include "support/program_rig.h"
#include "support/scripted_end_check.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// Two sets of a name and two 69-character lines, 296 bytes in all with the line ends. The size and
// cut-short cases depend on that length, so editing the text can move them across a limit.
const std::string TwoSets =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   26350.52083333  .00012345  00000+0  22345-3 0  9996\n"
    "2 25544  51.6400 120.1234 0004567  85.4321 274.7123 15.50123456489016\n"
    "HST\n"
    "1 20580U 90037B   26349.81234567  .00001234  00000+0  56789-4 0  9992\n"
    "2 20580  28.4690 210.5432 0002345 310.1234  49.8765 15.27654321783453\n";
// A header row and one data row, so the outcome must count 1 set and use the singular "element
// set".
const std::string OneOmmCsvSet =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
    "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
    "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n"
    "CALSPHERE 1,1964-063C,2026-07-10T03:44:00.383136,13.76647064,.00234977,"
    "90.2216,72.3098,220.5925,303.3745,0,U,900,999,7458,.40393571E-3,.406E-5,0\n";
// Its satellite and its CR LF line ends both differ from the served text, so a byte comparison
// cannot mistake one bulletin for the other.
const std::string OldBulletin =
    "NOAA 19\r\n"
    "1 33591U 09005A   26350.12345678  .00000123  00000+0  89012-4 0  9996\r\n"
    "2 33591  99.0987  45.6789 0013456 123.4567 236.7654 14.12987654916546\r\n";
// Differs from the 0644 that a new file gets under the common umask 022, so a replacement that
// forgot to copy the mode would show.
constexpr mode_t OldMode = 0640;
// 12-20-2026 10:15:00 UTC, the served files' time; the old bulletin's is years older.
constexpr int64_t ServedTime = 1797761700;
// 01-02-2020 03:04:00 UTC. It falls on a whole minute, and the first conditional request must
// repeat it as an HTTP date.
constexpr int64_t OldTime = 1577934240;

void SetModified(const fs::path& path, int64_t seconds) {
    // Access and modification time are both set, with zero nanoseconds: HTTP dates carry whole
    // seconds, so a fraction could not survive the round trip.
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    // A fatal assertion needs a function returning void, which is why this helper returns nothing
    // while StatOf, which returns a value, uses EXPECT_EQ.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct stat StatOf(const fs::path& path) {
    // Zeroed first, so a failed stat yields zeros to the caller's comparisons instead of
    // indeterminate values.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

using testing::NamesIn;

// A whole program whose HTTP client is the real one, on a temporary drive.
struct FetchRig {
    // Member order matters here: ends is declared before http and drive before names, so each
    // exists when the later member is built from it. The program comes last because its host is
    // put together from the others.
    explicit FetchRig(HttpLimits limits = {}) : http(ends, limits) {}
    testing::TempDrive drive;
    testing::ScriptedTerminal terminal;
    testing::FixedClock clock;
    testing::CapturingPrinter printer;
    testing::RecordingProcessRunner processes;
    DosNames names{drive.Names()};
    testing::ScriptedEndCheck ends;
    CurlHttpClient http;
    Program program{Host{terminal, clock, printer, processes, drive.Files(), names, http, ends}};
};

class FetchBulletinTest : public ::testing::Test {
  protected:
    // The files are written and dated before the server starts. Without python3 the test is
    // skipped here and its body does not run.
    void SetUp() override {
        if (!testing::BulletinServer::Available())
            GTEST_SKIP() << "python3 is not installed";
        served = rig.drive.MakeFolder("srv");
        Serve("stations.tle", TwoSets);
        Serve("stations.csv", OneOmmCsvSet);
        Serve("big.tle", TwoSets + TwoSets + TwoSets + TwoSets);
        server.emplace(served);
    }

    void Serve(const std::string& name, const std::string& bytes) {
        testing::WriteHostFile(served / name, bytes);
        // Writing the file stamps it with the current time, so the fixed time has to be set
        // afterwards; the Last-Modified checks rely on it.
        SetModified(served / name, ServedTime);
    }
    fs::path Bulletin() const { return rig.drive.Current() / "BULLETIN.TXT"; }
    void WriteOldBulletin() {
        testing::WriteHostFile(Bulletin(), OldBulletin);
        ASSERT_EQ(::chmod(Bulletin().c_str(), OldMode), 0);
        // Set last, because writing the bytes would move the modification time again. The chmod in
        // between leaves that time alone.
        SetModified(Bulletin(), OldTime);
    }
    // Asks for the bulletin by its DOS name on the current drive. The default watch has neither a
    // progress nor a stop function, so a plain fetch runs to its own end.
    FetchOutcome Fetch(const std::string& path, FetchWatch watch = {}) {
        return FetchBulletin(rig.program, {server->Url(path), "BULLETIN.TXT", std::nullopt}, watch);
    }
    // The bulletin is exactly the old one, and nothing else was left beside it.
    void ExpectOldBulletinKept() {
        EXPECT_EQ(testing::ReadHostFile(Bulletin()), OldBulletin);
        // The mask 07777 drops the file-type bits of st_mode and leaves the permission, set-id and
        // sticky bits to compare.
        EXPECT_EQ(StatOf(Bulletin()).st_mode & 07777, OldMode);
        EXPECT_EQ(StatOf(Bulletin()).st_mtim.tv_sec, OldTime);
        // Comparing the whole folder listing catches a partial download left under whatever name
        // it was given.
        EXPECT_EQ(NamesIn(rig.drive.Current()), std::vector<std::string>{"BULLETIN.TXT"});
    }

    FetchRig rig;
    fs::path served;
    // Empty until SetUp has prepared the folder, because the server is constructed from that
    // folder. Fetch dereferences it, so it may be called only after SetUp has run through.
    std::optional<testing::BulletinServer> server;
};

TEST_F(FetchBulletinTest, CompleteDownloadReplacesTheBulletinKeepingItsMode) {
    WriteOldBulletin();
    const FetchOutcome outcome = Fetch("/files/stations.tle");
    EXPECT_EQ(outcome.result, FetchResult::Replaced);
    EXPECT_EQ(outcome.sets, 2);
    EXPECT_EQ(outcome.line, "2 element sets received; BULLETIN.TXT replaced");
    EXPECT_EQ(testing::ReadHostFile(Bulletin()), TwoSets);
    EXPECT_EQ(StatOf(Bulletin()).st_mode & 07777, OldMode);
    // The server's Last-Modified becomes the bulletin's time.
    EXPECT_EQ(StatOf(Bulletin()).st_mtim.tv_sec, ServedTime);
    EXPECT_EQ(NamesIn(rig.drive.Current()), std::vector<std::string>{"BULLETIN.TXT"});

    // The requests are read back as the server recorded them, which proves what was really sent.
    // The condition equals OldTime, so it was taken from the old file's modification time.
    const std::vector<std::string> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find(R"("User-Agent": "velmo/1.0")"), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find(R"("Accept-Encoding": "gzip")"), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find(R"("If-Modified-Since": "Thu, 02 Jan 2020 03:04:00 GMT")"),
              std::string::npos)
        << requests[0];
}

TEST_F(FetchBulletinTest, SecondRequestCarriesIfModifiedSinceAndA304LeavesTheFile) {
    WriteOldBulletin();
    ASSERT_EQ(Fetch("/files/stations.tle").result, FetchResult::Replaced);
    // A mode that neither the old bulletin nor a newly made file would have. If the 304 answer led
    // to a rewrite, 0604 would probably be lost; chmod itself does not change the modification
    // time used as the condition.
    ASSERT_EQ(::chmod(Bulletin().c_str(), 0604), 0);

    const FetchOutcome outcome = Fetch("/files/stations.tle");
    EXPECT_EQ(outcome.result, FetchResult::NotModified);
    EXPECT_EQ(outcome.line, "BULLETIN.TXT not modified since 12-20-2026 10:15 UTC");
    EXPECT_EQ(testing::ReadHostFile(Bulletin()), TwoSets);
    EXPECT_EQ(StatOf(Bulletin()).st_mode & 07777, 0604u);
    EXPECT_EQ(StatOf(Bulletin()).st_mtim.tv_sec, ServedTime);
    EXPECT_EQ(NamesIn(rig.drive.Current()), std::vector<std::string>{"BULLETIN.TXT"});
    const std::vector<std::string> requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The first download gave the file the server's time, 10:15:00 on 20 December 2026, and the
    // second request sends exactly that back.
    EXPECT_NE(requests[1].find(R"("If-Modified-Since": "Sun, 20 Dec 2026 10:15:00 GMT")"),
              std::string::npos)
        << requests[1];
}

TEST_F(FetchBulletinTest, FirstBulletinIsMadeWithoutACondition) {
    // With umask 022 a file created as 0666 ends up as 0644, the mode expected below. The mask
    // belongs to the whole process, so it is put back before any check is made.
    const mode_t mask = ::umask(022);
    const FetchOutcome outcome = Fetch("/files/stations.csv?lastmod=none");
    ::umask(mask);
    EXPECT_EQ(outcome.line, "1 element set received; BULLETIN.TXT replaced");
    EXPECT_EQ(testing::ReadHostFile(Bulletin()), OneOmmCsvSet);
    EXPECT_EQ(StatOf(Bulletin()).st_mode & 07777, 0644u);
    const std::vector<std::string> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    // With no bulletin on the drive there is no modification time to send, so the header must be
    // absent altogether.
    EXPECT_EQ(requests[0].find("If-Modified-Since"), std::string::npos) << requests[0];
}

TEST_F(FetchBulletinTest, GzipEncodedAnswerIsStoredDecoded) {
    WriteOldBulletin();
    const FetchOutcome outcome = Fetch("/files/stations.tle?gzip");
    EXPECT_EQ(outcome.result, FetchResult::Replaced) << outcome.line;
    EXPECT_EQ(testing::ReadHostFile(Bulletin()), TwoSets);
}

TEST_F(FetchBulletinTest, RedirectToAnotherHttpUrlIsFollowed) {
    WriteOldBulletin();
    const FetchOutcome outcome = Fetch("/redirect?to=/files/stations.tle");
    EXPECT_EQ(outcome.line, "2 element sets received; BULLETIN.TXT replaced");
    // One request for the redirect and one for its target.
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(FetchBulletinTest, BulletinFoundInAnotherCaseIsReplacedUnderItsOwnName) {
    // The host file has a lower-case name while the fetch asks for BULLETIN.TXT. Replacing it
    // under the requested spelling would leave two files on a case-sensitive host, which the
    // listing below would reveal.
    testing::WriteHostFile(rig.drive.Current() / "bulletin.txt", OldBulletin);
    SetModified(rig.drive.Current() / "bulletin.txt", OldTime);
    EXPECT_EQ(Fetch("/files/stations.tle").result, FetchResult::Replaced);
    EXPECT_EQ(testing::ReadHostFile(rig.drive.Current() / "bulletin.txt"), TwoSets);
    EXPECT_EQ(NamesIn(rig.drive.Current()), std::vector<std::string>{"bulletin.txt"});
}

TEST_F(FetchBulletinTest, ReadOnlyBulletinIsRefusedBeforeTheServerIsAsked) {
    WriteOldBulletin();
    ASSERT_EQ(::chmod(Bulletin().c_str(), 0444), 0);
    const FetchOutcome outcome = Fetch("/files/stations.tle");
    EXPECT_EQ(outcome.result, FetchResult::Failed);
    EXPECT_EQ(outcome.line, "Permission denied: BULLETIN.TXT");
    // An empty request list shows that the permission check comes before any traffic, so nothing
    // is downloaded that could not be stored.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(testing::ReadHostFile(Bulletin()), OldBulletin);
}

struct FailureCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* what;
    std::string path;
    std::string line;  // the outcome's line, or its beginning when it ends in "..."
};

// GoogleTest finds this overload by argument-dependent lookup and prints the path for a failing
// case instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.path;
}

class FetchFailureTest : public FetchBulletinTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailureTest, BulletinKeepsItsBytesAndModeAndNothingIsLeftBeside) {
    const FailureCase& c = GetParam();
    WriteOldBulletin();
    const FetchOutcome outcome = Fetch(c.path);
    EXPECT_EQ(outcome.result, FetchResult::Failed);
    // The last three characters are cut off before comparing, so "(XML: ..." requires the line to
    // start with "(XML: " at that point and leaves the parser's own wording free.
    if (c.line.ends_with("...")) {
        EXPECT_TRUE(outcome.line.starts_with(c.line.substr(0, c.line.size() - 3))) << outcome.line;
    } else {
        EXPECT_EQ(outcome.line, c.line);
    }
    ExpectOldBulletinKept();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FetchFailureTest,
    ::testing::Values(
        FailureCase{"HtmlPage", "/html", "no element sets in the download (XML: ..."},
        FailureCase{"NoGpDataFound", "/body/nodata", "no element sets in the download"},
        FailureCase{"EmptyBody", "/body/empty", "no element sets in the download"},
        FailureCase{"NotFound", "/status/404", "HTTP 404 Not Found"},
        FailureCase{"Unavailable", "/status/503", "HTTP 503 Service Unavailable"},
        FailureCase{"RedirectToAFile", "/redirect?to=file:///etc/passwd",
                    "redirect to file:///etc/passwd refused"},
        FailureCase{"RedirectToFtp", "/redirect?to=ftp://127.0.0.1/x",
                    "redirect to ftp://127.0.0.1/x refused"},
        FailureCase{"EndlessRedirects", "/loop", "more than 5 redirects"},
        FailureCase{"CutShort", "/cut/stations.tle",
                    "download cut short after " + std::to_string(TwoSets.size() / 2) + " bytes"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(FetchBulletinTest, StopDuringAStalledTransferEndsItAtOnce) {
    WriteOldBulletin();
    // The rig's clock moves only when it is read, whereas the time limit below uses the real
    // steady clock, so a quick scripted clock cannot hide a real hang.
    rig.clock.tick = 1;  // every reading a second on: each wait shows its progress
    uint64_t shown = 0;
    // The two functions work together: progress stores the count, and stop answers yes once 100
    // bytes have been reported. The stop therefore falls inside the stall, after part of the body
    // has arrived.
    FetchWatch watch{[&](uint64_t received) { shown = received; }, [&] { return shown >= 100; }};
    const auto start = SteadyClock::now();
    const FetchOutcome outcome = Fetch("/stall/big.tle", watch);
    EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.line, "download stopped");
    EXPECT_EQ(shown, 100u);
    ExpectOldBulletinKept();
}

TEST_F(FetchBulletinTest, SignalDuringAStalledTransferUnwindsAndRemovesTheDownload) {
    WriteOldBulletin();
    rig.clock.tick = 1;
    bool endAsked = false;
    // The end check starts throwing only after progress has reported 100 bytes, so the exception
    // has to unwind through a transfer that already holds data. The partial download must be gone
    // afterwards.
    rig.ends.answer = [&] {
        if (endAsked)
            throw EndRequested{15};
    };
    FetchWatch watch{[&](uint64_t received) { endAsked = received >= 100; }, {}};
    const auto start = SteadyClock::now();
    EXPECT_THROW(Fetch("/stall/big.tle", watch), EndRequested);
    EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(5));
    ExpectOldBulletinKept();
}

TEST_F(FetchBulletinTest, ProgressIsShownAtMostTenTimesASecond) {
    // Each reading adds 0.03 s, so three readings give 0.09 s, still too early for an update, and
    // the fourth gives 0.12 s.
    rig.clock.tick = 0.03;
    std::vector<double> times;
    FetchWatch watch{[&](uint64_t) { times.push_back(rig.clock.seconds); }, {}};
    Fetch("/slow/big.tle?pieces=8&delay=0.05", watch);
    // Three updates are the fewest that leave one gap to test, since the loop omits the gap before
    // the last update. The 1e-9 below absorbs rounding in the summed ticks.
    ASSERT_GE(times.size(), 3u);
    // The last update shows the whole count, whenever the transfer ends.
    for (size_t i = 1; i + 1 < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-9) << i;
}

// Limits are fixed when the HTTP client is constructed, so each case builds its own rig and server
// instead of using the fixture.
TEST(FetchBulletinLimitsTest, SilenceAndSizeHaveTheirLimits) {
    if (!testing::BulletinServer::Available())
        GTEST_SKIP() << "python3 is not installed";
    struct LimitCase {
        HttpLimits limits;
        std::string path;
        std::string line;
    };
    HttpLimits quick;
    quick.silentSeconds = 1;
    HttpLimits small;
    // The served file is four times 296 bytes, 1184 in all, and so passes this limit by 184.
    small.largestBody = 1000;
    for (const LimitCase& c :
         {LimitCase{quick, "/stall/big.tle?seconds=20", "timed out after 1 s without data"},
          LimitCase{small, "/files/big.tle", "download larger than 1000 bytes"},
          LimitCase{small, "/slow/big.tle?pieces=4&delay=0", "download larger than 1000 bytes"}}) {
        FetchRig rig(c.limits);
        const fs::path served = rig.drive.MakeFolder("srv");
        testing::WriteHostFile(served / "big.tle", TwoSets + TwoSets + TwoSets + TwoSets);
        testing::BulletinServer server(served);
        testing::WriteHostFile(rig.drive.Current() / "BULLETIN.TXT", OldBulletin);
        SetModified(rig.drive.Current() / "BULLETIN.TXT", OldTime);
        const auto start = SteadyClock::now();
        const FetchOutcome outcome = FetchBulletin(
            rig.program, {server.Url(c.path), "BULLETIN.TXT", std::nullopt}, FetchWatch{});
        // The stall case asks for 20 seconds of silence, so finishing within 5 shows that the
        // one-second limit ended the transfer and not the server.
        EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(5)) << c.path;
        EXPECT_EQ(outcome.line, c.line) << c.path;
        EXPECT_EQ(testing::ReadHostFile(rig.drive.Current() / "BULLETIN.TXT"), OldBulletin);
        EXPECT_EQ(NamesIn(rig.drive.Current()), std::vector<std::string>{"BULLETIN.TXT"});
    }
}

class FetchOverHttpsTest : public FetchBulletinTest {
  protected:
    // Takes the place of the base SetUp without calling it; otherwise a plain HTTP server would be
    // started first. The certificate must exist before the server that presents it.
    void SetUp() override {
        if (!testing::BulletinServer::Available() || !testing::ProgramOnPath("openssl"))
            GTEST_SKIP() << "python3 or openssl is not installed";
        served = rig.drive.MakeFolder("srv");
        Serve("stations.tle", TwoSets);
        certificate = testing::MakeTestCertificate(rig.drive.MakeFolder("tls"));
        server.emplace(served, certificate);
    }
    testing::TestCertificate certificate;
};

TEST_F(FetchOverHttpsTest, CertificateNamedByCurlCaBundleIsTrusted) {
    WriteOldBulletin();
    ::setenv("CURL_CA_BUNDLE", certificate.certificate.c_str(), 1);
    // The variable is set only around this fetch, because the environment is shared by the process
    // and the refusal test needs it absent.
    const FetchOutcome outcome = Fetch("/files/stations.tle");
    ::unsetenv("CURL_CA_BUNDLE");
    EXPECT_TRUE(server->Url("").starts_with("https://127.0.0.1:"));
    EXPECT_EQ(outcome.line, "2 element sets received; BULLETIN.TXT replaced");
    EXPECT_EQ(testing::ReadHostFile(Bulletin()), TwoSets);
}

TEST_F(FetchOverHttpsTest, CertificateOutsideTheSystemStoreIsRefused) {
    WriteOldBulletin();
    const FetchOutcome outcome = Fetch("/files/stations.tle");
    EXPECT_EQ(outcome.result, FetchResult::Failed);
    EXPECT_NE(outcome.line.find("certificate"), std::string::npos) << outcome.line;
    // The TLS handshake fails before any HTTP request is sent, so the server has nothing recorded.
    // Only the word "certificate" is required above, as the rest of the wording comes from the
    // libraries.
    EXPECT_TRUE(server->Requests().empty());
    ExpectOldBulletinKept();
}

TEST(FetchBulletinUrlTest, OnlyHttpAndHttpsAreFetched) {
    testing::ProgramRig rig;
    const FetchOutcome outcome =
        FetchBulletin(rig.program, {"file:///etc/passwd", "BULLETIN.TXT", std::nullopt}, {});
    EXPECT_EQ(outcome.line, "only http:// and https:// URLs are downloaded");
    // This rig's HTTP client records requests, so an empty list shows the scheme was rejected
    // before the client was called.
    EXPECT_TRUE(rig.http.requests.empty());
    EXPECT_FALSE(fs::exists(rig.drive.Current() / "BULLETIN.TXT"));
}

TEST(UtcMinuteTextTest, GivesMonthDayYearHoursAndMinutes) {
    EXPECT_EQ(UtcMinuteText(ServedTime), "12-20-2026 10:15");
    // Seconds are cut off, not rounded: 10:15:59 still reads 10:15.
    EXPECT_EQ(UtcMinuteText(ServedTime + 59), "12-20-2026 10:15");
    EXPECT_EQ(UtcMinuteText(0), "01-01-1970 00:00");
    EXPECT_EQ(UtcMinuteText(OldTime), "01-02-2020 03:04");
}

}  // namespace
}  // namespace velmo
