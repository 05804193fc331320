// The GET against the test web server: the time-out counts silence, and a trickle ends at the
// least rate; compressed bodies unpack as they come; bodies past their limit (also unpacked, with
// the memory held bounded) end the GET; lengths that do not read as
// one are refused; redirects are followed on the same host and port, never in a loop; a body
// can go straight to a file; a GET can be stopped, cancelled, or waited for without a loop.

#include "shell/update/HttpGet.h"

#include "support/QtTestSupport.h"
#include "support/TestSupport.h"
#include "support/TestWebServer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace zlv;
using zlv::test::TWebFault;

namespace {

namespace fs = std::filesystem;

// `text` followed by `zeros` zero bytes, packed with zlib's window bits `bits` (31 gzip, 15 the
// zlib wrapper, -15 bare deflate).
std::string Packed(int bits, const std::string& text, std::size_t zeros = 0)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, bits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out;
    std::string block(1024 * 1024, '\0');
    const auto feed = [&](const std::string& in, std::size_t size, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(size);
        char buf[64 * 1024];
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            deflate(&z, flush);
            out.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
    };
    feed(text, text.size(), Z_NO_FLUSH);
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        feed(block, n, Z_NO_FLUSH);
        left -= n;
    }
    feed(block, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

// A whole answer with a body sent as `encoding`.
std::string PackedAnswer(const std::string& encoding, const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Encoding: " + encoding +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// The resident memory's peak since the last reset, and the reset (false where the system has
// neither).
std::optional<long> PeakResidentKB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return std::nullopt;
}

bool ResetPeakResident()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return refs.good();
}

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

// A server that never falls silent but sends a byte now and then: the request ends once the
// first part of the time is over and the body has come slower than the least rate.
TEST_F(HttpGetTest, ATrickleEndsAtTheLeastRate)
{
    server.Put("trickle", std::string(5000, 't'));
    server.SetFault("trickle", {TWebFault::Slow, 200, {}, {}, 0, 50});
    const std::string file = (scratch.path() / "trickle.tmp").string();
    THttpLimits limits;
    limits.SilenceMs = 2000;
    limits.GraceMs = 600;
    limits.MinBytesPerSecond = 1024;
    QElapsedTimer clock;
    clock.start();
    const THttpReply r = HttpGet(Url("trickle"), false, 1024 * 1024, file, limits);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.ProtocolError);
    EXPECT_EQ(r.Error.rfind("The server sends too slowly: ", 0), 0u) << r.Error;
    EXPECT_NE(r.Error.find(", less than 1 KB a second"), std::string::npos) << r.Error;
    EXPECT_FALSE(fs::exists(file));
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

TEST_F(HttpGetTest, CancelEndsAWaitingGetAtOnceAndLeavesNoFile)
{
    server.Put("stall", "x");
    server.SetFault("stall", {TWebFault::Stall, 200, {}, {}});
    TQtHttpClient client(THttpLimits{}, true);
    QObject guard;
    QTimer::singleShot(200, &guard, [&client] { client.Cancel(); });
    QElapsedTimer clock;
    clock.start();
    const std::string file = (scratch.path() / "stall.tmp").string();
    const THttpReply r = client.Get(Url("stall"), false, 1024, file);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_FALSE(r.Stopped);
    EXPECT_EQ(r.Error, "The request was cancelled");
    EXPECT_FALSE(fs::exists(file));
    // A cancelled client asks nothing more.
    server.ClearRequests();
    EXPECT_TRUE(client.Get(Url("stall"), false, 1024).Cancelled);
    EXPECT_TRUE(server.Requests().empty());
}

// The request object holds nothing while it waits: its end comes as a signal.
TEST_F(HttpGetTest, ARequestReportsItsEndWithoutALoopOfItsOwn)
{
    server.Put("index", "<x/>");
    THttpRequest request(Url("index"), true, 1024);
    QSignalSpy finished(&request, &THttpRequest::Finished);
    request.Start();
    EXPECT_FALSE(request.IsFinished());
    EXPECT_TRUE(HttpGetPending());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(request.IsFinished());
    EXPECT_FALSE(HttpGetPending());
    EXPECT_TRUE(request.Reply().Ok) << request.Reply().Error;
    EXPECT_EQ(request.Reply().Body, "<x/>");

    // Cancelled before it went out: nothing is asked.
    server.ClearRequests();
    THttpRequest never(Url("index"), true, 1024);
    QSignalSpy ended(&never, &THttpRequest::Finished);
    never.Cancel();
    never.Start();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_TRUE(never.Reply().Cancelled);
    EXPECT_TRUE(server.Requests().empty());
}

// Framing: a Content-Length that is not one length is refused, whatever the body.
struct LengthCase
{
    const char* name;
    std::string head; // the Content-Length lines
    std::string body;
    std::string error; // empty: the reply is taken
};

class HttpGetLengthTest : public HttpGetTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(HttpGetLengthTest, OnlyOneReadableLengthIsTaken)
{
    const LengthCase& c = GetParam();
    server.SetFault("len", {TWebFault::Raw,
                            200,
                            "HTTP/1.1 200 OK\r\n" + c.head + "Connection: close\r\n\r\n" + c.body,
                            {}});
    const std::string file = (scratch.path() / "len.tmp").string();
    const THttpReply r = HttpGet(Url("len"), false, 1024, file, 3000);
    EXPECT_EQ(r.Ok, c.error.empty()) << r.Error;
    EXPECT_EQ(r.Error, c.error);
    EXPECT_EQ(fs::exists(file), c.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, HttpGetLengthTest,
    ::testing::Values(
        LengthCase{"one", "Content-Length: 5\r\n", "abcde", ""},
        LengthCase{"twoThatAgree", "Content-Length: 5\r\nContent-Length: 5\r\n", "abcde", ""},
        LengthCase{"twoThatConflict", "Content-Length: 5\r\nContent-Length: 7\r\n", "abcdefg",
                   "The server's reply announces two lengths (5 and 7 bytes)"},
        LengthCase{"listThatConflicts", "Content-Length: 7, 5\r\n", "abcdefg",
                   "The server's reply announces two lengths (7 and 5 bytes)"},
        LengthCase{"tooLongANumber", "Content-Length: 99999999999999999999999\r\n", "abcde",
                   "The server's reply has a length that cannot be read (Content-Length: "
                   "99999999999999999999999)"},
        LengthCase{"notANumber", "Content-Length: five\r\n", "abcde",
                   "The server's reply has a length that cannot be read (Content-Length: five)"},
        LengthCase{"negative", "Content-Length: -5\r\n", "abcde",
                   "The server announced a negative length (-5 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compressed bodies, as servers send them, arrive unpacked, in memory and in a file alike.
struct PackedCase
{
    const char* name;
    const char* encoding;
    std::string packed;
    std::string plain; // what it unpacks to (kPlain when empty)
};

class HttpGetPackedTest : public HttpGetTest, public ::testing::WithParamInterface<PackedCase>
{
};

const std::string kPlain = "<x d=\"41300.5\"/>" + std::string(200000, ' ') + "end";

TEST_P(HttpGetPackedTest, ACompressedBodyArrivesUnpacked)
{
    const PackedCase& c = GetParam();
    server.SetFault("packed", {TWebFault::Raw, 200, PackedAnswer(c.encoding, c.packed), {}});
    const std::string& plain = c.plain.empty() ? kPlain : c.plain;
    const THttpReply inMemory = HttpGet(Url("packed"), false, 1024 * 1024, {}, 5000);
    ASSERT_TRUE(inMemory.Ok) << inMemory.Error;
    EXPECT_TRUE(inMemory.Body == plain);
    const std::string file = (scratch.path() / "packed.tmp").string();
    const THttpReply inFile = HttpGet(Url("packed"), false, 1024 * 1024, file, 5000);
    ASSERT_TRUE(inFile.Ok) << inFile.Error;
    EXPECT_TRUE(test::readFile(file) == plain);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, HttpGetPackedTest,
    ::testing::Values(PackedCase{"gzip", "gzip", Packed(31, kPlain), {}},
                      PackedCase{"xGzip", "x-gzip", Packed(31, kPlain), {}},
                      PackedCase{"gzipInCapitals", "GZIP", Packed(31, kPlain), {}},
                      PackedCase{"twoGzipMembers",
                                 "gzip",
                                 Packed(31, kPlain.substr(0, 1000)) +
                                     Packed(31, kPlain.substr(1000)),
                                 {}},
                      PackedCase{"deflateWrapped", "deflate", Packed(15, kPlain), {}},
                      PackedCase{"deflateBare", "deflate", Packed(-15, kPlain), {}},
                      // It ends just as a whole number of unpacking rounds is full.
                      PackedCase{"gzipOfWholeRounds", "gzip", Packed(31, "", 128 * 1024),
                                 std::string(128 * 1024, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

// A body that does not unpack is no reply, and leaves no file.
class HttpGetUnpackableTest : public HttpGetTest, public ::testing::WithParamInterface<PackedCase>
{
};

TEST_P(HttpGetUnpackableTest, ABodyThatCannotBeUnpackedSaysSo)
{
    const PackedCase& c = GetParam();
    server.SetFault("packed", {TWebFault::Raw, 200, PackedAnswer(c.encoding, c.packed), {}});
    const std::string file = (scratch.path() / "packed.tmp").string();
    const THttpReply r = HttpGet(Url("packed"), false, 1024 * 1024, file, 5000);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.ProtocolError);
    EXPECT_EQ(r.Error, std::string("Decompression failed: the body sent as \"") + c.encoding +
                           "\" could not be unpacked");
    EXPECT_FALSE(fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpGetUnpackableTest,
    ::testing::Values(PackedCase{"notGzipAtAll", "gzip", "not gzip at all", {}},
                      PackedCase{"cutShort",
                                 "gzip",
                                 Packed(31, kPlain).substr(0, Packed(31, kPlain).size() / 2),
                                 {}},
                      PackedCase{"garbageAfterTheEnd", "gzip", Packed(31, kPlain) + "junk", {}},
                      PackedCase{"anEncodingNotAskedFor", "br", "\x0b\x02\x80hello\x03", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A small body that unpacks to far more than its limit: the GET ends once the unpacked bytes pass
// the limit, and holds no more of them than that meanwhile.
struct BombCase
{
    const char* name;
    int bits;
    const char* encoding;
    std::size_t unpacked;
    std::size_t limit;
    bool toFile;
    std::string error;
};

class HttpGetBombTest : public HttpGetTest, public ::testing::WithParamInterface<BombCase>
{
};

TEST_P(HttpGetBombTest, ACompressedBombEndsAtItsLimitWithBoundedMemory)
{
    const BombCase& c = GetParam();
    server.SetFault(
        "bomb",
        {TWebFault::Raw, 200, PackedAnswer(c.encoding, Packed(c.bits, "<x/>", c.unpacked)), {}});
    const std::string file = c.toFile ? (scratch.path() / "bomb.tmp").string() : std::string();
    if (!ResetPeakResident() || !PeakResidentKB())
        GTEST_SKIP() << "the system tells no peak of resident memory that can be reset";
    const long before = *PeakResidentKB();
    const THttpReply r = HttpGet(Url("bomb"), false, c.limit, file, 10000);
    const long growth = *PeakResidentKB() - before;
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, c.error);
    EXPECT_LT(growth, 48 * 1024) << "KB more held while " << c.unpacked / (1024 * 1024)
                                 << " MB unpacked";
    EXPECT_FALSE(c.toFile && fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, HttpGetBombTest,
    ::testing::Values(BombCase{"indexGzip", 31, "gzip", 300u * 1024 * 1024, 1024 * 1024, false,
                               "The server's reply is larger than the limit of 1 MB"},
                      BombCase{"dataFileGzip", 31, "gzip", 256u * 1024 * 1024, 64u * 1024 * 1024,
                               true, "The server's reply is larger than the limit of 64 MB"},
                      BombCase{"deflate", 15, "deflate", 256u * 1024 * 1024, 1024 * 1024, false,
                               "The server's reply is larger than the limit of 1 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A body that does not fit on the disk names the system's reason.
TEST_F(HttpGetTest, ABodyThatCannotBeWrittenNamesTheReason)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    server.Put("file", std::string(100000, 'b'));
    const fs::path full = scratch.path() / "full.tmp";
    fs::create_symlink("/dev/full", full);
    const THttpReply r = HttpGet(Url("file"), false, 1024 * 1024, full.string());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, "Could not write \"" + full.string() + "\": No space left on device");
    EXPECT_TRUE(fs::exists("/dev/full"));
}

// A disk that fills up in the middle of a chunk: the write takes part of it without a word, and
// the reason of the next one is given (a file size limit stands in for the full disk).
TEST_F(HttpGetTest, ABodyThatFillsTheDiskNamesTheReason)
{
    server.Put("file", std::string(300000, 'b'));
    const std::string file = (scratch.path() / "big.tmp").string();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const THttpReply r = HttpGet(Url("file"), false, 1024 * 1024, file);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, "Could not write \"" + file + "\": File too large");
    EXPECT_FALSE(fs::exists(file));
}

// Redirects of the index request: followed up to five times on the same host and port.
TEST_F(HttpGetTest, RedirectChainsLoopsAndOtherServers)
{
    server.Put("end", "arrived");
    const auto chain = [this](int hops, const std::string& last) {
        for (int i = 1; i <= hops; ++i)
            server.SetFault(
                "r" + std::to_string(i),
                {TWebFault::Redirect, 302, {}, i == hops ? last : "/r" + std::to_string(i + 1)});
    };
    chain(2, "/end");
    const THttpReply two = HttpGet(Url("r1"), true, 1024);
    EXPECT_TRUE(two.Ok) << two.Error;
    EXPECT_EQ(two.Body, "arrived");
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/r1", "/r2", "/end"}));

    server.ClearFaults();
    chain(5, "/end");
    EXPECT_TRUE(HttpGet(Url("r1"), true, 1024).Ok);

    server.ClearFaults();
    chain(6, "/end");
    const THttpReply six = HttpGet(Url("r1"), true, 1024);
    EXPECT_FALSE(six.Ok);
    EXPECT_EQ(six.Error,
              "The server redirected more than 5 times (last to \"" + Url("end") + "\")");

    server.ClearFaults();
    chain(3, "/r2");
    const THttpReply loop = HttpGet(Url("r1"), true, 1024);
    EXPECT_EQ(loop.Error,
              "The server's redirects go round in a loop (back to \"" + Url("r2") + "\")");

    server.ClearFaults();
    const std::string otherPort =
        "http://127.0.0.1:" + std::to_string(test::TTestWebServer::UnusedPort()) + "/end";
    chain(1, otherPort);
    EXPECT_EQ(HttpGet(Url("r1"), true, 1024).Error,
              "The server redirected to \"" + otherPort + "\", which is on another port");
    const std::string otherHost = "http://localhost:" + std::to_string(server.Port()) + "/end";
    chain(1, otherHost);
    server.ClearRequests();
    EXPECT_EQ(HttpGet(Url("r1"), true, 1024).Error,
              "The server redirected to \"" + otherHost + "\", which is on another host");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/r1"});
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
    EXPECT_EQ(manual.Location, "file:///etc/passwd");
    EXPECT_EQ(manual.Body, "Moved");
}

// A redirect that is not followed tells where it points, a relative one from the address asked.
TEST_F(HttpGetTest, ARedirectNotFollowedNamesItsTarget)
{
    server.SetFault("download/2012.fbd", {TWebFault::Redirect, 302, {}, "../moved/2012.fbd"});
    const THttpReply r = HttpGet(Url("download/2012.fbd"), false, 1024);
    EXPECT_TRUE(r.ProtocolError);
    EXPECT_EQ(r.Error, "302 Found");
    EXPECT_EQ(r.Location, Url("moved/2012.fbd"));
    server.SetFault("download/2012.fbd", {TWebFault::Status, 404, "Gone", {}});
    EXPECT_EQ(HttpGet(Url("download/2012.fbd"), false, 1024).Location, "");
}

} // namespace
