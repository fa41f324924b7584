/*
 * Builds Drive addresses and authorised requests, sends them, and boils each outcome down to a
 * DriveReply. An HTTP error keeps its status and body, while a broken or timed-out connection sets
 * `failure`, which then takes precedence in ok() and describe().
 */
#include "drive/drive_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace wn {

QString DriveReply::describe(const QString& prefix, int excerpt) const {
    if (!failure.isEmpty()) return failure;
    // The reply's text goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("%1 (%2). %3").arg(prefix).arg(status).arg(QString::fromUtf8(body).left(excerpt));
}

QUrl driveApiUrl(const QUrl& base, const QString& path, const QList<std::pair<QString, QString>>& query) {
    QUrl url = base;
    // One slash at the end of the base is dropped: "/x/" and "/drive" give "/x/drive".
    url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) + path);
    QUrlQuery q;
    // Encoding each value first keeps "&" or "+" in a name from being read as query syntax: "a&b"
    // is sent as "a%26b".
    for (const auto& [key, value] : query)
        q.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QNetworkRequest authorised(const QUrl& url, const QString& token) {
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

void sendDriveRequest(QNetworkAccessManager& network, int timeoutMs, const QByteArray& method,
                      QNetworkRequest request, const QByteArray& body, std::function<void(const DriveReply&)> done) {
    request.setTransferTimeout(timeoutMs);
    // The token goes to the address asked and nowhere a redirect points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Null and empty differ here: an empty body that is not null is still passed on as a body.
    QNetworkReply* reply = body.isNull() ? network.sendCustomRequest(request, method)
                                         : network.sendCustomRequest(request, method, body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        DriveReply r;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An aborted reply is already closed, and reading from it would only give a warning.
        if (reply->isOpen()) r.body = reply->readAll();
        // A connection that broke or stalled after the status line leaves a reply cut short: a failure too.
        const bool broken = reply->error() > QNetworkReply::NoError && reply->error() < QNetworkReply::ProxyConnectionRefusedError;
        // Qt numbers connection errors below the proxy errors and HTTP errors above them. A 404 is
        // therefore not "broken" and keeps its status and text, while a connection lost after a
        // 200 is a failure.
        if (r.status == 0 || broken) {
            // Qt reports its transfer timeout as a cancelled operation, hence both codes.
            const bool late = reply->error() == QNetworkReply::OperationCanceledError ||
                              reply->error() == QNetworkReply::TimeoutError;
            r.failure = late ? QStringLiteral("Google did not answer in time. Try again.")
                             : QStringLiteral("Could not reach Google — check your connection.");
        }
        done(r);
    });
}

} // namespace wn
