/*
 * Holds the access token in memory and obtains a new one through Google's consent page when none
 * is live. signIn starts a loopback listener and opens the browser, the listener receives the
 * code, redeem trades it for a token, and finish answers everyone waiting. Callers that ask during
 * a sign-in join the `waiting_` list instead of starting another. Requests sent through send also
 * watch for a 401, which drops the token.
 */
#include "drive/drive_session.h"

#include "drive/browser_pages.h"
#include "drive/drive_request.h"
#include "drive/loopback.h"
#include "drive/pkce.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrlQuery>

namespace wn {

// A token counts as run out this long before its real end, so that a request does not set off with
// one about to expire.
static constexpr qint64 RENEW_EARLY_MS = 60'000;
// Used when the token reply gives no usable lifetime.
static constexpr qint64 DEFAULT_LIFETIME_S = 3600;

DriveSession::DriveSession(DriveConfig config, QNetworkAccessManager& network, Browser browser, QObject* parent)
    : QObject(parent), config_(std::move(config)), network_(network), browser_(std::move(browser)),
      now_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

bool DriveSession::hasLiveToken() const {
    return !token_.isEmpty() && now_() < expiresAt_;
}

void DriveSession::forgetToken() {
    token_.clear();
    expiresAt_ = 0;
}

// Answers at once when a token is live; otherwise `done` waits for finish.
void DriveSession::getAccessToken(TokenDone done) {
    if (hasLiveToken()) {
        done({token_, {}});
        return;
    }
    waiting_.append(std::move(done));
    // A list that has just grown to one means no sign-in is running. This holds because every end
    // of a sign-in goes through finish, which empties the list; an end that skipped it would leave
    // later callers waiting for good.
    if (waiting_.size() == 1)
        signIn();
    else if (listener_ && !consent_.isEmpty())
        openInBrowser(consent_); // asked again while the first tab may be closed: the same sign-in, shown again
}

void DriveSession::send(const DriveCall& call, std::function<void(const DriveReply&)> done) {
    sendDriveRequest(network_, requestTimeoutMs, call.method, call.request, call.body,
                     [this, done = std::move(done)](const DriveReply& reply) {
                         // Other statuses, errors included, go to the caller untouched.
                         if (reply.status != 401) return done(reply);
                         forgetToken();
                         DriveReply expired = reply;
                         // With `failure` set, ok() is false and describe() gives this sentence
                         // instead of the raw reply, so callers need no 401 case of their own.
                         expired.failure = SIGN_IN_EXPIRED;
                         done(expired);
                     });
}

// The single way out of a sign-in, for success and failure alike.
void DriveSession::finish(const Token& result) {
    // Deferred, as finish can be running inside a signal of this very listener.
    if (listener_) listener_->deleteLater();
    consent_.clear();
    // The list is emptied before anyone is called. A callback may ask for a token again, and after
    // a failure that must start a new sign-in, not add to the list being walked.
    const QList<TokenDone> waiting = std::exchange(waiting_, {});
    for (const TokenDone& done : waiting) done(result);
}

void DriveSession::signIn() {
    if (!config_.isConfigured()) {
        finish({{}, config_.blockedMessage()});
        return;
    }
    // Goes both to the listener and into the consent address, which ties the answer from the
    // browser to this sign-in.
    const QByteArray state = randomToken();
    listener_ = new LoopbackListener(state, QStringLiteral("/"),
                                     closingPage(QStringLiteral("Signed in"), QStringLiteral("Signed in to Google")),
                                     signInTimeoutMs, this);
    if (!listener_->listen()) {
        finish({{}, QStringLiteral("Could not start the sign-in on this computer. Try again.")});
        return;
    }
    // Only the challenge, a hash of the verifier, travels through the browser. The verifier stays
    // in the callback below until redeem sends it to prove that the same program is asking.
    const Pkce pkce = makePkce();
    // Kept for redeem: the OAuth token request must repeat the address used for the consent.
    const QString redirectUri = listener_->redirectUri();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), config_.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), DRIVE_SCOPE);
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(pkce.challenge));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // Has Google offer the choice of account even when the browser is already signed in to one.
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(state));
    QUrl consent = config_.authUrl;
    consent.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);

    connect(listener_, &LoopbackListener::timedOut, this, [this] {
        finish({{}, QStringLiteral("Sign-in timed out. Try again, and complete it in the browser window that opens.")});
    });
    connect(listener_, &LoopbackListener::handedBack, this,
            [this, verifier = pkce.verifier, redirectUri](const QUrlQuery& reply) {
                // An error is looked at before the code. "error=access_denied" ends as a cancelled
                // sign-in, any other error is quoted in the message, and an answer with neither
                // error nor code fails too.
                const QString error = reply.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
                const QString code = reply.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
                if (error == QLatin1String("access_denied"))
                    finish({{}, SIGN_IN_CANCELLED});
                else if (!error.isEmpty())
                    finish({{}, QStringLiteral("Google refused the sign-in (%1).").arg(error)});
                else if (code.isEmpty())
                    finish({{}, QStringLiteral("Google did not return a sign-in code. Try again.")});
                else
                    redeem(code, verifier, redirectUri);
            });
    // Listening before the browser opens, so that even an instant redirect is caught.
    consent_ = consent;
    // `consent_` is set before this call because finish clears it; set afterwards, it would
    // outlive a sign-in that had already failed.
    if (!openInBrowser(consent))
        finish({{}, QStringLiteral("Could not open your web browser for the sign-in.")});
}

void DriveSession::redeem(const QString& code, const QByteArray& verifier, const QString& redirectUri) {
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("client_id"), config_.clientId);
    form.addQueryItem(QStringLiteral("code"), code);
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    QNetworkRequest request(config_.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A literal "+" in a value must not read as a space: encode it.
    const QByteArray body = form.query(QUrl::FullyEncoded).replace('+', "%2B").toLatin1();
    // Waiting callers are still held at this point: each branch below must reach finish.
    send({"POST", request, body}, [this](const DriveReply& reply) {
        if (!reply.ok()) {
            finish({{}, reply.describe(QStringLiteral("Could not complete sign-in"), 160)});
            return;
        }
        const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
        const QString token = o.value(QStringLiteral("access_token")).toString();
        if (token.isEmpty()) {
            finish({{}, QStringLiteral("Google did not return an access token.")});
            return;
        }
        const qint64 lifetime = o.value(QStringLiteral("expires_in")).toInteger(DEFAULT_LIFETIME_S);
        token_ = token;
        // A lifetime of 3600 s gives 3,600,000 - 60,000 ms, so the token is used for 59 minutes.
        // One of 60 s or less is still handed to those waiting, but the next request for a token
        // signs in again.
        expiresAt_ = now_() + lifetime * 1000 - RENEW_EARLY_MS;
        // Stored before finish runs, so a callback that asks again finds the token live.
        finish({token_, {}});
    });
}

} // namespace wn
