#pragma once

#include "platform/http_client.h"

namespace velmo {

class EndCheck;

// The HTTP client of libcurl, driven by its multi interface in short waits so that
// keys and signals are heard during a transfer. TLS certificates are checked against
// the system's store, or the CA file that CURL_CA_BUNDLE names when it is set; the
// proxy variables (http_proxy, https_proxy, no_proxy, ...) are honoured as libcurl
// reads them. gzip is accepted. libcurl writes nothing to the terminal and installs
// no signal handlers.
class CurlHttpClient : public HttpClient {
  public:
    // `ends` is asked after every short wait of a transfer.
    explicit CurlHttpClient(EndCheck& ends, HttpLimits limits = {});
    HttpAnswer Get(const HttpRequest& request, HttpReceiver& receiver) override;

  private:
    EndCheck& ends_;
    HttpLimits limits_;
};

}  // namespace velmo
