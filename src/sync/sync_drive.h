#pragma once
// The sync folder in the user's Drive, used from a worker thread one request at a time: finding or making the
// folder, reading a file, and writing one so that an interrupted write never leaves a half-written file where
// anything reads it. A request that fails throws SyncError with the sentence to show.
#include "drive/drive_api.h"
#include "drive/drive_config.h"
#include "drive/drive_request.h"

#include <QNetworkAccessManager>
#include <atomic>
#include <optional>
#include <stdexcept>

namespace wn {

struct SyncError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Google no longer takes the token (SIGN_IN_EXPIRED): the next attempt signs in again.
struct SignInExpired : SyncError {
    using SyncError::SyncError;
};

inline const QString SYNC_FOLDER = QStringLiteral("Wispel Notes sync");
inline const char* const SYNC_STOPPED = "Sync was stopped.";

class SyncDrive {
  public:
    // `folderId`: the folder found earlier in this run, if any. When `stop` turns true, the request under way
    // is abandoned and every call throws SyncError(SYNC_STOPPED).
    SyncDrive(const DriveConfig& config, QString token, int timeoutMs, QString folderId = {},
              const std::atomic_bool* stop = nullptr);

    // The sync folder's id, found by name or made, once.
    QString folder();
    // The id of the newest file of that name in the folder, if any.
    std::optional<QString> find(const QString& name);
    // The file's content; nothing when it is missing or cannot be read.
    std::optional<QByteArray> read(const QString& name);
    // Writes `content` under a temporary name, then puts it in the old copy's place.
    void write(const QString& name, const QByteArray& content);

  private:
    DriveReply call(const DriveCall& request);
    DriveReply need(const DriveCall& request);
    void remove(const QString& id); // failures ignored

    DriveApi api_;
    int timeoutMs_;
    QString folderId_;
    const std::atomic_bool* stop_;
    QNetworkAccessManager network_;
};

} // namespace wn
