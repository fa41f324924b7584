#pragma once
// One sync pass between this device's store and the sync folder: the settings (the later edit wins), then,
// when asked, the documents whose switch is on: changed ones sent, the other device's new ones fetched, and,
// where both sides changed a document since they last agreed, the other side's version kept as a separate
// document rather than overwritten. Runs on a worker thread; throws SyncError when a request fails (work
// already done stays done, and the index is then not written).
#include "sync/sync_drive.h"

#include <functional>

namespace wn {

class DocumentStore;

struct SyncResult {
    int pushed = 0;
    int pulled = 0;
    QStringList conflicts; // the titles of the copies kept
    QString settings;      // "sent", "received" or "unchanged"
};

SyncResult runSyncPass(DocumentStore& store, SyncDrive& drive, bool includeDocuments,
                       const std::function<void(const QString&)>& progress, const std::function<qint64()>& now);

} // namespace wn
