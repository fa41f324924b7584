#include "sync/sync_drive.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

namespace wn {

static constexpr int STOP_POLL_MS = 50;

std::optional<QJsonObject> SyncFile::object() const {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

SyncDrive::SyncDrive(const DriveConfig& config, QString token, int timeoutMs, QString folderId,
                     const std::atomic_bool* stop)
    : api_(config.apiUrl, std::move(token)), timeoutMs_(timeoutMs), folderId_(std::move(folderId)), stop_(stop) {}

DriveReply SyncDrive::call(const DriveCall& request) {
    const auto stopped = [this] { return stop_ && stop_->load(); };
    if (stopped()) throw SyncError(SYNC_STOPPED);
    if (carrier_) return carrier_(request);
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

DriveReply SyncDrive::checked(const DriveReply& r) {
    if (!r.failure.isEmpty()) throw SyncError(r.failure.toStdString());
    if (r.status == 401) throw SignInExpired(SIGN_IN_EXPIRED.toStdString());
    if (!r.ok()) throw SyncError(r.describe(QStringLiteral("Drive said"), 160).toStdString());
    return r;
}

static bool gone(const DriveReply& r) { return r.failure.isEmpty() && r.status == 404; }

// The first file a search finds, reading on past pages that come back empty (Drive may end a page early).
DriveFile SyncDrive::firstFound(const std::function<DriveCall(const QString& pageToken)>& search) {
    QString page;
    do {
        const QByteArray body = checked(call(search(page))).body;
        if (const QVector<DriveFile> files = driveFilesIn(body); !files.isEmpty()) return files.first();
        page = nextPageTokenIn(body);
    } while (!page.isEmpty());
    return {};
}

QString SyncDrive::folder() {
    if (!folderId_.isEmpty()) return folderId_;
    folderId_ = firstFound([this](const QString& page) { return api_.findFolder(SYNC_FOLDER, page); }).id;
    if (folderId_.isEmpty()) {
        folderId_ = driveFileIn(checked(call(api_.makeFolder(SYNC_FOLDER))).body).id;
        if (folderId_.isEmpty()) throw SyncError("Drive did not make the sync folder.");
    }
    return folderId_;
}

std::optional<DriveFile> SyncDrive::find(const QString& name) {
    // The newest: while a write is putting a new copy in place of the old, both may carry the name.
    const QString in = folder();
    const DriveFile file = firstFound([this, in, name](const QString& page) { return api_.findIn(in, name, page); });
    if (file.id.isEmpty()) return std::nullopt;
    return file;
}

std::optional<SyncFile> SyncDrive::read(const QString& name) {
    const std::optional<DriveFile> file = find(name);
    if (!file) return std::nullopt;
    const DriveReply r = call(api_.download(file->id));
    if (gone(r)) return std::nullopt;
    return SyncFile{*file, checked(r).body};
}

void SyncDrive::remove(const QString& id) {
    call(api_.remove(id));
}

static bool sameFile(const std::optional<DriveFile>& now, const std::optional<SyncFile>& read) {
    if (!now || !read) return !now && !read;
    return now->id == read->file.id && now->modifiedTime == read->file.modifiedTime;
}

bool SyncDrive::replace(const QString& name, const QJsonObject& content, const std::optional<SyncFile>& expected) {
    const QString temporary = name + QStringLiteral(".part");
    if (const std::optional<DriveFile> stale = find(temporary)) remove(stale->id);
    const DriveReply uploaded = call(api_.upload(folder(), temporary, "application/json",
                                                 QJsonDocument(content).toJson(QJsonDocument::Compact), QStringLiteral("id")));
    const QString id = driveFileIn(uploaded.body).id;
    if (!uploaded.ok() || id.isEmpty())
        throw SyncError(uploaded.failure.isEmpty() ? QStringLiteral("Upload failed (%1)").arg(uploaded.status).toStdString()
                                                   : uploaded.failure.toStdString());
    // Only the file read may go, so nothing another device wrote since goes unread.
    const std::optional<DriveFile> old = find(name);
    if (!sameFile(old, expected)) {
        remove(id);
        return false;
    }
    // The new copy takes the name before the old one goes: the name always holds a whole file. Another
    // device's write may have cleared the new copy away as a stale one first.
    const DriveReply renamed = call(api_.rename(id, name));
    if (gone(renamed)) return false;
    checked(renamed);
    if (old) remove(old->id);
    return true;
}

} // namespace wn
