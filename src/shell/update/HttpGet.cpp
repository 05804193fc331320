#include "shell/update/HttpGet.h"

#include "kpl/core/kplLib.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zlv {

namespace {

// The first part of an error page is kept for the log; the rest only counts.
constexpr qsizetype MaxErrorBodyBytes = 64 * 1024;
constexpr qint64 ReadAheadBytes = 1024 * 1024;

// Why a GET was ended before its reply was complete.
enum class TEnd
{
    None,
    Silent,      // nothing came for the time-out
    TooSlow,     // the body came slower than the least rate
    TooLarge,    // the body passed its limit
    Stopped,     // StopHttpGets
    Cancelled,   // the user cancelled
    WriteFailed, // the body could not be written to its file
    BadRedirect, // a redirect that is not followed
    BadLength,   // a Content-Length that is not one length
    BadPacking   // a compressed body that does not unpack
};

// The requests under way (nested when an event handled while one waits starts another).
// Made on first use and never destroyed: an end through exit() still saves after the static
// destructors ran.
std::vector<THttpRequest*>& Pending()
{
    static auto& pending = *new std::vector<THttpRequest*>;
    return pending;
}

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

int PortOf(const QUrl& url)
{
    return url.port(url.scheme().toLower() == "https" ? 443 : 80);
}

bool DefaultPort(const QUrl& url)
{
    return url.port() == -1 || url.port() == (url.scheme().toLower() == "https" ? 443 : 80);
}

// "30 seconds", "1 second", "0.3 seconds".
std::string SecondsText(qint64 ms)
{
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1).toStdString() + " seconds";
}

std::string Shown(const QUrl& url)
{
    return url.toDisplayString().left(300).toStdString();
}

std::string ShownHeader(const QByteArray& value)
{
    QByteArray v = value.left(60);
    for (char& c : v)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    return v.toStdString() + (value.size() > 60 ? "..." : "");
}

// The announced length: none, one length (repeated values that agree are one), or an error.
std::optional<quint64> AnnouncedLength(const QNetworkReply& reply, std::string& error)
{
    std::vector<QByteArray> values;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            for (const QByteArray& part : value.split(','))
                values.push_back(part.trimmed());
    if (values.empty())
        return std::nullopt;
    std::optional<quint64> length;
    for (const QByteArray& v : values) {
        const bool digits =
            !v.isEmpty() && v.size() <= 19 &&
            std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            bool number = false;
            const qlonglong n = v.toLongLong(&number);
            if (number && n < 0)
                error = "The server announced a negative length (" + v.toStdString() + " bytes)";
            else
                error = "The server's reply has a length that cannot be read (Content-Length: " +
                        ShownHeader(v) + ")";
            return std::nullopt;
        }
        const quint64 n = v.toULongLong();
        if (length && *length != n) {
            error = "The server's reply announces two lengths (" + std::to_string(*length) +
                    " and " + std::to_string(n) + " bytes)";
            return std::nullopt;
        }
        length = n;
    }
    return length;
}

// Unpacks a gzip or deflate body piece by piece as it comes, so that only what is taken is ever
// held.
class TUnpacker
{
public:
    // `encoding` as the server named it; false for one that cannot be unpacked.
    bool Begin(const QByteArray& encoding)
    {
        if (encoding == "gzip" || encoding == "x-gzip")
            FGzip = true;
        else if (encoding != "deflate")
            return false;
        FActive = true;
        return true;
    }
    ~TUnpacker()
    {
        if (FOpen)
            inflateEnd(&FZ);
    }
    TUnpacker() = default;
    TUnpacker(const TUnpacker&) = delete;
    TUnpacker& operator=(const TUnpacker&) = delete;

    bool Active() const { return FActive; }
    // Nothing came, or the stream came to its end.
    bool Complete() const { return !FSeen || FEnded; }

    // Unpacks `packed`, handing each unpacked piece to `take`, which returns false to stop.
    // False when the bytes are no stream of the encoding.
    bool Feed(const QByteArray& packed, const std::function<bool(const char*, std::size_t)>& take)
    {
        if (packed.isEmpty())
            return true;
        FSeen = true;
        QByteArray in = packed;
        if (!FOpen) {
            // "deflate" is sent with the zlib wrapper or bare: its first two bytes tell.
            FHead += in;
            if (!FGzip && FHead.size() < 2)
                return true;
            in = FHead;
            FHead.clear();
            const auto b0 = static_cast<unsigned char>(in[0]);
            const auto b1 = static_cast<unsigned char>(in.size() > 1 ? in[1] : 0);
            const bool wrapped = (b0 & 0x0F) == 8 && ((b0 << 8) | b1) % 31 == 0;
            const int bits = FGzip ? MAX_WBITS + 32 : wrapped ? MAX_WBITS : -MAX_WBITS;
            if (inflateInit2(&FZ, bits) != Z_OK)
                return false;
            FOpen = true;
        }
        FZ.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        FZ.avail_in = static_cast<uInt>(in.size());
        bool full = false; // the last round filled the buffer: more may be waiting
        while (FZ.avail_in > 0 || (full && !FEnded)) {
            if (FEnded) {
                // A gzip body may hold several members; nothing else follows the end.
                if (!FGzip || inflateReset(&FZ) != Z_OK)
                    return false;
                FEnded = false;
            }
            FZ.next_out = reinterpret_cast<Bytef*>(FOut.data());
            FZ.avail_out = static_cast<uInt>(FOut.size());
            const int rc = inflate(&FZ, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                return false;
            const std::size_t n = FOut.size() - FZ.avail_out;
            full = FZ.avail_out == 0;
            if (rc == Z_STREAM_END)
                FEnded = true;
            if (n > 0 && !take(FOut.data(), n))
                return true;
            if (rc == Z_BUF_ERROR && !full)
                break; // no progress: all input taken
        }
        return true;
    }

private:
    z_stream FZ{};
    bool FActive = false;
    bool FGzip = false;
    bool FOpen = false;
    bool FSeen = false;
    bool FEnded = false;
    QByteArray FHead;
    std::array<char, 64 * 1024> FOut{};
};

} // namespace

struct THttpRequest::TImpl
{
    THttpRequest* Self = nullptr;
    std::string UrlText;
    QUrl Url;
    bool Follow = false;
    std::size_t MaxBytes = 0;
    std::string ToFile;
    THttpLimits Limits;

    QNetworkAccessManager Manager;
    QPointer<QNetworkReply> Hop; // the request of the address now asked
    std::vector<QUrl> Visited;
    bool Started = false;
    bool Finished = false;
    TEnd End = TEnd::None;
    std::string EndText; // BadRedirect, BadLength
    QFile File;
    std::string WriteError;
    QByteArray Body;
    qint64 Wire = 0;     // bytes as the server sent them
    qint64 Received = 0; // bytes of the body, unpacked
    QByteArray Encoding;
    TUnpacker Unpacker;
    bool Heard = false; // anything came from the server
    std::optional<quint64> Length;
    QTimer Silence;
    QTimer Pace;
    QElapsedTimer Clock;
    THttpReply Result;

    int Status() const
    {
        return Hop ? Hop->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }

    void Alive(bool something)
    {
        Heard = Heard || something;
        Silence.start();
    }

    void EndWith(TEnd why, std::string text = {})
    {
        if (End != TEnd::None || Finished)
            return;
        End = why;
        EndText = std::move(text);
        if (Hop && Hop->isRunning())
            Hop->abort(); // its finished() ends the request
        else if (Started && !Hop)
            Finish();
    }

    void Send(const QUrl& url)
    {
        Visited.push_back(url.adjusted(QUrl::NormalizePathSegments));
        QNetworkRequest request(url);
        // Every redirect is looked at here, and followed with a request of its own.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // Asked for here, a compressed body is left to Consume, which unpacks it as it comes
        // and holds the limit on the unpacked bytes (Qt would unpack all that came at once).
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
        QNetworkReply* reply = Manager.get(request);
        // Qt reads no further ahead than this: the limit holds for memory as well.
        reply->setReadBufferSize(ReadAheadBytes);
        Hop = reply;
        QObject::connect(reply, &QNetworkReply::metaDataChanged, Self,
                         [this, reply] { Head(reply); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, Self,
                         [this](qint64 bytes, qint64) { Alive(bytes > 0); });
        QObject::connect(reply, &QNetworkReply::readyRead, Self, [this, reply] {
            if (reply != Hop)
                return;
            Alive(true);
            Consume();
        });
        QObject::connect(reply, &QNetworkReply::finished, Self, [this, reply] {
            if (reply == Hop)
                Finish();
        });
    }

    // Whether a redirect to `target` is followed; otherwise the reason.
    std::string RefusedRedirect(const QUrl& target) const
    {
        const std::string to = "The server redirected to \"" + Shown(target) + "\", which ";
        if (!IsWebAddress(target))
            return to + "is not a web address";
        if (Url.scheme().toLower() == "https" && target.scheme().toLower() != "https")
            return to + "would leave https";
        if (target.host().compare(Url.host(), Qt::CaseInsensitive) != 0)
            return to + "is on another host";
        if (PortOf(target) != PortOf(Url) && !(DefaultPort(target) && DefaultPort(Url)))
            return to + "is on another port";
        const QUrl normal = target.adjusted(QUrl::NormalizePathSegments);
        if (std::find(Visited.begin(), Visited.end(), normal) != Visited.end())
            return "The server's redirects go round in a loop (back to \"" + Shown(target) + "\")";
        if (static_cast<int>(Visited.size()) > HttpMaxRedirects)
            return "The server redirected more than " + std::to_string(HttpMaxRedirects) +
                   " times (last to \"" + Shown(target) + "\")";
        return {};
    }

    void Head(QNetworkReply* reply)
    {
        if (reply != Hop || End != TEnd::None)
            return;
        Alive(true);
        const int code = Status();
        const QByteArray raw = reply->rawHeader("Location").trimmed();
        const QUrl location = QUrl::fromEncoded(raw);
        if (Follow && code >= 300 && code < 400 && !raw.isEmpty() && location.isValid()) {
            const QUrl target = reply->url().resolved(location);
            const std::string refused = RefusedRedirect(target);
            if (!refused.empty()) {
                EndWith(TEnd::BadRedirect, refused);
                return;
            }
            // The redirect's own body is not wanted.
            QObject::disconnect(reply, nullptr, Self, nullptr);
            reply->abort();
            reply->deleteLater();
            Send(target);
            return;
        }
        std::string error;
        Length = AnnouncedLength(*reply, error);
        if (!error.empty()) {
            EndWith(TEnd::BadLength, error);
            return;
        }
        if ((code < 300 || code >= 400) && Length && *Length > static_cast<quint64>(MaxBytes)) {
            EndWith(TEnd::TooLarge);
            return;
        }
        Encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (!Encoding.isEmpty() && Encoding != "identity" && !Unpacker.Active() &&
            !Unpacker.Begin(Encoding) && code >= 200 && code < 300)
            EndWith(TEnd::BadPacking);
    }

    void Consume()
    {
        if (End != TEnd::None || !Hop)
            return;
        const QByteArray chunk = Hop->readAll();
        Wire += chunk.size();
        if (!Unpacker.Active()) {
            Take(chunk.constData(), static_cast<std::size_t>(chunk.size()));
            return;
        }
        const bool packed = Unpacker.Feed(
            chunk, [this](const char* data, std::size_t size) { return Take(data, size); });
        if (!packed && Status() >= 200 && Status() < 300)
            EndWith(TEnd::BadPacking);
    }

    // One piece of the body; false once the GET has ended.
    bool Take(const char* data, std::size_t size)
    {
        if (End != TEnd::None)
            return false;
        Received += static_cast<qint64>(size);
        if (static_cast<quint64>(Received) > static_cast<quint64>(MaxBytes)) {
            EndWith(TEnd::TooLarge);
            return false;
        }
        const int code = Status();
        const auto n = static_cast<qsizetype>(size);
        if (!ToFile.empty() && code >= 200 && code < 300) {
            if (!OpenFile())
                return false;
            // A write that fills the disk takes part of the piece and says nothing; the next
            // one fails with the system's reason.
            for (qint64 done = 0; done < n;) {
                const qint64 written = File.write(data + done, n - done);
                if (written <= 0) {
                    WriteError = File.errorString().toStdString();
                    EndWith(TEnd::WriteFailed);
                    return false;
                }
                done += written;
            }
        } else if (code >= 200 && code < 300) {
            Body.append(data, n);
        } else if (Body.size() < MaxErrorBodyBytes) {
            Body.append(data, std::min(n, MaxErrorBodyBytes - Body.size()));
        }
        return true;
    }

    bool OpenFile()
    {
        if (File.isOpen())
            return true;
        // Unbuffered: a write that does not fit fails with the system's reason at once.
        if (File.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return true;
        WriteError = File.errorString().toStdString();
        EndWith(TEnd::WriteFailed);
        return false;
    }

    void CheckPace()
    {
        const qint64 elapsed = Clock.elapsed();
        if (!Heard || elapsed < Limits.GraceMs)
            return;
        if (static_cast<double>(Wire) * 1000.0 <
            static_cast<double>(Limits.MinBytesPerSecond) * static_cast<double>(elapsed))
            EndWith(TEnd::TooSlow, "The server sends too slowly: " + std::to_string(Wire) +
                                       (Wire == 1 ? " byte in " : " bytes in ") +
                                       SecondsText(elapsed / 100 * 100) + ", less than " +
                                       ByteLimitText(Limits.MinBytesPerSecond) + " a second");
    }

    std::string PackingError() const
    {
        return "Decompression failed: the body sent as \"" + ShownHeader(Encoding) +
               "\" could not be unpacked";
    }

    void Finish();
    THttpReply Outcome();
};

void THttpRequest::TImpl::Finish()
{
    if (Finished)
        return;
    Silence.stop();
    Pace.stop();
    if (Hop && Hop->bytesAvailable() > 0)
        Consume(); // what came with the end
    Result = Outcome();
    Finished = true;
    if (Hop)
        QObject::disconnect(Hop, nullptr, Self, nullptr);
    auto& pending = Pending();
    pending.erase(std::remove(pending.begin(), pending.end(), Self), pending.end());
    // Never from within a network signal: the receiver may delete the request.
    QMetaObject::invokeMethod(Self, &THttpRequest::Finished, Qt::QueuedConnection);
}

THttpReply THttpRequest::TImpl::Outcome()
{
    THttpReply result;
    const QNetworkReply* reply = Hop;
    result.Status = Status();
    const QString reason =
        reply ? reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed()
              : QString();
    result.StatusText = std::to_string(result.Status);
    if (!reason.isEmpty())
        result.StatusText += " " + reason.toStdString();
    result.Body.assign(Body.constData(), static_cast<std::size_t>(Body.size()));
    const QNetworkReply::NetworkError error = reply ? reply->error() : QNetworkReply::NoError;
    const std::string fileShown = "\"" + ToFile + "\"";
    const QUrl location = reply ? reply->header(QNetworkRequest::LocationHeader).toUrl() : QUrl();

    switch (End) {
    case TEnd::TooLarge:
        result.Error = "The server's reply is larger than the limit of " + ByteLimitText(MaxBytes);
        if (Length && *Length > static_cast<quint64>(MaxBytes))
            result.Error += " (it announced " + std::to_string(*Length) + " bytes)";
        break;
    case TEnd::Silent:
        result.Error =
            Heard ? "The server stopped sending for " + SecondsText(Limits.SilenceMs)
                  : "The server sent no complete reply within " + SecondsText(Limits.SilenceMs);
        break;
    case TEnd::Stopped:
        result.Stopped = true;
        result.Error = "The request was stopped: the program is ending";
        break;
    case TEnd::Cancelled:
        result.Cancelled = true;
        result.Error = "The request was cancelled";
        break;
    case TEnd::WriteFailed:
        result.Error = "Could not write " + fileShown + ": " + WriteError;
        break;
    case TEnd::BadPacking:
        result.Error = PackingError();
        break;
    case TEnd::TooSlow:
    case TEnd::BadRedirect:
    case TEnd::BadLength:
        result.Error = EndText;
        break;
    case TEnd::None:
        if (result.Status >= 300) {
            result.ProtocolError = true;
            result.Error = result.StatusText;
            // Qt's parsed header takes no relative address.
            const QByteArray raw = reply->rawHeader("Location").trimmed();
            if (result.Status < 400 && !raw.isEmpty() && QUrl::fromEncoded(raw).isValid())
                result.Location = Shown(reply->url().resolved(QUrl::fromEncoded(raw)));
            if (result.Status < 400 && location.isValid() && !location.isRelative() &&
                !IsWebAddress(location))
                result.Error +=
                    ": a redirect to \"" + Shown(location) + "\", which is not a web address";
        } else if (error != QNetworkReply::NoError) {
            result.Error = reply->errorString().toStdString();
        } else if (result.Status < 200) {
            result.Error = "The server's reply could not be understood";
        } else if (Length && *Length != static_cast<quint64>(Wire)) {
            result.Error = "The server's reply was cut short (" + std::to_string(Wire) + " of " +
                           std::to_string(*Length) + " bytes)";
        } else if (!Unpacker.Complete()) {
            result.Error = PackingError();
        } else {
            result.Ok = true;
        }
        break;
    }
    if (!ToFile.empty()) {
        if (result.Ok && !File.isOpen() &&
            !File.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            result.Error = "Could not write " + fileShown + ": " + File.errorString().toStdString();
        if (File.isOpen() && !File.flush())
            result.Error = "Could not write " + fileShown + ": " + File.errorString().toStdString();
        File.close();
        if (!result.Error.empty() && result.Ok)
            result.Ok = false;
        if (!result.Ok)
            QFile::remove(File.fileName());
    }
    if (!result.Ok)
        result.Error = result.Error.empty() ? "Unknown failure" : result.Error;
    return result;
}

THttpRequest::THttpRequest(const std::string& url, bool followRedirects, std::size_t maxBytes,
                           const std::string& toFile, const THttpLimits& limits, QObject* parent)
    : QObject(parent), F(std::make_unique<TImpl>())
{
    F->Self = this;
    F->UrlText = url;
    F->Url = QUrl(QString::fromStdString(url), QUrl::StrictMode);
    F->Follow = followRedirects;
    F->MaxBytes = maxBytes;
    F->ToFile = toFile;
    F->Limits = limits;
    F->File.setFileName(QString::fromStdString(toFile));
    // The time-out counts from the last sign of life; the pace from the start.
    F->Silence.setSingleShot(true);
    F->Silence.setInterval(limits.SilenceMs);
    connect(&F->Silence, &QTimer::timeout, this, [this] { F->EndWith(TEnd::Silent); });
    F->Pace.setInterval(std::clamp(limits.GraceMs / 10, 20, 1000));
    connect(&F->Pace, &QTimer::timeout, this, [this] { F->CheckPace(); });
}

THttpRequest::~THttpRequest()
{
    auto& pending = Pending();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    if (F->Hop) {
        QObject::disconnect(F->Hop, nullptr, this, nullptr);
        if (F->Hop->isRunning())
            F->Hop->abort();
    }
}

void THttpRequest::Start()
{
    if (F->Started)
        return;
    F->Started = true;
    if (F->End != TEnd::None) { // cancelled or stopped before it was sent
        F->Finish();
        return;
    }
    if (!IsWebAddress(F->Url)) {
        F->Result.Error = "Not a web address: " + F->UrlText;
        F->Finished = true;
        QMetaObject::invokeMethod(this, &THttpRequest::Finished, Qt::QueuedConnection);
        return;
    }
    Pending().push_back(this);
    F->Clock.start();
    F->Silence.start();
    F->Pace.start();
    F->Send(F->Url);
}

void THttpRequest::Cancel()
{
    F->EndWith(TEnd::Cancelled);
}

void THttpRequest::Stop()
{
    F->EndWith(TEnd::Stopped);
}

bool THttpRequest::IsFinished() const
{
    return F->Finished;
}

const THttpReply& THttpRequest::Reply() const
{
    return F->Result;
}

void StopHttpGets()
{
    const std::vector<THttpRequest*> pending = Pending();
    for (THttpRequest* request : pending)
        if (std::find(Pending().begin(), Pending().end(), request) != Pending().end())
            request->Stop();
}

bool HttpGetPending()
{
    return !Pending().empty();
}

THttpReply HttpGet(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile, const THttpLimits& limits, bool userInput,
                   THttpRequest** pending)
{
    THttpRequest request(url, followRedirects, maxBytes, toFile, limits);
    QEventLoop loop;
    QObject::connect(&request, &THttpRequest::Finished, &loop, &QEventLoop::quit);
    request.Start();
    if (pending)
        *pending = &request;
    loop.exec(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (pending)
        *pending = nullptr;
    return request.Reply();
}

THttpReply HttpGet(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile, int timeoutMs)
{
    THttpLimits limits;
    limits.SilenceMs = timeoutMs;
    return HttpGet(url, followRedirects, maxBytes, toFile, limits);
}

THttpReply TQtHttpClient::Get(const std::string& url, bool followRedirects, std::size_t maxBytes,
                              const std::string& toFile)
{
    if (FCancelled) {
        THttpReply reply;
        reply.Cancelled = true;
        reply.Error = "The request was cancelled";
        return reply;
    }
    return HttpGet(url, followRedirects, maxBytes, toFile, FLimits, FUserInput, &FPending);
}

void TQtHttpClient::Cancel()
{
    FCancelled = true;
    if (FPending)
        FPending->Cancel();
}

} // namespace zlv
