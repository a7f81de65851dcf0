#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmo {

struct Program;

// How a download of the bulletin ended.
enum class FetchResult { Replaced, NotModified, Failed };

struct FetchOutcome {
    FetchResult result = FetchResult::Failed;
    int64_t sets = 0;  // the element sets of the new bulletin
    // What happened, in one line: "25 element sets received; BULLETIN.TXT replaced",
    // "BULLETIN.TXT not modified since 12-20-2026 10:15 UTC", or why it failed
    // ("HTTP 404 Not Found", "no element sets in the download", ...).
    std::string line;
};

// Where a download goes.
struct FetchTarget {
    std::string url;
    // The bulletin as the outcome names it: a DOS-style name, resolved as the program
    // resolves names, unless hostPath is given.
    std::string name;
    std::optional<std::filesystem::path> hostPath;
};

// What a front end sees of the transfer and how it stops it.
struct FetchWatch {
    // The body bytes received so far, at most ten times a second, and once at the end.
    std::function<void(uint64_t received)> progress;
    // Asked after every short wait; true stops the download.
    std::function<bool()> stopRequested;
};

// Downloads the URL into the bulletin, never leaving it worse than it was. The body
// goes to a fresh file beside the bulletin, which takes the bulletin's place (with
// its permission bits, and the server's Last-Modified as its time) only once it is
// complete and holds at least one element set in a form the program reads; on any
// failure or stop the bulletin keeps its bytes and its mode, and the fresh file is
// removed. An existing bulletin's time is sent as If-Modified-Since, and a 304 answer
// leaves it as it is. A failure is the outcome, not an exception; a signal that ends
// the program (EndRequested, BreakRequested) still unwinds from here.
FetchOutcome FetchBulletin(Program& program, const FetchTarget& target, const FetchWatch& watch);

// The same download for a front end that tells failures its own way: a failure is
// thrown as Failure, and the outcome is only ever Replaced or NotModified.
FetchOutcome FetchBulletinOrThrow(Program& program, const FetchTarget& target,
                                  const FetchWatch& watch);

// The User-Agent of the downloads: "velmo/1.0".
std::string FetchUserAgent();

// "12-20-2026 10:15" for a time in seconds since 1970-01-01 UTC.
std::string UtcMinuteText(int64_t secondsSinceEpoch);

}  // namespace velmo
