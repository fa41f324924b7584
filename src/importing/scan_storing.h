#pragma once
// A straightened page stored as a new scan document: the picture as an asset owned by the document, the
// document with one page sized at 150 pixels per inch, and its library preview.
#include "model/document.h"

#include <QByteArray>

namespace wn {

class DocumentStore;

// Scans are stored at a fixed 150 pixels per inch.
inline constexpr double SCAN_POINTS_PER_PIXEL = 72.0 / 150.0;

// The picture and the document are written together or not at all (StoreError); a preview that cannot be
// made or stored is only logged.
Document storeScanDocument(DocumentStore& store, const QByteArray& jpeg, const QString& mime, int width, int height);

} // namespace wn
