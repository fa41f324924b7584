#include "sync/sync_drive.h"

#include "drive/drive_files.h"
#include "drive/drive_request.h"
#include "drive/multipart.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>

namespace wn {

SyncDrive::SyncDrive(const DriveConfig& config, QString token, int timeoutMs, QString folderId)
    : config_(config), token_(std::move(token)), timeoutMs_(timeoutMs), folderId_(std::move(folderId)) {}

QUrl SyncDrive::api(const QString& path, const QList<std::pair<QString, QString>>& query) const {
    return driveApiUrl(config_.apiUrl, path, query);
}

DriveReply SyncDrive::call(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                 const QByteArray& contentType) {
    QNetworkRequest request = authorised(url, token_);
    if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    DriveReply out;
    QEventLoop wait;
    sendDriveRequest(network_, timeoutMs_, method, request, body, [&](const DriveReply& r) {
        out = r;
        wait.quit();
    });
    wait.exec();
    return out;
}

DriveReply SyncDrive::need(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                 const QByteArray& contentType) {
    DriveReply r = call(method, url, body, contentType);
    if (!r.failure.isEmpty()) throw SyncError(r.failure.toStdString());
    if (r.status == 401) throw SignInExpired(SIGN_IN_EXPIRED.toStdString());
    if (!r.ok())
        throw SyncError(QStringLiteral("Drive said %1. %2").arg(r.status).arg(QString::fromUtf8(r.body).left(160)).toStdString());
    return r;
}

static QJsonArray filesOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("files")).toArray();
}

QString SyncDrive::folder() {
    if (!folderId_.isEmpty()) return folderId_;
    const QString q = QStringLiteral("name='%1' and mimeType='%2' and trashed=false").arg(driveQueryText(SYNC_FOLDER), FOLDER_TYPE);
    const DriveReply found = need("GET", api(QStringLiteral("/drive/v3/files"), {{"q", q}, {"fields", "files(id)"}}));
    folderId_ = filesOf(found.body).at(0).toObject().value(QStringLiteral("id")).toString();
    if (folderId_.isEmpty()) {
        const DriveReply made = need("POST", api(QStringLiteral("/drive/v3/files")),
                                QJsonDocument(QJsonObject{{"name", SYNC_FOLDER}, {"mimeType", FOLDER_TYPE}}).toJson(QJsonDocument::Compact),
                                "application/json");
        folderId_ = QJsonDocument::fromJson(made.body).object().value(QStringLiteral("id")).toString();
        if (folderId_.isEmpty()) throw SyncError("Drive did not make the sync folder.");
    }
    return folderId_;
}

std::optional<QString> SyncDrive::find(const QString& name) {
    const QString q = QStringLiteral("name='%1' and '%2' in parents and trashed=false")
                          .arg(driveQueryText(name), driveQueryText(folder()));
    // The newest first: while a write is putting a new copy in place of the old, both may carry the name.
    const DriveReply found = need("GET", api(QStringLiteral("/drive/v3/files"), {{"q", q},
                                                                           {"fields", "files(id,name,modifiedTime)"},
                                                                           {"orderBy", "modifiedTime desc"}}));
    const QString id = filesOf(found.body).at(0).toObject().value(QStringLiteral("id")).toString();
    if (id.isEmpty()) return std::nullopt;
    return id;
}

std::optional<QByteArray> SyncDrive::read(const QString& name) {
    const std::optional<QString> id = find(name);
    if (!id) return std::nullopt;
    const DriveReply r = need("GET", api(QStringLiteral("/drive/v3/files/") + QUrl::toPercentEncoding(*id), {{"alt", "media"}}));
    return r.body;
}

void SyncDrive::remove(const QString& id) {
    call("DELETE", api(QStringLiteral("/drive/v3/files/") + QUrl::toPercentEncoding(id)));
}

void SyncDrive::write(const QString& name, const QByteArray& content) {
    const QString temporary = name + QStringLiteral(".part");
    if (const std::optional<QString> stale = find(temporary)) remove(*stale);
    const Multipart part = multipartUpload(
        "wispel-sync-", QJsonObject{{"name", temporary}, {"parents", QJsonArray{folder()}}}, "application/json", content);
    const DriveReply uploaded = call("POST", api(QStringLiteral("/upload/drive/v3/files"), {{"uploadType", "multipart"}, {"fields", "id"}}),
                                part.body, part.contentType);
    const QString id = QJsonDocument::fromJson(uploaded.body).object().value(QStringLiteral("id")).toString();
    if (!uploaded.ok() || id.isEmpty())
        throw SyncError(uploaded.failure.isEmpty() ? QStringLiteral("Upload failed (%1)").arg(uploaded.status).toStdString()
                                                   : uploaded.failure.toStdString());
    // Only now the new copy takes the name, and then the old one goes: the name always holds a whole file.
    const std::optional<QString> old = find(name);
    need("PATCH", api(QStringLiteral("/drive/v3/files/") + QUrl::toPercentEncoding(id)),
         QJsonDocument(QJsonObject{{"name", name}}).toJson(QJsonDocument::Compact), "application/json");
    if (old) remove(*old);
}

} // namespace wn
