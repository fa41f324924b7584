#pragma once
// One load of what the library paints: the live documents' summaries (the previews themselves are read
// when their cards are painted) and the categories. Runs on a worker
// thread (the store serialises its own access).
#include "model/category.h"
#include "store/visible_docs.h"

namespace wn {

class DocumentStore;

struct LibraryData {
    Shelf shelf;
    QVector<Category> cats;
};

// The encoded image inside a "data:…;base64,…" text; empty when it is not one.
QByteArray imageFromDataUrl(const QString& dataUrl);
// The encoded preview of a document; empty when it has none. Throws StoreError when it cannot be read.
QByteArray readThumbImage(DocumentStore& store, const QString& docId);
// Throws StoreError when the lists cannot be read. The order of `sort` is worked out here too.
LibraryData loadLibraryData(DocumentStore& store, const QString& sort);

} // namespace wn
