#include "drive/drive_files.h"

#include "drive/drive_request.h"
#include "drive/drive_session.h"
#include "drive/multipart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace wn {

QString driveQueryText(const QString& name) {
    return QString(name).replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
}

static DriveFile fileFrom(const QJsonObject& o) {
    return {o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("name")).toString(),
            o.value(QStringLiteral("webViewLink")).toString(), o.value(QStringLiteral("modifiedTime")).toString()};
}

static QList<DriveFile> filesFrom(const QByteArray& body) {
    QList<DriveFile> files;
    for (const QJsonValue& v : QJsonDocument::fromJson(body).object().value(QStringLiteral("files")).toArray())
        files.append(fileFrom(v.toObject()));
    return files;
}

DriveFiles::DriveFiles(DriveSession& session, QObject* parent) : QObject(parent), session_(session) {}

QUrl DriveFiles::api(const QString& path, const QList<std::pair<QString, QString>>& query) const {
    return driveApiUrl(session_.config().apiUrl, path, query);
}

void DriveFiles::withToken(std::function<void(const QString&)> then, std::function<void(const QString&)> fail) {
    session_.getAccessToken([then = std::move(then), fail = std::move(fail)](const DriveSession::Token& t) {
        if (t.error.isEmpty())
            then(t.token);
        else
            fail(t.error);
    });
}

void DriveFiles::folder(const QString& name, std::function<void(const DriveResult<QString>&)> done) {
    withToken(
        [this, name, done](const QString& token) {
            const QString q = QStringLiteral("name='%1' and mimeType='%2' and trashed=false")
                                  .arg(driveQueryText(name), FOLDER_TYPE);
            const QUrl find = api(QStringLiteral("/drive/v3/files"), {{"q", q}, {"fields", "files(id)"}});
            session_.send("GET", authorised(find, token), {},
                             [this, name, token, done](const DriveReply& found) {
                if (!found.ok()) {
                    done({{}, found.describe(QStringLiteral("Drive said"), 160)});
                    return;
                }
                const QList<DriveFile> files = filesFrom(found.body);
                if (!files.isEmpty() && !files.first().id.isEmpty()) {
                    done({files.first().id, {}});
                    return;
                }
                // None found: make it; a failure here fails the caller.
                QNetworkRequest create = authorised(api(QStringLiteral("/drive/v3/files"), {}), token);
                create.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
                const QByteArray body = QJsonDocument(QJsonObject{{"name", name}, {"mimeType", FOLDER_TYPE}})
                                            .toJson(QJsonDocument::Compact);
                session_.send("POST", create, body, [done](const DriveReply& made) {
                    const QString id = QJsonDocument::fromJson(made.body).object().value(QStringLiteral("id")).toString();
                    if (!made.ok() || id.isEmpty())
                        done({{}, made.describe(QStringLiteral("Could not make the Drive folder"), 200)});
                    else
                        done({id, {}});
                });
            });
        },
        [done](const QString& error) { done({{}, error}); });
}

void DriveFiles::findIn(const QString& folderId, const QString& name,
                        std::function<void(const DriveResult<DriveFile>&)> done) {
    withToken(
        [this, folderId, name, done](const QString& token) {
            const QString q = QStringLiteral("name='%1' and '%2' in parents and trashed=false")
                                  .arg(driveQueryText(name), driveQueryText(folderId));
            const QUrl find =
                api(QStringLiteral("/drive/v3/files"),
                    {{"q", q}, {"fields", "files(id,name,modifiedTime)"}, {"orderBy", "modifiedTime desc"}});
            session_.send("GET", authorised(find, token), {}, [done](const DriveReply& r) {
                if (!r.ok()) {
                    done({{}, r.describe(QStringLiteral("Drive said"), 160)});
                    return;
                }
                const QList<DriveFile> files = filesFrom(r.body);
                done({files.value(0), {}});
            });
        },
        [done](const QString& error) { done({{}, error}); });
}

void DriveFiles::upload(const QString& token, const QString& folderId, const QByteArray& pdf,
                        const QString& fileName, std::function<void(const DriveResult<DriveFile>&)> done) {
    const Multipart part = multipartUpload(
        "wispel-", QJsonObject{{"name", fileName}, {"parents", QJsonArray{folderId}}}, "application/pdf", pdf);
    QNetworkRequest request = authorised(
        api(QStringLiteral("/upload/drive/v3/files"), {{"uploadType", "multipart"}, {"fields", "id,webViewLink"}}),
        token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
    session_.send("POST", request, part.body, [done](const DriveReply& r) {
        const DriveFile file = fileFrom(QJsonDocument::fromJson(r.body).object());
        if (!r.ok() || file.id.isEmpty())
            done({{}, r.describe(QStringLiteral("Drive upload failed"), 200)});
        else
            done({file, {}});
    });
}

void DriveFiles::uploadToDrive(const QByteArray& pdf, const QString& fileName,
                               std::function<void(const DriveResult<DriveFile>&)> done) {
    folder(DRIVE_FOLDER, [this, pdf, fileName, done](const DriveResult<QString>& folder) {
        if (!folder.error.isEmpty()) {
            done({{}, folder.error});
            return;
        }
        withToken([this, pdf, fileName, done, id = folder.value](const QString& token) { upload(token, id, pdf, fileName, done); },
                  [done](const QString& error) { done({{}, error}); });
    });
}

void DriveFiles::backupToDrive(const QByteArray& pdf, const QString& fileName,
                               std::function<void(const DriveResult<bool>&)> done) {
    folder(DRIVE_FOLDER, [this, pdf, fileName, done](const DriveResult<QString>& folder) {
        if (!folder.error.isEmpty()) {
            done({false, folder.error});
            return;
        }
        findIn(folder.value, fileName, [this, pdf, fileName, done, folderId = folder.value](const DriveResult<DriveFile>& found) {
            if (!found.error.isEmpty()) {
                done({false, found.error});
                return;
            }
            withToken(
                [this, pdf, fileName, done, folderId, existing = found.value.id](const QString& token) {
                    if (existing.isEmpty()) {
                        upload(token, folderId, pdf, fileName, [done](const DriveResult<DriveFile>& made) {
                            done({false, made.error});
                        });
                        return;
                    }
                    QNetworkRequest replace = authorised(
                        api(QStringLiteral("/upload/drive/v3/files/") + QString::fromLatin1(QUrl::toPercentEncoding(existing)), {{"uploadType", "media"}, {"fields", "id"}}),
                        token);
                    replace.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/pdf"));
                    session_.send("PATCH", replace, pdf, [done](const DriveReply& r) {
                        done({true, r.ok() ? QString() : r.describe(QStringLiteral("Drive backup failed"), 200)});
                    });
                },
                [done](const QString& error) { done({false, error}); });
        });
    });
}

void DriveFiles::listPdfs(std::function<void(const DriveResult<QList<DriveFile>>&)> done) {
    withToken(
        [this, done](const QString& token) {
            const QUrl list = api(QStringLiteral("/drive/v3/files"),
                                  {{"q", "mimeType='application/pdf' and trashed=false"},
                                   {"fields", "files(id,name,modifiedTime)"},
                                   {"orderBy", "modifiedTime desc"}});
            session_.send("GET", authorised(list, token), {}, [done](const DriveReply& r) {
                if (!r.ok())
                    done({{}, r.describe(QStringLiteral("Could not list your Drive files"), 200)});
                else
                    done({filesFrom(r.body), {}});
            });
        },
        [done](const QString& error) { done({{}, error}); });
}

void DriveFiles::download(const QString& fileId, std::function<void(const DriveResult<QByteArray>&)> done) {
    withToken(
        [this, fileId, done](const QString& token) {
            const QUrl file = api(QStringLiteral("/drive/v3/files/") +
                                      QString::fromLatin1(QUrl::toPercentEncoding(fileId)),
                                  {{"alt", "media"}});
            session_.send("GET", authorised(file, token), {}, [done](const DriveReply& r) {
                if (!r.ok())
                    done({{}, r.describe(QStringLiteral("Could not download that file"), 200)});
                else
                    done({r.body, {}});
            });
        },
        [done](const QString& error) { done({{}, error}); });
}

} // namespace wn
