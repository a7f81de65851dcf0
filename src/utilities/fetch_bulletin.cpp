#include "utilities/fetch_bulletin.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string_view>

#include "console/bulletin_url.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "platform/http_client.h"
#include "platform/replacement_file.h"
#include "platform/utc_time.h"
#include "screen/program_constants.h"

namespace velmo {

namespace {

// The download is read back through the bulletin's own channel.
constexpr int DownloadChannel = 1;
constexpr double ProgressInterval = 0.1;  // seconds: at most ten updates a second
constexpr int NotModified = 304;

// Hands the byte count on to the front end no more often than ProgressInterval.
class ProgressPacer {
  public:
    ProgressPacer(Clock& clock, const std::function<void(uint64_t)>& show)
        : clock_(clock), show_(show) {}
    void Note(uint64_t received) {
        if (!show_)
            return;
        const double now = clock_.MonotonicSeconds();
        if (shownOnce_ && now - lastShown_ < ProgressInterval)
            return;
        shownOnce_ = true;
        lastShown_ = now;
        show_(received);
    }
    void Last(uint64_t received) {
        if (show_)
            show_(received);
    }

  private:
    Clock& clock_;
    const std::function<void(uint64_t)>& show_;
    bool shownOnce_ = false;
    double lastShown_ = 0;
};

constexpr const char* NoSetsText = "no element sets in the download";

// The element sets of the downloaded file, read as the runs read a bulletin. A file
// that a run could not read to its end (an HTML page taken for XML, say) holds none
// that count.
int64_t CountSets(ChannelTable& channels, EndCheck& ends, const std::filesystem::path& file) {
    channels.OpenInputFile(file, DownloadChannel);
    int64_t count = 0;
    try {
        BulletinSets sets(channels, DownloadChannel, ends);
        while (sets.Next(SetParts::NameAndNumber) != nullptr)
            ++count;
    } catch (const Failure& failure) {
        // The reader's own words say what the download was instead (an HTML page).
        channels.CloseChannel({DownloadChannel});
        throw Failure::Worded(
            FailureKind::NoSets,
            std::string(NoSetsText) + " (" + FailureWords(failure, FailureAudience::Menus) + ")");
    } catch (...) {
        channels.CloseChannel({DownloadChannel});
        throw;
    }
    channels.CloseChannel({DownloadChannel});
    return count;
}

std::string StatusText(const HttpAnswer& answer) {
    std::string text = "HTTP " + std::to_string(answer.status);
    if (!answer.reason.empty())
        text += " " + answer.reason;
    return text;
}

std::string SetsReceivedText(int64_t sets) {
    return std::to_string(sets) + (sets == 1 ? " element set" : " element sets") + " received";
}

}  // namespace

FetchOutcome FetchBulletinOrThrow(Program& program, const FetchTarget& target,
                                  const FetchWatch& watch) {
    if (!IsBulletinUrl(target.url))
        throw Failure::Worded(FailureKind::DownloadFailed,
                              "only http:// and https:// URLs are downloaded");
    const std::filesystem::path bulletin =
        target.hostPath ? *target.hostPath : program.host.names.ResolveForCreate(target.name);
    const std::optional<int64_t> modified = ModificationTimeOf(bulletin);
    // Made before the request, so that a bulletin that may not be replaced is refused
    // without asking the server anything.
    ReplacementFile fresh(bulletin, target.name);

    ProgressPacer pacer(program.host.clock, watch.progress);
    uint64_t received = 0;
    HttpReceiver receiver{
        [&](std::string_view bytes) {
            fresh.Write(bytes);
            received += bytes.size();
        },
        [&](uint64_t) {
            pacer.Note(received);
            return !(watch.stopRequested && watch.stopRequested());
        },
    };
    HttpAnswer answer;
    try {
        answer =
            program.host.http.Get(HttpRequest{target.url, FetchUserAgent(), modified}, receiver);
    } catch (const Failure&) {
        pacer.Last(received);  // what came before the failure
        throw;
    }
    pacer.Last(received);

    if (answer.status == NotModified && modified)
        return {FetchResult::NotModified, 0,
                target.name + " not modified since " + UtcMinuteText(*modified) + " UTC"};
    if (answer.status < 200 || answer.status >= 300)
        throw Failure::Worded(FailureKind::DownloadFailed, StatusText(answer));
    fresh.Finish();
    const int64_t sets = CountSets(program.channels, program.host.ends, fresh.Path());
    if (sets == 0)
        throw Failure::Worded(FailureKind::NoSets, NoSetsText);
    fresh.PutInPlace(answer.lastModified);
    return {FetchResult::Replaced, sets, SetsReceivedText(sets) + "; " + target.name + " replaced"};
}

FetchOutcome FetchBulletin(Program& program, const FetchTarget& target, const FetchWatch& watch) {
    try {
        return FetchBulletinOrThrow(program, target, watch);
    } catch (const Failure& failure) {
        return {FetchResult::Failed, 0, FailureWords(failure, FailureAudience::Menus)};
    }
}

std::string FetchUserAgent() {
    return std::string("velmo/") + VersionText;
}

std::string UtcMinuteText(int64_t secondsSinceEpoch) {
    const UtcTime time = UtcTimeOfSeconds(secondsSinceEpoch);
    char text[32];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d %02d:%02d", time.month, time.day, time.year,
                  time.hour, time.minute);
    return text;
}

}  // namespace velmo
