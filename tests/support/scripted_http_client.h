#pragma once

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/http_client.h"

namespace velmo::testing {

// An HTTP client that reaches no network: it records each request and answers with
// the scripted answer, handing the body over in the scripted pieces (asking the
// receiver to go on before each), or fails with the scripted text. Without a script
// it fails, so a test that does not mean to download never does.
class ScriptedHttpClient : public HttpClient {
  public:
    HttpAnswer Get(const HttpRequest& request, HttpReceiver& receiver) override {
        requests.push_back(request);
        if (!failure.empty())
            throw Failure::Worded(FailureKind::DownloadFailed, failure);
        HttpAnswer given = answer;
        for (const std::string& piece : pieces) {
            if (receiver.keepGoing && !receiver.keepGoing(given.bodyBytes))
                throw Failure::Worded(FailureKind::DownloadFailed, HttpStoppedText);
            if (given.status >= 200 && given.status < 300) {
                receiver.body(piece);
                given.bodyBytes += piece.size();
            }
        }
        return given;
    }

    std::vector<HttpRequest> requests;
    HttpAnswer answer{200, "OK", std::nullopt, 0};
    std::vector<std::string> pieces;
    std::string failure = "no network in the tests";
};

}  // namespace velmo::testing
