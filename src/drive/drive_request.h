#pragma once
// One request to Google: a time limit on every request, and what came back, read on the calling thread.
#include <QByteArray>
#include <QNetworkRequest>
#include <functional>

class QNetworkAccessManager;

namespace wn {

inline constexpr int DRIVE_REQUEST_TIMEOUT_MS = 30000;
// The user said no at Google's consent page: callers end quietly on it.
inline const QString SIGN_IN_CANCELLED = QStringLiteral("Sign-in was cancelled.");
// Google no longer takes the token: the next attempt signs in again.
inline const QString SIGN_IN_EXPIRED = QStringLiteral("Your Google sign-in has run out. Try again to sign in.");

struct DriveReply {
    int status = 0;      // the HTTP status; 0 when nothing came back
    QByteArray body;
    QString failure;     // why nothing came back (no connection, no answer in time); empty otherwise

    bool ok() const { return failure.isEmpty() && status >= 200 && status < 300; }
    // "{prefix} ({status}). {the first `excerpt` characters of the reply}", or the failure when nothing came back.
    QString describe(const QString& prefix, int excerpt) const;
};

// Sends `body` (when not null) with `method`, giving up when nothing moves for `timeoutMs`; `done` is called
// once.
void sendDriveRequest(QNetworkAccessManager& network, int timeoutMs, const QByteArray& method,
                      QNetworkRequest request, const QByteArray& body, std::function<void(const DriveReply&)> done);
// A path and query under Drive's address, each query value percent-encoded.
QUrl driveApiUrl(const QUrl& base, const QString& path, const QList<std::pair<QString, QString>>& query = {});
// A request to `url` that carries the access token.
QNetworkRequest authorised(const QUrl& url, const QString& token);

} // namespace wn
