#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/libcurl_api.h"
#include "platform/text_rules.h"
#include "platform/utc_time.h"

namespace velmo {

namespace {

// A failure of the transfer itself, worded as it is told.
Failure DownloadFailure(const std::string& text) {
    return Failure::Worded(FailureKind::DownloadFailed, text);
}

using SteadyClock = std::chrono::steady_clock;

// How long one wait for the network lasts before keys, signals and the silence are
// looked at again.
constexpr int WaitMilliseconds = 50;

void StartLibcurlOnce() {
    static const CURLcode started = Libcurl().globalInit(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        throw DownloadFailure(Libcurl().easyStrerror(started));
}

// "Sun, 20 Dec 2026 10:15:00 GMT", in English whatever the locale (strftime would
// follow the locale the terminal set).
std::string HttpDate(int64_t secondsSinceEpoch) {
    static constexpr const char* Weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const UtcTime time = UtcTimeOfSeconds(secondsSinceEpoch);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", Weekdays[time.weekday],
                  time.day, Months[time.month - 1], time.year, time.hour, time.minute, time.second);
    return text;
}

// HTTP/2 answers carry no reason phrase; these stand in for the common ones.
std::string StandardReason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 410:
            return "Gone";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

// "256 MiB", or the bytes of a limit that is no whole number of MiB.
std::string SizeText(uint64_t bytes) {
    constexpr uint64_t MiB = uint64_t{1} << 20;
    return bytes % MiB == 0 ? std::to_string(bytes / MiB) + " MiB"
                            : std::to_string(bytes) + " bytes";
}

std::string_view Trimmed(std::string_view text) {
    return Trim(text, BlanksAndLineEnds);
}

// Header names are compared without regard to case.
bool StartsWithName(std::string_view line, std::string_view name) {
    return line.size() >= name.size() && EqualIgnoringCase(line.substr(0, name.size()), name);
}

// What the callbacks learn while libcurl runs them. They never throw through
// libcurl: a failure is kept here and the transfer is aborted.
struct Transfer {
    Transfer(HttpReceiver& given, const HttpLimits& kept, CURL* handle)
        : receiver(given), limits(kept), easy(handle) {}
    HttpReceiver& receiver;
    const HttpLimits& limits;
    CURL* easy;
    uint64_t bodyBytes = 0;
    std::string reason;
    std::string location;  // of the answer being read
    bool endedForStatus = false;
    bool tooLarge = false;
    std::exception_ptr bodyFailure;
    SteadyClock::time_point lastArrival = SteadyClock::now();
};

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    transfer.lastArrival = SteadyClock::now();
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 404 Not Found": each answer of a redirect chain starts afresh.
        const size_t codeStart = line.find(' ');
        const size_t reasonStart =
            codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        transfer.reason = reasonStart == std::string_view::npos
                              ? std::string()
                              : std::string(Trimmed(line.substr(reasonStart + 1)));
        transfer.location.clear();
    } else if (StartsWithName(line, "location:")) {
        transfer.location = std::string(Trimmed(line.substr(9)));
    }
    return size * count;
}

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    transfer.lastArrival = SteadyClock::now();
    const size_t length = size * count;
    long status = 0;
    Libcurl().easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        // The error page is of no use: the transfer ends here, the status says why.
        transfer.endedForStatus = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (status < 200 || status >= 300)
        return length;
    if (transfer.bodyBytes + length > transfer.limits.largestBody) {
        transfer.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer.bodyBytes += length;
    try {
        transfer.receiver.body(std::string_view(data, length));
    } catch (...) {
        transfer.bodyFailure = std::current_exception();
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

// The handles of one transfer, let go of in the order libcurl asks for.
struct Handles {
    Handles() : easy(Libcurl().easyInit()), multi(Libcurl().multiInit()) {
        if (easy == nullptr || multi == nullptr)
            throw Failure(FailureKind::OutOfMemory);
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        if (added)
            Libcurl().multiRemoveHandle(multi, easy);
        Libcurl().multiCleanup(multi);
        Libcurl().easyCleanup(easy);
        Libcurl().slistFreeAll(headers);
    }
    CURL* easy;
    CURLM* multi;
    curl_slist* headers = nullptr;
    bool added = false;
};

template <typename Value>
void Set(CURL* easy, CURLoption option, Value value) {
    if (const CURLcode code = Libcurl().easySetopt(easy, option, value); code != CURLE_OK)
        throw DownloadFailure(Libcurl().easyStrerror(code));
}

void Perform(CURLM* multi, int& running) {
    if (const CURLMcode code = Libcurl().multiPerform(multi, &running); code != CURLM_OK)
        throw DownloadFailure(Libcurl().multiStrerror(code));
}

// The result of the finished transfer.
CURLcode ResultOf(CURLM* multi) {
    int left = 0;
    while (CURLMsg* message = Libcurl().multiInfoRead(multi, &left))
        if (message->msg == CURLMSG_DONE)
            return message->data.result;
    return CURLE_OK;
}

std::string FailureTextOf(CURLcode result, const Transfer& transfer, const HttpLimits& limits,
                          const char* errors) {
    switch (result) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            if (!transfer.location.empty())
                return "redirect to " + transfer.location + " refused";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            return "more than " + std::to_string(limits.mostRedirects) + " redirects";
        case CURLE_PARTIAL_FILE:
            return "download cut short after " + std::to_string(transfer.bodyBytes) + " bytes";
        case CURLE_OPERATION_TIMEDOUT:
            // The connect timeout is the only one libcurl keeps; silence is timed here.
            return "no connection within " + std::to_string(limits.connectSeconds) + " s";
        case CURLE_FILESIZE_EXCEEDED:
            return "download larger than " + SizeText(limits.largestBody);
        default:
            break;
    }
    return errors[0] != '\0' ? std::string(Trimmed(errors)) : Libcurl().easyStrerror(result);
}

void SetOptions(CURL* easy, const HttpRequest& request, const HttpLimits& limits,
                Transfer& transfer, curl_slist*& headers, char* errors) {
    Set(easy, CURLOPT_URL, request.url.c_str());
    Set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Set(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.mostRedirects));
    Set(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectSeconds));
    Set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.largestBody));
    Set(easy, CURLOPT_USERAGENT, request.userAgent.c_str());
    Set(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    Set(easy, CURLOPT_FILETIME, 1L);
    Set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // As the curl tool does: another CA file in place of the system's store.
    if (const char* bundle = std::getenv("CURL_CA_BUNDLE"); bundle != nullptr && *bundle != '\0')
        Set(easy, CURLOPT_CAINFO, bundle);
    // The terminal is the program's: no signal handlers, no meter, no trace.
    Set(easy, CURLOPT_NOSIGNAL, 1L);
    Set(easy, CURLOPT_NOPROGRESS, 1L);
    Set(easy, CURLOPT_VERBOSE, 0L);
    Set(easy, CURLOPT_ERRORBUFFER, errors);
    Set(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    Set(easy, CURLOPT_HEADERDATA, &transfer);
    Set(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes);
    Set(easy, CURLOPT_WRITEDATA, &transfer);
    // The condition is sent as a header of our own: libcurl's TIMECONDITION would also
    // drop a 200 answer's body on its own judgement of Last-Modified.
    if (request.ifModifiedSince) {
        const std::string line = "If-Modified-Since: " + HttpDate(*request.ifModifiedSince);
        curl_slist* more = Libcurl().slistAppend(headers, line.c_str());
        if (more == nullptr)
            throw Failure(FailureKind::OutOfMemory);
        headers = more;
        Set(easy, CURLOPT_HTTPHEADER, headers);
    }
}

}  // namespace

CurlHttpClient::CurlHttpClient(EndCheck& ends, HttpLimits limits) : ends_(ends), limits_(limits) {}

HttpAnswer CurlHttpClient::Get(const HttpRequest& request, HttpReceiver& receiver) {
    StartLibcurlOnce();
    Handles handles;
    Transfer transfer(receiver, limits_, handles.easy);
    char errors[CURL_ERROR_SIZE] = "";
    SetOptions(handles.easy, request, limits_, transfer, handles.headers, errors);
    if (const CURLMcode code = Libcurl().multiAddHandle(handles.multi, handles.easy);
        code != CURLM_OK)
        throw DownloadFailure(Libcurl().multiStrerror(code));
    handles.added = true;

    int running = 0;
    Perform(handles.multi, running);
    while (running != 0) {
        if (const CURLMcode code =
                Libcurl().multiPoll(handles.multi, nullptr, 0, WaitMilliseconds, nullptr);
            code != CURLM_OK)
            throw DownloadFailure(Libcurl().multiStrerror(code));
        Perform(handles.multi, running);
        if (running == 0)
            break;
        ends_.Check();
        if (receiver.keepGoing && !receiver.keepGoing(transfer.bodyBytes))
            throw DownloadFailure(HttpStoppedText);
        if (SteadyClock::now() - transfer.lastArrival >=
            std::chrono::seconds(limits_.silentSeconds))
            throw DownloadFailure("timed out after " + std::to_string(limits_.silentSeconds) +
                                  " s without data");
    }

    const CURLcode result = ResultOf(handles.multi);
    if (transfer.bodyFailure)
        std::rethrow_exception(transfer.bodyFailure);
    if (transfer.tooLarge)
        throw DownloadFailure(FailureTextOf(CURLE_FILESIZE_EXCEEDED, transfer, limits_, errors));
    if (result != CURLE_OK && !transfer.endedForStatus)
        throw DownloadFailure(FailureTextOf(result, transfer, limits_, errors));

    HttpAnswer answer;
    long status = 0;
    Libcurl().easyGetinfo(handles.easy, CURLINFO_RESPONSE_CODE, &status);
    answer.status = static_cast<int>(status);
    answer.reason = transfer.reason.empty() ? StandardReason(answer.status) : transfer.reason;
    curl_off_t modified = -1;
    if (Libcurl().easyGetinfo(handles.easy, CURLINFO_FILETIME_T, &modified) == CURLE_OK &&
        modified >= 0)
        answer.lastModified = static_cast<int64_t>(modified);
    answer.bodyBytes = transfer.bodyBytes;
    return answer;
}

}  // namespace velmo
