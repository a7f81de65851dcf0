#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// One GET of an http:// or https:// URL.
struct HttpRequest {
    std::string url;
    std::string userAgent;
    // Asks for the body only if the resource changed after this time (seconds since
    // 1970-01-01 UTC); the server may then answer 304 with none.
    std::optional<int64_t> ifModifiedSince;
};

// What the caller does while the answer arrives.
struct HttpReceiver {
    // The decoded bytes of a successful (2xx) answer's body, in order. A failure
    // thrown here ends the transfer and comes out of Get.
    std::function<void(std::string_view)> body;
    // Asked after every short wait with the body bytes received so far; false stops
    // the transfer (Get then throws HttpStoppedText).
    std::function<bool(uint64_t received)> keepGoing;
};

// The final answer, after the redirects that were followed.
struct HttpAnswer {
    int status = 0;
    std::string reason;                   // "Not Found"; a standard one where the server gave none
    std::optional<int64_t> lastModified;  // seconds since 1970-01-01 UTC
    uint64_t bodyBytes = 0;
};

// How long and how much a transfer may take.
struct HttpLimits {
    int connectSeconds = 15;
    // The transfer gives up when no byte has arrived for this long.
    int silentSeconds = 30;
    uint64_t largestBody = uint64_t{256} << 20;
    int mostRedirects = 5;
};

// The text of a transfer that the receiver stopped.
inline constexpr const char* HttpStoppedText = "download stopped";

// Gets resources over HTTP and HTTPS.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Gets the URL, following redirects to http and https URLs only. An answer of
    // status 400 or more is returned without its body. Throws Failure with a text
    // that says why when no whole answer comes (no connection, a certificate that is
    // not trusted, a redirect refused, a timeout, a body cut short or too large, a
    // stop); the end-request check of long work is asked after every short wait, so a
    // signal unwinds from here within a fraction of a second.
    virtual HttpAnswer Get(const HttpRequest& request, HttpReceiver& receiver) = 0;
};

}  // namespace velmo
