#pragma once
// A small HTTP server for tests on 127.0.0.1 (a free port): serves the files of a temporary
// folder, one request per connection, with per-path faults, and logs the paths asked for. It
// stops when destroyed, or by itself after a minute without requests.

#include "TestSupport.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zlv::test {

struct TWebFault
{
    enum TKind
    {
        Status,     // `Code` with `Body`
        Redirect,   // 302 to `Location`
        Truncate,   // the file with its full Content-Length, but only half its bytes
        Endless,    // 200 without a length, then bytes until the client goes (`Length` announced
                    // as Content-Length when not 0)
        Slow,       // the file with its Content-Length, one byte every `DelayMs` (a trickle),
                    // until the client goes
        Stall,      // reads the request, then sends nothing until the client goes
        Raw,        // `Body` as the whole answer, head included
        HeaderFlood // a status line, then a header line every `DelayMs` until the client goes
    };
    TKind Kind = Status;
    int Code = 404;
    std::string Body;
    std::string Location;
    std::size_t Length = 0;
    int DelayMs = 0;
};

class TTestWebServer
{
public:
    TTestWebServer();
    ~TTestWebServer();
    TTestWebServer(const TTestWebServer&) = delete;
    TTestWebServer& operator=(const TTestWebServer&) = delete;

    // "http://127.0.0.1:PORT" (no trailing '/').
    std::string Url() const;
    int Port() const { return FPort; }
    const std::filesystem::path& Root() const { return FRoot.path(); }

    // A file to serve at `urlPath` ("download/2012d.xml").
    void Put(const std::string& urlPath, const std::string& bytes);
    // Copies a file on disk there.
    void PutFile(const std::string& urlPath, const std::filesystem::path& source);
    void SetFault(const std::string& urlPath, const TWebFault& fault);
    void ClearFaults();

    // How many bytes the last Endless answer sent.
    std::size_t EndlessBytesSent() const { return FEndlessSent; }

    // The paths requested so far ("/download/2012d.xml"), in order.
    std::vector<std::string> Requests() const;
    void ClearRequests();

    // A port on 127.0.0.1 with no listener (for refused connections).
    static int UnusedPort();

private:
    void Serve();
    void Answer(int fd);

    TempDir FRoot;
    int FListen = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<std::size_t> FEndlessSent{0};
    std::thread FThread;
    mutable std::mutex FMutex;
    std::map<std::string, TWebFault> FFaults;
    std::vector<std::string> FRequests;
};

} // namespace zlv::test
