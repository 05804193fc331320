// The synchronous GET against the test web server: the time-out counts silence, not time; bodies
// past their limit end the GET; a body can go straight to a file; a GET can be stopped.

#include "shell/update/HttpGet.h"

#include "support/QtTestSupport.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <string>

using namespace zlv;
using zlv::test::TWebFault;

namespace {

namespace fs = std::filesystem;

class HttpGetTest : public ::testing::Test
{
protected:
    void SetUp() override { test::qtApp(); }

    std::string Url(const std::string& path) const { return server.Url() + "/" + path; }

    test::TTestWebServer server;
    test::TempDir scratch;
};

TEST_F(HttpGetTest, ASlowServerThatKeepsSendingIsNotTimedOut)
{
    // 40 bytes, one every 40 ms: 1.6 s in all, never silent for the time-out of 0.3 s.
    const std::string bytes(40, 'a');
    server.Put("slow", bytes);
    server.SetFault("slow", {TWebFault::Slow, 200, {}, {}, 0, 40});
    const THttpReply r = HttpGet(Url("slow"), false, 1024, {}, 300);
    EXPECT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Body, bytes);
}

TEST_F(HttpGetTest, ASilentServerIsTimedOut)
{
    server.Put("stall", "x");
    server.SetFault("stall", {TWebFault::Stall, 200, {}, {}});
    const THttpReply r = HttpGet(Url("stall"), false, 1024, {}, 300);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.ProtocolError);
    EXPECT_EQ(r.Error, "The server sent no complete reply within 0.3 seconds");
}

// Header lines without end are no reply: the request ends after the time-out, not with the
// flood.
TEST_F(HttpGetTest, AnEndlessHeadIsNoReply)
{
    server.SetFault("flood", {TWebFault::HeaderFlood, 200, {}, {}, 0, 5});
    const auto start = std::chrono::steady_clock::now();
    const THttpReply r = HttpGet(Url("flood"), false, 1024, {}, 300);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.ProtocolError);
    EXPECT_EQ(r.Error.rfind("The server sent no complete reply within 0.3 seconds", 0), 0u)
        << r.Error;
}

TEST_F(HttpGetTest, ABodyThatCannotBeUnpackedSaysSo)
{
    const std::string body = "not gzip at all";
    server.SetFault("packed",
                    {TWebFault::Raw,
                     200,
                     "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
                     {}});
    const THttpReply r = HttpGet(Url("packed"), false, 1024, {}, 3000);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, "Decompression failed: the body sent as \"gzip\" could not be unpacked");
}

struct LimitCase
{
    const char* name;
    std::size_t announced; // Content-Length sent, 0: none
    std::string error;
};

class HttpGetLimitTest : public HttpGetTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(HttpGetLimitTest, ABodyPastItsLimitEndsTheGetAndLeavesNoFile)
{
    server.Put("big", "x");
    server.SetFault("big", {TWebFault::Endless, 200, {}, {}, GetParam().announced});
    const std::string file = (scratch.path() / "big.tmp").string();
    const THttpReply r = HttpGet(Url("big"), true, 1024 * 1024, file, 5000);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, GetParam().error);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_LT(server.EndlessBytesSent(), 32u * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpGetLimitTest,
    ::testing::Values(
        LimitCase{"endless", 0, "The server's reply is larger than the limit of 1 MB"},
        LimitCase{"announced", 300u * 1024 * 1024,
                  "The server's reply is larger than the limit of 1 MB (it announced 314572800 "
                  "bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpGetTest, ABodyGoesToItsFileAndAnErrorPageDoesNot)
{
    const std::string bytes(200000, 'b');
    server.Put("file", bytes);
    const std::string file = (scratch.path() / "file.tmp").string();
    const THttpReply r = HttpGet(Url("file"), false, bytes.size(), file);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_TRUE(r.Body.empty());
    EXPECT_EQ(test::readFile(file), bytes);

    server.SetFault("file", {TWebFault::Status, 404, "Gone", {}});
    const THttpReply missing = HttpGet(Url("file"), false, bytes.size(), file);
    EXPECT_TRUE(missing.ProtocolError);
    EXPECT_EQ(missing.Body, "Gone");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HttpGetTest, AnEmptyBodyMakesAnEmptyFile)
{
    server.Put("empty", "");
    const std::string file = (scratch.path() / "empty.tmp").string();
    test::writeFile(file, "old");
    const THttpReply r = HttpGet(Url("empty"), false, 10, file);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(test::readFile(file), "");
}

TEST_F(HttpGetTest, StopEndsAWaitingGetAtOnce)
{
    server.Put("stall", "x");
    server.SetFault("stall", {TWebFault::Stall, 200, {}, {}});
    EXPECT_FALSE(HttpGetPending());
    bool pendingWhenStopped = false;
    QObject guard; // ends with the test: the timer never fires in a later test
    QTimer::singleShot(200, &guard, [&] {
        pendingWhenStopped = HttpGetPending();
        StopHttpGets();
    });
    QElapsedTimer clock;
    clock.start();
    const THttpReply r = HttpGet(Url("stall"), false, 1024, {}, 20000);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(pendingWhenStopped);
    EXPECT_FALSE(HttpGetPending());
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Stopped);
    EXPECT_EQ(r.Error, "The request was stopped: the program is ending");
}

TEST_F(HttpGetTest, RedirectsToAnotherKindOfAddressAreNamed)
{
    server.SetFault("r", {TWebFault::Redirect, 302, {}, "file:///etc/passwd"});
    const THttpReply followed = HttpGet(Url("r"), true, 1024);
    EXPECT_FALSE(followed.Ok);
    EXPECT_FALSE(followed.ProtocolError);
    EXPECT_EQ(followed.Error,
              "The server redirected to \"file:///etc/passwd\", which is not a web address");
    const THttpReply manual = HttpGet(Url("r"), false, 1024);
    EXPECT_TRUE(manual.ProtocolError);
    EXPECT_EQ(manual.Error,
              "302 Found: a redirect to \"file:///etc/passwd\", which is not a web address");
    EXPECT_EQ(manual.Body, "Moved");
}

} // namespace
