#pragma once
// A document's record as it travels between devices, and what of it belongs to one device only. A document
// file carries, beside the record, `base`: the fingerprint of the version its writer knew it replaced, so a
// device can tell a version made from its own from one made beside it.
#include "model/document.h"

#include <QJsonObject>
#include <optional>

namespace wn {

// The record as it travels: without machine-bound file references or raw bytes.
QJsonObject outgoingRecord(const Document& doc);
// A document file: the record, and `base` when the file replaces one.
QJsonObject documentFile(const Document& doc, const std::optional<QString>& base);

struct ReceivedRecord {
    Document doc;                // as it will be stored here: without `base`
    QString print;               // its fingerprint
    std::optional<QString> base; // none in a first sending, and in files written before bases were kept
};
// The record a document file holds; nothing when it holds none, or another document's.
std::optional<ReceivedRecord> receivedRecord(const QJsonObject& file, const QString& id);

// The other device's version, to be stored in place of `mine`, with what belongs to this device kept: where
// its PDF is and (when `assetHere`, the kept copy being this device's) that copy, its hand-in, due day and
// study session, its star, zoom, sync and lock state, and the file references kept outside `source`.
Document takenInPlace(Document theirs, const Document& mine, bool assetHere);

} // namespace wn
