#pragma once
// A synchronous HTTP GET over QNetworkAccessManager: a local event loop that takes no user
// input runs until the reply is complete or the time-out passes.

#include "shell/DataDownloadModel.h"

#include <string>

namespace zlv {

// http and https only. A reply shorter than its Content-Length is a failure; with
// `followRedirects` redirects are followed (never from https to http), without them a 3xx
// reply is a protocol error.
THttpReply HttpGet(const std::string& url, bool followRedirects, int timeoutMs = HttpTimeoutMs);

class TQtHttpClient : public THttpClient
{
public:
    explicit TQtHttpClient(int timeoutMs = HttpTimeoutMs) : FTimeoutMs(timeoutMs) {}
    THttpReply Get(const std::string& url, bool followRedirects) override
    {
        return HttpGet(url, followRedirects, FTimeoutMs);
    }

private:
    int FTimeoutMs;
};

} // namespace zlv
