#pragma once
// The settings record both ways: the later edit wins. Nothing changed here while the pass runs is overwritten
// or left unsent: received settings and the time of a sending are stored only over the record the pass read.
#include "sync/sync_drive.h"

namespace wn {

class DocumentStore;

// "sent", "received" or "unchanged". `now`: the time of the pass's start, which a sending carries.
QString syncSettings(DocumentStore& store, SyncDrive& drive, qint64 now);

} // namespace wn
