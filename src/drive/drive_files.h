#pragma once
// The program's files in the user's Drive: the "Wispel Notes" folder, saving a PDF into it, keeping one
// backup per document there, and downloading a file. Every call signs in first when there is no live token
// (unless told not to), and ends by calling `done` once, with the sentence to show on failure.
#include "drive/drive_api.h"

#include <QObject>
#include <functional>

namespace wn {

class DriveSession;

inline const QString DRIVE_FOLDER = QStringLiteral("Wispel Notes");

template <typename T> struct DriveResult {
    T value{};
    QString error; // empty on success
};

class DriveFiles : public QObject {
    Q_OBJECT
  public:
    // Whether a call without a live token opens the sign-in, or fails at once: a backup nobody asked for
    // never opens a browser.
    enum class SignIn { Ask, OnlyWhenSignedIn };
    explicit DriveFiles(DriveSession& session, QObject* parent = nullptr, SignIn signIn = SignIn::Ask);

    // Saves the PDF as a new file in the program's folder (saving twice makes two files).
    void uploadToDrive(const QByteArray& pdf, const QString& fileName,
                       std::function<void(const DriveResult<DriveFile>&)> done);
    // Saves the PDF in the program's folder over the earlier file of that name, if any. `replaced` says which.
    void backupToDrive(const QByteArray& pdf, const QString& fileName,
                       std::function<void(const DriveResult<bool>&)> done);
    void download(const QString& fileId, std::function<void(const DriveResult<QByteArray>&)> done);

    // Finds a folder by name in the root of the user's Drive, or makes it; `done` gets its id.
    void folder(const QString& name, std::function<void(const DriveResult<QString>&)> done);
    // The newest file named `name` in the folder; an empty id when there is none.
    void findIn(const QString& folderId, const QString& name,
                std::function<void(const DriveResult<DriveFile>&)> done);

  private:
    // The first file a search finds, read on through its pages; an empty id when there is none.
    void findFirst(const std::function<DriveCall(const QString& pageToken)>& search, const QString& pageToken,
                   std::function<void(const DriveResult<DriveFile>&)> done);
    void withApi(std::function<void(const DriveApi& api)> then, std::function<void(const QString& error)> fail);
    void upload(const DriveApi& api, const QString& folderId, const QByteArray& pdf, const QString& fileName,
                std::function<void(const DriveResult<DriveFile>&)> done);

    DriveSession& session_;
    SignIn signIn_;
};

} // namespace wn
