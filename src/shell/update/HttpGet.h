#pragma once
// HTTP GET over QNetworkAccessManager: a request object that reports its end with a signal
// (the new-data check waits for it without holding anything), and a synchronous GET that runs a
// local event loop until the reply is complete, the server has been silent or too slow, the
// body passes its size limit, or the request is cancelled or stopped.

#include "shell/update/DataDownloadModel.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <string>

namespace zlv {

// The time limits of one GET.
struct THttpLimits
{
    // The server sent nothing for this long.
    int SilenceMs = HttpTimeoutMs;
    // From this long after the start, the body must have come at MinBytesPerSecond on average.
    int GraceMs = HttpTimeoutMs;
    std::size_t MinBytesPerSecond = HttpMinBytesPerSecond;
};

// One GET of http or https. A reply shorter than its Content-Length is a failure, and so is a
// Content-Length that does not read as one length. With `followRedirects` up to
// HttpMaxRedirects redirects are followed on the same host and port (never from https to http,
// never in a loop); without them a 3xx reply is a protocol error, which names where it points.
// A gzip or deflate body is unpacked as it comes; a body larger than `maxBytes` (unpacked) ends
// the GET at once, so that no more than that is ever held. With `toFile` a successful reply's body
// is written there as it comes; the file is removed when the GET fails.
class THttpRequest : public QObject
{
    Q_OBJECT

public:
    THttpRequest(const std::string& url, bool followRedirects, std::size_t maxBytes,
                 const std::string& toFile = {}, const THttpLimits& limits = {},
                 QObject* parent = nullptr);
    ~THttpRequest() override;
    THttpRequest(const THttpRequest&) = delete;
    THttpRequest& operator=(const THttpRequest&) = delete;

    // Sends the request; Finished comes from the event loop once it has ended.
    void Start();
    // Ends the request at once, as cancelled by the user.
    void Cancel();
    // Ends the request at once, as stopped: the program is ending.
    void Stop();
    bool IsFinished() const;
    // The outcome, once finished.
    const THttpReply& Reply() const;

signals:
    void Finished();

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

// The synchronous GET. While it waits, user input is handled only with `userInput` (a window
// that offers a Cancel); otherwise the loop takes none.
THttpReply HttpGet(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile, const THttpLimits& limits, bool userInput = false,
                   THttpRequest** pending = nullptr);
THttpReply HttpGet(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile = {}, int timeoutMs = HttpTimeoutMs);

// Ends every GET under way at once (as failed and `Stopped`): the program is ending.
void StopHttpGets();
// A GET is under way.
bool HttpGetPending();

class TQtHttpClient : public THttpClient
{
public:
    explicit TQtHttpClient(int timeoutMs = HttpTimeoutMs) { FLimits.SilenceMs = timeoutMs; }
    explicit TQtHttpClient(const THttpLimits& limits, bool userInput = false)
        : FLimits(limits), FUserInput(userInput)
    {
    }
    THttpReply Get(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile = {}) override;
    void Cancel() override;

private:
    THttpLimits FLimits;
    bool FUserInput = false;
    bool FCancelled = false;
    THttpRequest* FPending = nullptr;
};

} // namespace zlv
