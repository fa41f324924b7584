#pragma once
// The sync folder in the user's Drive, used from a worker thread one request at a time: finding or making the
// folder, reading a file, and writing one so that an interrupted write never leaves a half-written file where
// anything reads it, and a file another device wrote meanwhile is never replaced unread. A request that fails
// throws SyncError with the sentence to show.
#include "drive/drive_api.h"
#include "drive/drive_config.h"
#include "drive/drive_request.h"

#include <QNetworkAccessManager>
#include <atomic>
#include <functional>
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
// How many times a pass reads a file again and retries its write when another device wrote it meanwhile;
// after that it leaves the file to the next pass.
inline constexpr int SYNC_ATTEMPTS = 3;

// A file of the sync folder as it was read.
struct SyncFile {
    DriveFile file; // its id and modification time tell it from any file written since
    QByteArray content;

    // The content as a JSON object; nothing when it is not one.
    std::optional<QJsonObject> object() const;
};

class SyncDrive {
  public:
    // `folderId`: the folder found earlier in this run, if any. When `stop` turns true, the request under way
    // is abandoned and every call throws SyncError(SYNC_STOPPED).
    SyncDrive(const DriveConfig& config, QString token, int timeoutMs, QString folderId = {},
              const std::atomic_bool* stop = nullptr);

    // What takes each request to Drive and brings its reply back: the network unless a test puts a fake Drive
    // of its own in its place, to decide when each of several passes' requests arrives.
    using Carrier = std::function<DriveReply(const DriveCall&)>;
    void carryThrough(Carrier carrier) { carrier_ = std::move(carrier); }

    // The sync folder's id, found by name or made, once.
    QString folder();
    // The newest file of that name in the folder; nothing when there is none, or when it went before it could
    // be read (another device put a newer one in its place).
    std::optional<SyncFile> read(const QString& name);
    // Writes `content` under a temporary name and puts it in the place of `expected`, the file of that name
    // read before (nothing: there was none), which then goes. When the newest file of that name is another by
    // then, another device wrote it meanwhile: nothing is put in place and the answer is false.
    bool replace(const QString& name, const QJsonObject& content, const std::optional<SyncFile>& expected);

  private:
    DriveReply call(const DriveCall& request);
    DriveReply checked(const DriveReply& reply);
    std::optional<DriveFile> find(const QString& name);
    DriveFile firstFound(const std::function<DriveCall(const QString& pageToken)>& search);
    void remove(const QString& id); // failures ignored

    DriveApi api_;
    int timeoutMs_;
    QString folderId_;
    const std::atomic_bool* stop_;
    Carrier carrier_;
    QNetworkAccessManager network_;
};

} // namespace wn
