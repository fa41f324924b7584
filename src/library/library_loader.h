#pragma once
// One load of everything the library paints: the live documents, the categories and every document's
// stored preview. Runs on a worker thread (the store serialises its own access).
#include "model/category.h"
#include "model/document.h"

#include <QHash>

namespace wn {

class DocumentStore;

struct LibraryData {
    QVector<Document> docs;
    QVector<Category> cats;
    QHash<QString, QByteArray> thumbs; // document id → encoded image
};

// The encoded image inside a "data:…;base64,…" text; empty when it is not one.
QByteArray imageFromDataUrl(const QString& dataUrl);
// Throws StoreError when the lists cannot be read. A failed thumbnail read only leaves previews out.
LibraryData loadLibraryData(DocumentStore& store);

} // namespace wn
