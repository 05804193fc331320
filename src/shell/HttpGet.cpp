/*
 * Performs a blocking HTTP or HTTPS GET and turns the outcome into a THttpReply. The address is
 * checked first. A QNetworkAccessManager local to the call then sends the request, and a local
 * event loop that ignores user input runs until the reply finishes or a backstop timer aborts it.
 * Status, reason phrase, body and error are then read from the reply and sorted in a fixed order,
 * so Ok is set only when no failure case matches.
 */
#include "shell/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace zlv {

THttpReply HttpGet(const std::string& url, bool followRedirects, int timeoutMs)
{
    THttpReply result;
    // StrictMode makes malformed addresses fail isValid, so they get "Not a web address" without
    // any request being sent.
    const QUrl qurl(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = qurl.scheme().toLower();
    if (!qurl.isValid() || (scheme != "http" && scheme != "https") || qurl.host().isEmpty()) {
        result.Error = "Not a web address: " + url;
        return result;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(qurl);
    // The safer policy follows redirects except from https to http; the manual policy hands the
    // 3xx reply back, and the status check below turns it into a protocol error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer guard; // in case the transfer time-out never fires (no data flowing at all)
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
    // The guard fires one second after the transfer time-out, e.g. at 31000 ms for 30000. Abort
    // ends the reply, which emits finished and so quits the loop.
    guard.start(timeoutMs + 1000);
    // A reply that had already finished would never emit finished again, and exec would then wait
    // with nothing to quit it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    guard.stop();

    // The status is 0 when no HTTP reply arrived, e.g. after an abort, so StatusText then reads
    // "0".
    result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason =
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
    result.StatusText = std::to_string(result.Status);
    if (!reason.isEmpty())
        result.StatusText += " " + reason.toStdString();
    const QByteArray body = reply->readAll();
    result.Body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);

    // The order matters: a status of 300 or more wins over the network error Qt also reports for
    // it, so a 404 gives ProtocolError with its status text. A cancelled transfer gets the seconds
    // message, and integer division makes 2500 ms read "2 seconds".
    if (result.Status >= 300) {
        result.ProtocolError = true;
        result.Error = result.StatusText;
    } else if (error == QNetworkReply::OperationCanceledError) {
        result.Error =
            "The server did not answer within " + std::to_string(timeoutMs / 1000) + " seconds";
    } else if (error != QNetworkReply::NoError) {
        result.Error = errorText.toStdString();
    } else if (result.Status < 200) {
        result.Error = "The server's reply could not be understood";
    } else if (length.isValid() && length.toLongLong() != body.size()) {
        result.Error = "The server's reply was cut short (" + std::to_string(body.size()) + " of " +
                       std::to_string(length.toLongLong()) + " bytes)";
    } else {
        result.Ok = true;
    }
    // A failure always ends up with non-empty error text.
    if (!result.Ok)
        result.Error = result.Error.empty() ? "Unknown failure" : result.Error;
    return result;
}

} // namespace zlv
