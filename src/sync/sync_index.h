#pragma once
// The index of synced documents ("manifest.json"): for each document, the fingerprint of the version its
// file held when a pass last wrote or read it. Only a hint that spares unchanged documents a transfer (every
// decision reads the document's own file), and written so that what another pass wrote meanwhile stays.
#include "sync/sync_drive.h"

#include <QJsonObject>

namespace wn {

class SyncIndex {
  public:
    static SyncIndex read(SyncDrive& drive);

    QStringList ids() const { return entries_.keys(); }
    // Empty when the index has no entry for the document.
    QString fingerprint(const QString& id) const;
    // The document's file holds the version `print`, last changed at `updatedAt`.
    void note(const QString& id, const QString& print, qint64 updatedAt);
    // Writes the notes this pass made over the index as it is on Drive by then; nothing when there are none.
    // When other passes keep writing it meanwhile, it is left to the next pass.
    void write(SyncDrive& drive);

  private:
    std::optional<SyncFile> file_;
    QJsonObject entries_;
    QJsonObject notes_;
};

} // namespace wn
