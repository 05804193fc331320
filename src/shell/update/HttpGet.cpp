#include "shell/update/HttpGet.h"

#include "kpl/core/kplLib.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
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
    TooLarge,    // the body passed its limit
    Stopped,     // StopHttpGets
    WriteFailed, // the body could not be written to its file
    BadRedirect  // a redirect that is not followed
};

struct TPendingGet
{
    QNetworkReply* Reply = nullptr;
    TEnd End = TEnd::None;
};

// The GETs under way (nested when an event handled while one waits starts another).
std::vector<TPendingGet*> GPending;

class TPendingGuard
{
public:
    explicit TPendingGuard(TPendingGet& get) : FGet(get) { GPending.push_back(&FGet); }
    ~TPendingGuard() { GPending.erase(std::find(GPending.begin(), GPending.end(), &FGet)); }
    TPendingGuard(const TPendingGuard&) = delete;
    TPendingGuard& operator=(const TPendingGuard&) = delete;

private:
    TPendingGet& FGet;
};

void EndGet(TPendingGet& get, TEnd why)
{
    if (get.End != TEnd::None)
        return;
    get.End = why;
    if (get.Reply && get.Reply->isRunning())
        get.Reply->abort();
}

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

// "30 seconds", "1 second", "0.3 seconds".
std::string SecondsText(int ms)
{
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
    return QString::number(ms / 1000.0, 'f', 1).toStdString() + " seconds";
}

std::string Shown(const QUrl& url)
{
    return url.toDisplayString().left(300).toStdString();
}

} // namespace

void StopHttpGets()
{
    const std::vector<TPendingGet*> pending = GPending;
    for (TPendingGet* get : pending)
        EndGet(*get, TEnd::Stopped);
}

bool HttpGetPending()
{
    return !GPending.empty();
}

THttpReply HttpGet(const std::string& url, bool followRedirects, std::size_t maxBytes,
                   const std::string& toFile, int timeoutMs)
{
    THttpReply result;
    const QUrl qurl(QString::fromStdString(url), QUrl::StrictMode);
    if (!IsWebAddress(qurl)) {
        result.Error = "Not a web address: " + url;
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(qurl);
    // Each redirect is looked at before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    // Qt reads no further ahead than this: the limit holds for memory as well.
    reply->setReadBufferSize(ReadAheadBytes);
    TPendingGet get;
    get.Reply = reply;
    const TPendingGuard pending(get);

    QFile file(QString::fromStdString(toFile));
    QByteArray body;
    qint64 received = 0;
    bool heard = false; // anything came from the server
    QUrl refusedRedirect;
    const auto status = [reply] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };

    // The time-out counts from the last sign of life, not from the start.
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(timeoutMs);
    QObject::connect(&silence, &QTimer::timeout, [&get] { EndGet(get, TEnd::Silent); });
    const auto alive = [&silence, &heard](bool something = true) {
        heard = heard || something;
        silence.start();
    };

    QObject::connect(reply, &QNetworkReply::redirected, [&](const QUrl& target) {
        const bool lessSafe =
            qurl.scheme().toLower() == "https" && target.scheme().toLower() != "https";
        if (!IsWebAddress(target) || lessSafe) {
            refusedRedirect = target;
            EndGet(get, TEnd::BadRedirect);
            return;
        }
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
        alive();
        const int code = status();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((code < 300 || code >= 400) && length.isValid() &&
            length.toULongLong() > static_cast<qulonglong>(maxBytes))
            EndGet(get, TEnd::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress,
                     [&](qint64 bytes, qint64) { alive(bytes > 0); });
    const auto consume = [&] {
        if (get.End != TEnd::None)
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (static_cast<quint64>(received) > static_cast<quint64>(maxBytes)) {
            EndGet(get, TEnd::TooLarge);
            return;
        }
        const int code = status();
        if (!toFile.empty() && code >= 200 && code < 300) {
            if (!file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                EndGet(get, TEnd::WriteFailed);
                return;
            }
            if (file.write(chunk) != chunk.size())
                EndGet(get, TEnd::WriteFailed);
        } else if (code >= 200 && code < 300) {
            body += chunk;
        } else if (body.size() < MaxErrorBodyBytes) {
            body += chunk.left(MaxErrorBodyBytes - body.size());
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        alive();
        consume();
    });

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start();
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    silence.stop();
    if (reply->bytesAvailable() > 0)
        consume(); // what came with the end
    get.Reply = nullptr;

    result.Status = status();
    const QString reason =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    result.StatusText = std::to_string(result.Status);
    if (!reason.isEmpty())
        result.StatusText += " " + reason.toStdString();
    result.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A compressed body is counted after it was unpacked; its length is not comparable.
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool lengthComparable = encoding.isEmpty() || encoding == "identity";
    const std::string seconds = SecondsText(timeoutMs);
    const std::string fileShown = "\"" + toFile + "\"";

    // A redirect that the network layer would not follow (to another kind of address).
    const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
    if (get.End == TEnd::None && followRedirects && error != QNetworkReply::NoError &&
        result.Status >= 300 && result.Status < 400 && location.isValid()) {
        refusedRedirect = reply->url().resolved(location);
        get.End = TEnd::BadRedirect;
    }

    switch (get.End) {
    case TEnd::TooLarge:
        result.Error = "The server's reply is larger than the limit of " + ByteLimitText(maxBytes);
        if (length.isValid() && length.toULongLong() > static_cast<qulonglong>(maxBytes))
            result.Error += " (it announced " + std::to_string(length.toULongLong()) + " bytes)";
        break;
    case TEnd::Silent:
        result.Error = heard ? "The server stopped sending for " + seconds
                             : "The server sent no complete reply within " + seconds;
        break;
    case TEnd::Stopped:
        result.Stopped = true;
        result.Error = "The request was stopped: the program is ending";
        break;
    case TEnd::WriteFailed:
        result.Error = "Could not write " + fileShown + ": " + file.errorString().toStdString();
        break;
    case TEnd::BadRedirect:
        result.Error =
            "The server redirected to \"" + Shown(refusedRedirect) + "\", which " +
            (IsWebAddress(refusedRedirect) ? "would leave https" : "is not a web address");
        break;
    case TEnd::None:
        if (result.Status >= 300) {
            result.ProtocolError = true;
            result.Error = result.StatusText;
            if (result.Status < 400 && location.isValid() && !location.isRelative() &&
                !IsWebAddress(location))
                result.Error +=
                    ": a redirect to \"" + Shown(location) + "\", which is not a web address";
        } else if (error != QNetworkReply::NoError) {
            result.Error = reply->errorString().toStdString();
            // Qt's message of a body it could not unpack ends in an empty reason.
            if (!result.Error.empty() && kpl::TrimRight(result.Error).back() == ':')
                result.Error =
                    kpl::TrimRight(result.Error) +
                    (encoding.isEmpty() ? std::string(" no reason given")
                                        : " the body sent as \"" + encoding.toStdString() +
                                              "\" could not be unpacked");
        } else if (result.Status < 200) {
            result.Error = "The server's reply could not be understood";
        } else if (lengthComparable && length.isValid() && length.toLongLong() != received) {
            result.Error = "The server's reply was cut short (" + std::to_string(received) +
                           " of " + std::to_string(length.toLongLong()) + " bytes)";
        } else {
            result.Ok = true;
        }
        break;
    }
    if (!toFile.empty()) {
        if (result.Ok && !file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            result.Error = "Could not write " + fileShown + ": " + file.errorString().toStdString();
        if (file.isOpen() && !file.flush())
            result.Error = "Could not write " + fileShown + ": " + file.errorString().toStdString();
        file.close();
        if (!result.Error.empty() && result.Ok)
            result.Ok = false;
        if (!result.Ok)
            QFile::remove(file.fileName());
    }
    if (!result.Ok)
        result.Error = result.Error.empty() ? "Unknown failure" : result.Error;
    return result;
}

} // namespace zlv
