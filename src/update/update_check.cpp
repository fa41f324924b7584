/*
 * Runs the update from check to install as a chain of callbacks on the object's own thread, with
 * the slow work done on worker threads. start() offers what is already staged and requests the
 * description, whose handler may go on to fetchPackage(), whose worker verifies and stages the
 * package. Failures along that chain meet in fail(), which emits ended(). install() is separate:
 * it reports through installed() and must not overlap with staging, which is what staging_ guards.
 */
#include "update/update_check.h"

#include "update/minisign.h"
#include "update/release.h"
#include "update/staging.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

UpdateCheck::UpdateCheck(UpdateConfig config, QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), config_(std::move(config)), network_(network) {}

UpdateCheck::~UpdateCheck() {
    if (reply_) reply_->abort();
    // Returns at once when no install was ever started.
    installing_.waitForFinished();
}

void UpdateCheck::offer(const QString& version, const QString& notes) {
    // Stored before the signal, so a slot that reads readyVersion() or readyNotes() sees the new
    // values.
    ready_ = version;
    readyNotes_ = notes;
    emit ready(version);
}

void UpdateCheck::fail(const QString& why) {
    qWarning("[Wispel Notes] update check: %s", qPrintable(why));
    emit ended();
}

QNetworkReply* UpdateCheck::get(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(config_.timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Wispel Notes/%1").arg(config_.runningVersion));
    // One pointer is enough for the destructor's abort, because the package is requested only
    // after the description's reply has finished.
    reply_ = network_.get(request);
    return reply_;
}

// The body of a finished reply, or why there is none.
static std::optional<QByteArray> bodyOf(QNetworkReply* reply, QString* why) {
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        *why = QStringLiteral("%1 answered %2 (%3)").arg(reply->url().toString(QUrl::RemoveQuery)).arg(status).arg(reply->errorString());
        return std::nullopt;
    }
    return reply->readAll();
}

void UpdateCheck::start() {
    if (!config_.isConfigured()) return fail(QStringLiteral("this build has no update address or key"));
    // Installed where this user cannot write (for everyone, by the system): updates come the way it came.
    if (!QFileInfo(config_.appDir).isWritable())
        return fail(QStringLiteral("%1 cannot be written, so this copy does not update itself").arg(config_.appDir));
    const std::optional<QString> waiting = stagedVersion(config_.appDir, config_.runningVersion);
    // Offered before anything is requested, so a waiting version is announced even when the
    // network fails.
    if (waiting) offer(*waiting, stagedNotes(config_.appDir));
    QNetworkReply* reply = get(config_.endpoint);
    connect(reply, &QNetworkReply::finished, this, [this, reply, waiting] {
        QString why;
        const std::optional<QByteArray> body = bodyOf(reply, &why);
        if (!body) return fail(why);
        const std::optional<Release> release = readRelease(*body, config_.platform);
        if (!release) return fail(QStringLiteral("the release description names no package for %1").arg(config_.platform));
        // With 1.2.0 running and 1.3.0 waiting, a published 1.3.0 ends here without a second
        // download, while 1.4.0 is fetched.
        if (compareVersions(release->version, config_.runningVersion) <= 0 ||
            (waiting && compareVersions(release->version, *waiting) <= 0)) {
            emit ended(); // nothing newer
            return;
        }
        fetchPackage(*release);
    });
}

void UpdateCheck::fetchPackage(const Release& release) {
    QNetworkReply* reply = get(release.packageUrl);
    connect(reply, &QNetworkReply::finished, this, [this, reply, release] {
        QString why;
        const std::optional<QByteArray> package = bodyOf(reply, &why);
        if (!package) return fail(why);
        // Checked and unpacked away from the interface; the package is only ever written once it is checked.
        auto* watcher = new QFutureWatcher<QString>(this);
        connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, release] {
            watcher->deleteLater();
            // Cleared before offer() emits, so a slot that calls install() straight away is not
            // turned down.
            staging_ = false;
            const QString refused = watcher->result();
            if (!refused.isEmpty()) return fail(QStringLiteral("version %1 refused: %2").arg(release.version, refused));
            offer(release.version, release.notes);
            emit ended();
        });
        staging_ = true;
        // The worker gets copies of all it needs and never touches this object, which may be gone
        // before it finishes.
        watcher->setFuture(QtConcurrent::run([config = config_, bytes = *package, release] {
            const std::optional<MinisignKey> key = readMinisignKey(config.publicKey);
            const QString bad = key ? verifyMinisign(bytes, release.signature, *key) : QStringLiteral("no key");
            if (!bad.isEmpty()) return bad;
            return stagePackage(config.appDir, bytes, release.version, release.notes);
        }));
    });
}

void UpdateCheck::install() {
    if (installing_.isRunning()) return;
    // Copying the program's folder takes a while: the window carries on meanwhile.
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        watcher->deleteLater();
        emit installed(watcher->result());
    });
    // `staging_` is read here, on the calling thread, and passed by value. A refusal is returned
    // as the future's result, so it reaches the caller through installed() like any other outcome.
    installing_ = QtConcurrent::run([appDir = config_.appDir, running = config_.runningVersion, unpacking = staging_] {
        if (unpacking) return QStringLiteral("a newer version is still being unpacked");
        // Another window may have installed a version since this one started.
        const QString installed = versionIn(appDir);
        // If another window already installed 1.3.0 while this one runs 1.2.0, a staged 1.3.0 is
        // newer than the running version but not than the installed one, so nothing is done.
        // Without a readable VERSION file only the running version counts.
        if (!stagedVersion(appDir, running) || (!installed.isEmpty() && !stagedVersion(appDir, installed)))
            return QStringLiteral("nothing newer is waiting to be installed");
        return installStaged(appDir);
    });
    // Set after the connection above, so even an install that ends at once is reported.
    watcher->setFuture(installing_);
}

} // namespace wn
