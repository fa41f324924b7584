/*
 * Runs the settings exchange first and the optional document exchange after it, both reporting
 * into one result; a throw from either reaches the caller, who then gets no result at all.
 */
#include "sync/sync_pass.h"

#include "sync/sync_documents.h"
#include "sync/sync_settings.h"

namespace wn {

SyncResult runSyncPass(DocumentStore& store, SyncDrive& drive, bool includeDocuments,
                       const std::function<void(const QString&)>& progress, const std::function<qint64()>& now) {
    SyncResult result;
    drive.folder();
    progress(QStringLiteral("Settings…"));
    result.settings = syncSettings(store, drive, now());
    if (!includeDocuments) return result;
    progress(QStringLiteral("Checking what changed…"));
    syncDocuments(store, drive, progress, now, result);
    return result;
}

} // namespace wn
