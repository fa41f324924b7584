/*
 * Chains Drive requests into whole operations: find or make a folder, look a file up in it, then
 * upload, replace or download. Each step gets its DriveApi through withApi and sends through the
 * shared DriveSession, so a token that runs out between two steps is noticed at the next one.
 * Results travel in callbacks, and an error at one step goes straight to the caller's `done`
 * without the later steps running.
 */
#include "drive/drive_files.h"

#include "drive/drive_request.h"
#include "drive/drive_session.h"

namespace wn {

DriveFiles::DriveFiles(DriveSession& session, QObject* parent, SignIn signIn)
    : QObject(parent), session_(session), signIn_(signIn) {}

// Calls exactly one of the two: `then` with an api built around a live token, or `fail` with the
// sentence to show. With a live token this happens before withApi returns; otherwise it waits for
// the sign-in.
void DriveFiles::withApi(std::function<void(const DriveApi&)> then, std::function<void(const QString&)> fail) {
    // This test has to come before getAccessToken, which would open the browser when no token is
    // live.
    if (signIn_ == SignIn::OnlyWhenSignedIn && !session_.hasLiveToken()) {
        fail(SIGN_IN_EXPIRED);
        return;
    }
    session_.getAccessToken([this, then = std::move(then), fail = std::move(fail)](const DriveSession::Token& t) {
        if (t.error.isEmpty())
            then(DriveApi(session_.config().apiUrl, t.token));
        else
            fail(t.error);
    });
}

void DriveFiles::findFirst(const std::function<DriveCall(const QString& pageToken)>& search, const QString& pageToken,
                           std::function<void(const DriveResult<DriveFile>&)> done) {
    // `search` and `done` are copied into the callback because the reply arrives after this call
    // has returned.
    session_.send(search(pageToken), [this, search, done](const DriveReply& r) {
        if (!r.ok()) {
            done({{}, r.describe(QStringLiteral("Drive said"), 160)});
            return;
        }
        // value(0) on an empty list gives a default DriveFile, so an empty id stands for "nothing
        // on this page".
        const DriveFile first = driveFilesIn(r.body).value(0);
        // The next page is read only while nothing has been found. If page one is empty with token
        // "p2", search("p2") runs; a file there ends the search even if more pages follow. An
        // empty page without a token ends it with an empty id and no error.
        const QString next = nextPageTokenIn(r.body);
        if (first.id.isEmpty() && !next.isEmpty())
            findFirst(search, next, done); // a page may come back empty before the end
        else
            done({first, {}});
    });
}

void DriveFiles::folder(const QString& name, std::function<void(const DriveResult<QString>&)> done) {
    withApi(
        [this, name, done](const DriveApi& api) {
            // `api` is copied into the callbacks, since the one handed in lasts only as long as
            // withApi's call. The search pages and the making of the folder therefore use the same
            // token.
            const auto search = [api, name](const QString& page) { return api.findFolder(name, page); };
            findFirst(search, {}, [this, name, api, done](const DriveResult<DriveFile>& found) {
                // A failed search stops here as well. Going on to makeFolder after an error could
                // add a second folder of the same name beside one that the search did not get to
                // see.
                if (!found.error.isEmpty() || !found.value.id.isEmpty()) {
                    done({found.value.id, found.error});
                    return;
                }
                // None found: make it; a failure here fails the caller.
                session_.send(api.makeFolder(name), [done](const DriveReply& made) {
                    // A success status without an id counts as a failure too, because later steps
                    // have nothing to put files under.
                    const QString id = driveFileIn(made.body).id;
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
    withApi(
        [this, folderId, name, done](const DriveApi& api) {
            // The search lists the newest file first, so taking the first hit is what makes this
            // the newest of several files with the same name.
            findFirst([api, folderId, name](const QString& page) { return api.findIn(folderId, name, page); }, {}, done);
        },
        [done](const QString& error) { done({{}, error}); });
}

void DriveFiles::upload(const DriveApi& api, const QString& folderId, const QByteArray& pdf,
                        const QString& fileName, std::function<void(const DriveResult<DriveFile>&)> done) {
    // The reply is asked for the id, which proves the file was made, and the link to it.
    session_.send(api.upload(folderId, fileName, "application/pdf", pdf, QStringLiteral("id,webViewLink")),
                  [done](const DriveReply& r) {
                      const DriveFile file = driveFileIn(r.body);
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
        // A fresh withApi rather than the token used for the folder, which may have run out while
        // the folder was looked up or made.
        withApi([this, pdf, fileName, done, id = folder.value](const DriveApi& api) { upload(api, id, pdf, fileName, done); },
                [done](const QString& error) { done({{}, error}); });
    });
}

void DriveFiles::backupToDrive(const QByteArray& pdf, const QString& fileName,
                               std::function<void(const DriveResult<bool>&)> done) {
    // Three steps: folder, then the file of that name, then replace or upload. The value tells
    // which of the last two ran, so it means something only when the error is empty; a failed
    // replace still carries true.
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
            withApi(
                [this, pdf, fileName, done, folderId, existing = found.value.id](const DriveApi& api) {
                    // An empty id means no earlier backup, so a first save uploads and reports
                    // false. Otherwise only the file found is overwritten; older ones of the same
                    // name stay as they are.
                    if (existing.isEmpty()) {
                        upload(api, folderId, pdf, fileName, [done](const DriveResult<DriveFile>& made) {
                            done({false, made.error});
                        });
                        return;
                    }
                    session_.send(api.replaceContent(existing, "application/pdf", pdf), [done](const DriveReply& r) {
                        done({true, r.ok() ? QString() : r.describe(QStringLiteral("Drive backup failed"), 200)});
                    });
                },
                [done](const QString& error) { done({false, error}); });
        });
    });
}

void DriveFiles::download(const QString& fileId, std::function<void(const DriveResult<QByteArray>&)> done) {
    withApi(
        [this, fileId, done](const DriveApi& api) {
            session_.send(api.download(fileId), [done](const DriveReply& r) {
                // An error reply also has a body, so the status decides whether the bytes are the
                // file or only text for the message.
                if (!r.ok())
                    done({{}, r.describe(QStringLiteral("Could not download that file"), 200)});
                else
                    done({r.body, {}});
            });
        },
        [done](const QString& error) { done({{}, error}); });
}

} // namespace wn
