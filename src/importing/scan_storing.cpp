/*
 * Stores a scan's picture and its one-page document in a single transaction, then tries to add a
 * preview.
 */
#include "importing/scan_storing.h"

#include "importing/scan_reading.h"
#include "model/ids.h"
#include "store/document_store.h"
#include "thumbs/thumbnail.h"

namespace wn {

Document storeScanDocument(DocumentStore& store, const QByteArray& jpeg, const QString& mime, int width, int height) {
    Document doc;
    store.transaction([&] {
        Asset asset;
        asset.id = newId();
        asset.blob = jpeg;
        asset.mime = mime;
        asset.width = width;
        asset.height = height;
        asset.name = QStringLiteral("scan.jpg");
        store.putAsset(asset);
        // The document needs the picture's id and the picture needs the document's, so the asset
        // is written again once both exist. A picture of 1275 by 1650 pixels makes a page of 612
        // by 792 points.
        doc = makeScanDocument(SCAN_TITLE, asset.id, width * SCAN_POINTS_PER_PIXEL, height * SCAN_POINTS_PER_PIXEL);
        asset.docId = doc.id; // so purge and sweep find it
        store.putAsset(asset);
        store.putDoc(doc);
    });
    // This runs after the transaction, so a failing preview cannot undo the stored scan.
    try {
        if (const std::optional<QByteArray> thumb = renderScanThumbnail(jpeg, doc.pages.first()))
            store.putThumb(doc.id, thumbnailDataUrl(*thumb));
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the scan's preview was not stored: %s", e.what());
    }
    return doc;
}

} // namespace wn
