/*
 * Carries a sync from request to result across two threads. A token is obtained first, then a
 * worker thread opens the drive and runs the pass, turning exceptions into an error text. The
 * future's watcher brings the outcome back to the runner's thread, where the running flag, folder
 * id and token are settled before the caller hears of it.
 */
#include "sync/sync_now.h"

#include "drive/drive_session.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

QString syncDoneText(const SyncResult& r) {
    QStringList parts;
    if (r.settings == QLatin1String("sent") || r.settings == QLatin1String("received"))
        parts.append(QStringLiteral("settings ") + r.settings);
    if (r.pushed) parts.append(QStringLiteral("%1 sent").arg(r.pushed));
    if (r.pulled) parts.append(QStringLiteral("%1 received").arg(r.pulled));
    QString text = parts.isEmpty() ? QStringLiteral("Already up to date.")
                                   : QStringLiteral("Done — %1.").arg(parts.join(QStringLiteral(", ")));
    if (!r.conflicts.isEmpty())
        text += QStringLiteral(" Kept both copies of: %1 — nothing was overwritten.").arg(r.conflicts.join(QStringLiteral(", ")));
    return text;
}

SyncRunner::SyncRunner(DriveSession& session, DocumentStore& store, QObject* parent)
    : QObject(parent), session_(session), store_(store) {}

SyncRunner::~SyncRunner() {
    // The flag goes up before the wait; otherwise the wait would last as long as the whole pass.
    stop_ = true;
    pass_.waitForFinished();
}

void SyncRunner::syncNow(bool includeDocuments, std::function<void(const QString&)> progress,
                         std::function<void(const SyncOutcome&)> done) {
    // A call during a pass is dropped, and neither of its callbacks is called.
    if (running_) return;
    if (!session_.config().isConfigured()) {
        done({{}, QStringLiteral("Google Drive is not set up in this build.")});
        return;
    }
    // Set before the token is asked for, so a second call during sign-in is dropped too.
    running_ = true;
    session_.getAccessToken([this, includeDocuments, progress, done](const DriveSession::Token& token) {
        if (!token.error.isEmpty()) {
            running_ = false;
            done({{}, token.error});
            return;
        }
        struct Ran {
            SyncOutcome outcome;
            QString folderId;
            bool signedOut = false;
        };
        const QPointer<SyncRunner> self(this);
        const auto report = [self, progress](const QString& text) {
            // The pass calls this on the worker thread; the queued call moves it to the runner's.
            QMetaObject::invokeMethod(self, [self, progress, text] { if (self) progress(text); }, Qt::QueuedConnection);
        };
        auto* watcher = new QFutureWatcher<Ran>(this);
        connect(watcher, &QFutureWatcher<Ran>::finished, this, [this, watcher, done] {
            watcher->deleteLater();
            // Cleared before done is called, so done may start another pass.
            running_ = false;
            const Ran ran = watcher->result();
            // A failed pass brings back no id, and the one found earlier is kept.
            if (!ran.folderId.isEmpty()) folderId_ = ran.folderId;
            if (ran.signedOut) session_.forgetToken();
            done(ran.outcome);
        });
        // Config, token and folder id are copied for the worker, but the store and the stop flag
        // go as pointers, so both must outlive the pass.
        const QFuture<Ran> pass = QtConcurrent::run(
            [store = &store_, config = session_.config(), timeout = session_.requestTimeoutMs, token = token.token,
             folderId = folderId_, includeDocuments, report, stop = &stop_] {
                Ran ran;
                try {
                    SyncDrive drive(config, token, timeout, folderId, stop);
                    ran.outcome.result = runSyncPass(*store, drive, includeDocuments, report,
                                                     [] { return QDateTime::currentMSecsSinceEpoch(); });
                    ran.folderId = drive.folder();
                } catch (const SignInExpired& e) {
                    ran.outcome.error = QString::fromUtf8(e.what());
                    ran.signedOut = true;
                } catch (const std::exception& e) {
                    ran.outcome.error = QString::fromUtf8(e.what());
                }
                return ran;
            });
        pass_ = QFuture<void>(pass);
        watcher->setFuture(pass);
    });
}

} // namespace wn
