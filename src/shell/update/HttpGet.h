#pragma once
// A synchronous HTTP GET over QNetworkAccessManager: a local event loop that takes no user
// input runs until the reply is complete, the server has been silent for the time-out, the body
// passes its size limit, or the program ends the request.

#include "shell/update/DataDownloadModel.h"

#include <cstddef>
#include <string>

namespace zlv {

// http and https only. A reply shorter than its Content-Length is a failure; with
// `followRedirects` redirects are followed (never from https to http, never to another kind of
// address), without them a 3xx reply is a protocol error. A body larger than `maxBytes` ends the
// GET at once. With `toFile` a successful reply's body is written there as it comes; the file
// is removed when the GET fails.
THttpReply HttpGet(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile = {}, int timeoutMs = HttpTimeoutMs);

// Ends every GET under way at once (as failed and `Stopped`): the program is ending.
void StopHttpGets();
// A GET is under way.
bool HttpGetPending();

class TQtHttpClient : public THttpClient
{
public:
    explicit TQtHttpClient(int timeoutMs = HttpTimeoutMs) : FTimeoutMs(timeoutMs) {}
    THttpReply Get(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile = {}) override
    {
        return HttpGet(url, followRedirects, maxBytes, toFile, FTimeoutMs);
    }

private:
    int FTimeoutMs;
};

} // namespace zlv
