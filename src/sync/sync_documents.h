#pragma once
// The documents part of a pass. Each document whose switch is on is compared with its file on Drive: a new
// version here is sent, a version made there from this one is taken in place, and when neither was made from
// the other, the other device's version is kept beside this one as a separate document before this one is
// sent. A file is replaced only while it is still the one read, so no version goes that nobody has read.
// Documents the other device added are fetched.
#include "sync/sync_drive.h"

#include <functional>

namespace wn {

class DocumentStore;
struct SyncResult;

void syncDocuments(DocumentStore& store, SyncDrive& drive,
                   const std::function<void(const QString&)>& progress, const std::function<qint64()>& now,
                   SyncResult& result);

} // namespace wn
