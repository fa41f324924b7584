#include "sync/sync_drive.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

namespace wn {

static constexpr int STOP_POLL_MS = 50;

SyncDrive::SyncDrive(const DriveConfig& config, QString token, int timeoutMs, QString folderId,
                     const std::atomic_bool* stop)
    : api_(config.apiUrl, std::move(token)), timeoutMs_(timeoutMs), folderId_(std::move(folderId)), stop_(stop) {}

DriveReply SyncDrive::call(const DriveCall& request) {
    const auto stopped = [this] { return stop_ && stop_->load(); };
    if (stopped()) throw SyncError(SYNC_STOPPED);
    DriveReply out;
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [this, &stopped] {
        if (!stopped()) return;
        // Abandoned: the reply ends at once as cancelled, which ends the wait below.
        for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>()) reply->abort();
    });
    poll.start(STOP_POLL_MS);
    sendDriveRequest(network_, timeoutMs_, request.method, request.request, request.body, [&](const DriveReply& r) {
        out = r;
        wait.quit();
    });
    wait.exec();
    if (stopped()) throw SyncError(SYNC_STOPPED);
    return out;
}

DriveReply SyncDrive::need(const DriveCall& request) {
    DriveReply r = call(request);
    if (!r.failure.isEmpty()) throw SyncError(r.failure.toStdString());
    if (r.status == 401) throw SignInExpired(SIGN_IN_EXPIRED.toStdString());
    if (!r.ok()) throw SyncError(r.describe(QStringLiteral("Drive said"), 160).toStdString());
    return r;
}

QString SyncDrive::folder() {
    if (!folderId_.isEmpty()) return folderId_;
    folderId_ = driveFilesIn(need(api_.findFolder(SYNC_FOLDER)).body).value(0).id;
    if (folderId_.isEmpty()) {
        folderId_ = driveFileIn(need(api_.makeFolder(SYNC_FOLDER)).body).id;
        if (folderId_.isEmpty()) throw SyncError("Drive did not make the sync folder.");
    }
    return folderId_;
}

std::optional<QString> SyncDrive::find(const QString& name) {
    // The newest: while a write is putting a new copy in place of the old, both may carry the name.
    const QString id = driveFilesIn(need(api_.findIn(folder(), name)).body).value(0).id;
    if (id.isEmpty()) return std::nullopt;
    return id;
}

std::optional<QByteArray> SyncDrive::read(const QString& name) {
    const std::optional<QString> id = find(name);
    if (!id) return std::nullopt;
    return need(api_.download(*id)).body;
}

void SyncDrive::remove(const QString& id) {
    call(api_.remove(id));
}

void SyncDrive::write(const QString& name, const QByteArray& content) {
    const QString temporary = name + QStringLiteral(".part");
    if (const std::optional<QString> stale = find(temporary)) remove(*stale);
    const DriveReply uploaded = call(api_.upload(folder(), temporary, "application/json", content, QStringLiteral("id")));
    const QString id = driveFileIn(uploaded.body).id;
    if (!uploaded.ok() || id.isEmpty())
        throw SyncError(uploaded.failure.isEmpty() ? QStringLiteral("Upload failed (%1)").arg(uploaded.status).toStdString()
                                                   : uploaded.failure.toStdString());
    // Only now the new copy takes the name, and then the old one goes: the name always holds a whole file.
    const std::optional<QString> old = find(name);
    need(api_.rename(id, name));
    if (old) remove(*old);
}

} // namespace wn
