#pragma once
// The Drive requests this program makes, built in one place for the interface thread and the sync worker,
// and the file lists that come back.
#include <QByteArray>
#include <QJsonObject>
#include <QNetworkRequest>

namespace wn {

inline const QString FOLDER_TYPE = QStringLiteral("application/vnd.google-apps.folder");

struct DriveFile {
    QString id;
    QString name;
    QString webViewLink;
    QString modifiedTime;
};

// One request, ready to send.
struct DriveCall {
    QByteArray method;
    QNetworkRequest request;
    QByteArray body; // null when the request has none
};

// A name as it may stand between apostrophes in a Drive query.
QString driveQueryText(const QString& name);
// The file a reply describes, and the files of a list reply.
DriveFile driveFileIn(const QByteArray& body);
QList<DriveFile> driveFilesIn(const QByteArray& body);
// Where a list reply goes on; empty on its last page. A page may hold fewer files than asked for, even none,
// before the end.
QString nextPageTokenIn(const QByteArray& body);

// Each call is addressed under `api` (Drive's base address) and carries `token`.
class DriveApi {
  public:
    DriveApi(QUrl api, QString token) : api_(std::move(api)), token_(std::move(token)) {}

    // A folder of that name in the root of the user's Drive; `pageToken` asks for a later page.
    DriveCall findFolder(const QString& name, const QString& pageToken = {}) const;
    DriveCall makeFolder(const QString& name) const;
    // The files of that name in a folder, newest first.
    DriveCall findIn(const QString& folderId, const QString& name, const QString& pageToken = {}) const;
    // A new file in a folder; the reply carries `fields`.
    DriveCall upload(const QString& folderId, const QString& name, const QByteArray& mediaType,
                     const QByteArray& content, const QString& fields) const;
    DriveCall replaceContent(const QString& id, const QByteArray& mediaType, const QByteArray& content) const;
    DriveCall rename(const QString& id, const QString& name) const;
    DriveCall download(const QString& id) const;
    DriveCall remove(const QString& id) const;

  private:
    QNetworkRequest request(const QString& path, const QList<std::pair<QString, QString>>& query,
                            const QByteArray& contentType = {}) const;
    static QString filePath(const QString& prefix, const QString& id);

    QUrl api_;
    QString token_;
};

} // namespace wn
