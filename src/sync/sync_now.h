#pragma once
// "Sync now": signs in when needed (on the interface thread), runs one pass on a worker thread, and reports
// progress and the outcome back on the interface thread.
#include "sync/sync_pass.h"

#include <QFuture>
#include <QObject>
#include <atomic>

namespace wn {

class DriveSession;

struct SyncOutcome {
    SyncResult result;
    QString error; // empty on success
};

// What the "Sync now" row says after a pass: "Done — settings sent, 2 sent, 1 received." or "Already up to
// date.", then, when copies were kept, " Kept both copies of: {titles} — nothing was overwritten."
QString syncDoneText(const SyncResult& result);

class SyncRunner : public QObject {
    Q_OBJECT
  public:
    SyncRunner(DriveSession& session, DocumentStore& store, QObject* parent = nullptr);
    // Stops a pass under way at its next request and waits for it: it uses the store.
    ~SyncRunner() override;

    bool isRunning() const { return running_; }
    // Starts a pass unless one runs; `progress` and `done` are called on this thread.
    void syncNow(bool includeDocuments, std::function<void(const QString&)> progress,
                 std::function<void(const SyncOutcome&)> done);

  private:
    DriveSession& session_;
    DocumentStore& store_;
    QString folderId_; // found once per run
    bool running_ = false;
    QFuture<void> pass_;
    std::atomic_bool stop_ = false;
};

} // namespace wn
