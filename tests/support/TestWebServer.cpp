/*
 * Runs a one-thread HTTP server on the loopback address. The constructor binds a kernel-chosen
 * port and starts Serve on a thread; Serve accepts one connection at a time and hands it to
 * Answer. Answer reads the request head, logs the target, and then either acts out the fault set
 * for that exact target or serves the file under FRoot. FFaults and FRequests are shared between
 * the test thread and the server thread under FMutex, while FStop and FEndlessSent are atomics.
 */
#include "TestWebServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zlv::test {

namespace fs = std::filesystem;

namespace {

// Serve exits after this many milliseconds without an answered connection, counted from start or
// from the last answer.
constexpr int IdleLimitMs = 60000;

// Binding port 0 lets the kernel pick a free port, which getsockname then reads back into port.
int ListenOnLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket() failed");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("bind() or listen() failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// send can write only part of the data, so the function loops until everything is sent.
// MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE in the test process.
bool SendAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The client has closed its end (or the connection broke).
bool ClientGone(int fd)
{
    // The poll has a zero timeout. Nothing readable means the client is still there; when
    // something is readable, a peek that gives end of stream or an error means it has gone, and
    // pending data stays buffered.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char c = 0;
    return ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

std::string Reason(int code)
{
    switch (code) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// No Content-Length when `length` is npos.
std::string Head(int code, std::size_t length, const std::string& extra = {})
{
    // extra must end with its own "\r\n", and the final "\r\n" ends the head.
    std::ostringstream h;
    h << "HTTP/1.1 " << code << ' ' << Reason(code) << "\r\n";
    if (length != std::string::npos)
        h << "Content-Length: " << length << "\r\n";
    h << "Content-Type: application/octet-stream\r\n"
      << "Connection: close\r\n"
      << extra << "\r\n";
    return h.str();
}

} // namespace

TTestWebServer::TTestWebServer()
{
    // FListen and FPort are set before the thread starts, because Serve reads FListen.
    FListen = ListenOnLoopback(FPort);
    FThread = std::thread([this] { Serve(); });
}

TTestWebServer::~TTestWebServer()
{
    // Serve and the fault loops check FStop, so join returns within one 50 ms poll or one fault
    // delay. The listener is closed only after the thread has ended.
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    if (FListen >= 0)
        ::close(FListen);
}

std::string TTestWebServer::Url() const
{
    return "http://127.0.0.1:" + std::to_string(FPort);
}

void TTestWebServer::Put(const std::string& urlPath, const std::string& bytes)
{
    const fs::path p = FRoot.path() / urlPath;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void TTestWebServer::PutFile(const std::string& urlPath, const fs::path& source)
{
    Put(urlPath, readFile(source));
}

void TTestWebServer::SetFault(const std::string& urlPath, const TWebFault& fault)
{
    const std::lock_guard lock(FMutex);
    // The key gets a leading "/" to match the request target, and matching is exact, so a query
    // string must match as well.
    FFaults["/" + urlPath] = fault;
}

void TTestWebServer::ClearFaults()
{
    const std::lock_guard lock(FMutex);
    FFaults.clear();
}

std::vector<std::string> TTestWebServer::Requests() const
{
    const std::lock_guard lock(FMutex);
    return FRequests;
}

void TTestWebServer::ClearRequests()
{
    const std::lock_guard lock(FMutex);
    FRequests.clear();
}

int TTestWebServer::UnusedPort()
{
    int port = 0;
    const int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

void TTestWebServer::Serve()
{
    auto last = std::chrono::steady_clock::now();
    while (!FStop) {
        pollfd p{FListen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            if (std::chrono::steady_clock::now() - last > std::chrono::milliseconds(IdleLimitMs))
                return;
            continue;
        }
        const int fd = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Answer(fd);
        ::close(fd);
        last = std::chrono::steady_clock::now();
    }
}

void TTestWebServer::Answer(int fd)
{
    // The request head (a GET has no body).
    std::string request;
    char buf[4096];
    // The head is read until "\r\n\r\n" or 65536 bytes. Each recv waits at most 5 s, and a timeout
    // or close drops the connection without an answer.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    TWebFault fault;
    bool faulty = false;
    {
        const std::lock_guard lock(FMutex);
        // The target is logged before faults or files are checked, so faulted and 404 requests
        // appear in Requests too.
        FRequests.push_back(target);
        if (const auto it = FFaults.find(target); it != FFaults.end()) {
            fault = it->second;
            faulty = true;
        }
    }
    // Status, Raw, HeaderFlood, Stall, Endless and Redirect are answered before any file lookup
    // and work without a file. Truncate and Slow need the file and otherwise give 404.
    if (faulty && fault.Kind == TWebFault::Status) {
        SendAll(fd, Head(fault.Code, fault.Body.size()) + fault.Body);
        return;
    }
    if (faulty && fault.Kind == TWebFault::Raw) {
        SendAll(fd, fault.Body);
        return;
    }
    if (faulty && fault.Kind == TWebFault::HeaderFlood) {
        if (!SendAll(fd, "HTTP/1.1 200 OK\r\n"))
            return;
        for (int i = 0; !FStop && !ClientGone(fd); ++i) {
            if (!SendAll(fd, "X-Flood-" + std::to_string(i) + ": " + std::string(64, 'f') + "\r\n"))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.DelayMs));
        }
        return;
    }
    if (faulty && fault.Kind == TWebFault::Stall) {
        while (!FStop && !ClientGone(fd))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    if (faulty && fault.Kind == TWebFault::Endless) {
        // Bounded all the same: 1 GB, or until the server stops.
        constexpr std::size_t cap = std::size_t(1) << 30;
        const std::string chunk(64 * 1024, 'x');
        FEndlessSent = 0;
        if (!SendAll(fd, Head(200, fault.Length ? fault.Length : std::string::npos)))
            return;
        while (!FStop && FEndlessSent < cap && SendAll(fd, chunk))
            FEndlessSent += chunk.size();
        return;
    }
    if (faulty && fault.Kind == TWebFault::Redirect) {
        const std::string body = "Moved";
        SendAll(fd, Head(302, body.size(), "Location: " + fault.Location + "\r\n") + body);
        return;
    }
    // The leading '/' is stripped before joining with the root. Any target containing "..", even
    // inside a name, gets 404, as does any method other than GET.
    const fs::path file = FRoot.path() / target.substr(target.empty() ? 0 : 1);
    std::error_code ec;
    if (method != "GET" || target.find("..") != std::string::npos ||
        !fs::is_regular_file(file, ec)) {
        const std::string body = "File not found";
        SendAll(fd, Head(404, body.size()) + body);
        return;
    }
    const std::string bytes = readFile(file);
    if (faulty && fault.Kind == TWebFault::Truncate) {
        // An 11-byte file announces 11 bytes but sends 5.
        SendAll(fd, Head(200, bytes.size()) + bytes.substr(0, bytes.size() / 2));
        return;
    }
    if (faulty && fault.Kind == TWebFault::Slow) {
        if (!SendAll(fd, Head(200, bytes.size())))
            return;
        // The server sleeps before each byte, so a DelayMs of 0 sends the bytes without pauses.
        for (std::size_t i = 0; i < bytes.size() && !FStop && !ClientGone(fd); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.DelayMs));
            if (!SendAll(fd, bytes.substr(i, 1)))
                return;
        }
        return;
    }
    SendAll(fd, Head(200, bytes.size()) + bytes);
}

} // namespace zlv::test
