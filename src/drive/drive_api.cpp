/*
 * Describes calls to the Drive v3 REST interface as values and reads the replies; nothing is sent
 * from here. The DriveApi methods that make a call return its verb, request and body, and
 * request() adds the address, query, token and content type. Searches come in pages: the token
 * from nextPageTokenIn() goes into the next findFolder() or findIn() call until it is empty.
 */
#include "drive/drive_api.h"

#include "drive/drive_request.h"
#include "drive/multipart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace wn {

// Backslashes are doubled first; the other way round, those added before quotes would be doubled
// too. "Bob's" becomes "Bob\'s".
QString driveQueryText(const QString& name) {
    return QString(name).replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
}

// Members the reply lacks become empty strings, so what is filled depends on the fields the call
// asked for.
static DriveFile fileFrom(const QJsonObject& o) {
    return {o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("name")).toString(),
            o.value(QStringLiteral("webViewLink")).toString(), o.value(QStringLiteral("modifiedTime")).toString()};
}

// A body that is not a JSON object gives a file with an empty id, not an error.
DriveFile driveFileIn(const QByteArray& body) {
    return fileFrom(QJsonDocument::fromJson(body).object());
}

QList<DriveFile> driveFilesIn(const QByteArray& body) {
    QList<DriveFile> files;
    for (const QJsonValue& v : QJsonDocument::fromJson(body).object().value(QStringLiteral("files")).toArray())
        files.append(fileFrom(v.toObject()));
    return files;
}

QString nextPageTokenIn(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("nextPageToken")).toString();
}

// A search's query, with the token of the page asked for when it is not the first.
static QList<std::pair<QString, QString>> search(const QString& q, const QString& fields, const QString& pageToken,
                                                 const QString& orderBy = {}) {
    QList<std::pair<QString, QString>> query{{"q", q}, {"fields", fields}};
    if (!orderBy.isEmpty()) query.append({"orderBy", orderBy});
    if (!pageToken.isEmpty()) query.append({"pageToken", pageToken});
    return query;
}

QNetworkRequest DriveApi::request(const QString& path, const QList<std::pair<QString, QString>>& query,
                                  const QByteArray& contentType) const {
    QNetworkRequest r = authorised(driveApiUrl(api_, path, query), token_);
    // Calls without a body pass no content type and send no such header.
    if (!contentType.isEmpty()) r.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return r;
}

QString DriveApi::filePath(const QString& prefix, const QString& id) {
    // Encoding keeps the id within one path segment: "a/b" would become "a%2Fb".
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

static const QString FILES = QStringLiteral("/drive/v3/files");
static const QString FILES_SLASH = QStringLiteral("/drive/v3/files/");
static const QString NEWEST_FIRST = QStringLiteral("modifiedTime desc");

DriveCall DriveApi::findFolder(const QString& name, const QString& pageToken) const {
    // Both values go into one arg() call, which replaces them in a single pass, so a "%2" inside
    // the name is left alone.
    const QString q = QStringLiteral("name='%1' and mimeType='%2' and trashed=false").arg(driveQueryText(name), FOLDER_TYPE);
    // The page token has to be listed among the fields, or the reply omits it and the search seems
    // to end after one page.
    return {"GET", request(FILES, search(q, "nextPageToken,files(id)", pageToken)), {}};
}

// Drive allows several folders of the same name, so this adds another even if one exists. Without
// a parent it lands in the top folder.
DriveCall DriveApi::makeFolder(const QString& name) const {
    return {"POST", request(FILES, {}, "application/json"),
            QJsonDocument(QJsonObject{{"name", name}, {"mimeType", FOLDER_TYPE}}).toJson(QJsonDocument::Compact)};
}

DriveCall DriveApi::findIn(const QString& folderId, const QString& name, const QString& pageToken) const {
    const QString q = QStringLiteral("name='%1' and '%2' in parents and trashed=false")
                          .arg(driveQueryText(name), driveQueryText(folderId));
    // Names need not be unique within a folder either; with this order the first match is the one
    // modified last.
    return {"GET", request(FILES, search(q, "nextPageToken,files(id,name,modifiedTime)", pageToken, NEWEST_FIRST)), {}};
}

DriveCall DriveApi::upload(const QString& folderId, const QString& name, const QByteArray& mediaType,
                           const QByteArray& content, const QString& fields) const {
    // Name, parent folder and content travel in one request, so the file does not appear without
    // its content.
    const Multipart part =
        multipartUpload("wispel-", QJsonObject{{"name", name}, {"parents", QJsonArray{folderId}}}, mediaType, content);
    return {"POST",
            request(QStringLiteral("/upload/drive/v3/files"), {{"uploadType", "multipart"}, {"fields", fields}},
                    part.contentType),
            part.body};
}

DriveCall DriveApi::replaceContent(const QString& id, const QByteArray& mediaType, const QByteArray& content) const {
    // Only the content is sent, so the file keeps its id, name and folder.
    return {"PATCH",
            request(filePath(QStringLiteral("/upload/drive/v3/files/"), id), {{"uploadType", "media"}, {"fields", "id"}},
                    mediaType),
            content};
}

DriveCall DriveApi::rename(const QString& id, const QString& name) const {
    return {"PATCH", request(filePath(FILES_SLASH, id), {}, "application/json"),
            QJsonDocument(QJsonObject{{"name", name}}).toJson(QJsonDocument::Compact)};
}

DriveCall DriveApi::download(const QString& id) const {
    // "alt=media" asks for the file's bytes; without it Drive answers with JSON about the file.
    return {"GET", request(filePath(FILES_SLASH, id), {{"alt", "media"}}), {}};
}

DriveCall DriveApi::remove(const QString& id) const {
    // Drive deletes at once here, without moving the file to the trash.
    return {"DELETE", request(filePath(FILES_SLASH, id), {}), {}};
}

} // namespace wn
