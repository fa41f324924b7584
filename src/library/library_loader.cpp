/*
 * Reads from the store what the library paints: the summaries and categories in one go, and each
 * preview separately by document id. The shelf is prepared for the chosen sort before it is handed
 * over.
 */
#include "library/library_loader.h"

#include "store/document_store.h"

namespace wn {

QByteArray imageFromDataUrl(const QString& dataUrl) {
    static const QString marker = QStringLiteral(";base64,");
    const qsizetype at = dataUrl.indexOf(marker);
    if (!dataUrl.startsWith(QLatin1String("data:")) || at < 0) return {};
    // Decoding starts right after the marker: "data:image/png;base64,TQ==" yields the single byte
    // "M".
    return QByteArray::fromBase64(dataUrl.mid(at + marker.size()).toLatin1());
}

QByteArray readThumbImage(DocumentStore& store, const QString& docId) {
    const std::optional<Thumbnail> thumb = store.getThumb(docId);
    return thumb ? imageFromDataUrl(thumb->dataUrl) : QByteArray();
}

LibraryData loadLibraryData(DocumentStore& store, const QString& sort) {
    LibraryData data;
    data.shelf = Shelf(store.listSummaries());
    data.cats = store.listCategories();
    data.shelf.prepare(sort);
    return data;
}

} // namespace wn
