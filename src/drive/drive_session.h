#pragma once
// Signing in to Google and holding the access token, in memory only, for every Drive caller. The desktop
// sign-in opens Google's consent page in the user's browser and takes the code back through a loopback
// listener (PKCE, a checked `state`), then redeems it. No refresh token is asked for: a sign-in lasts until
// the token runs out (renewed a minute early) or the program ends.
#include "drive/drive_config.h"
#include "drive/drive_api.h"
#include "drive/drive_request.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QNetworkAccessManager;

namespace wn {

class LoopbackListener;

inline constexpr int SIGN_IN_TIMEOUT_MS = 5 * 60 * 1000;

class DriveSession : public QObject {
    Q_OBJECT
  public:
    // A token, or the sentence saying why there is none.
    struct Token {
        QString token;
        QString error;
    };
    using TokenDone = std::function<void(const Token&)>;
    // Opens an address in the user's browser; false when it could not.
    using Browser = std::function<bool(const QUrl&)>;

    DriveSession(DriveConfig config, QNetworkAccessManager& network, Browser browser, QObject* parent = nullptr);

    const DriveConfig& config() const { return config_; }
    bool hasLiveToken() const;
    // Google refused the token: the next Drive action signs in again.
    void forgetToken();
    // A usable token, signing in only when there is none. Callers that ask while a sign-in runs wait for it,
    // and the consent page opens again for them (the first one may have been closed).
    void getAccessToken(TokenDone done);
    // The clock, in milliseconds since 1970 (tests move it on).
    void setClock(std::function<qint64()> now) { now_ = std::move(now); }
    int signInTimeoutMs = SIGN_IN_TIMEOUT_MS;
    int requestTimeoutMs = DRIVE_REQUEST_TIMEOUT_MS;
    // Sends one request with the session's time limit.
    void send(const DriveCall& call, std::function<void(const DriveReply&)> done);
    // Opens an address in the user's browser, as the sign-in does; false when it could not.
    bool openInBrowser(const QUrl& url) const { return browser_ && browser_(url); }

  private:
    void signIn();
    void redeem(const QString& code, const QByteArray& verifier, const QString& redirectUri);
    void finish(const Token& result);

    DriveConfig config_;
    QNetworkAccessManager& network_;
    Browser browser_;
    std::function<qint64()> now_;
    QString token_;
    qint64 expiresAt_ = 0;
    QList<TokenDone> waiting_;
    QPointer<LoopbackListener> listener_;
    QUrl consent_; // the consent page of the sign-in under way
};

} // namespace wn
