#include "library/library_loader.h"

#include "store/document_store.h"

#include <QSet>

namespace wn {

QByteArray imageFromDataUrl(const QString& dataUrl) {
    static const QString marker = QStringLiteral(";base64,");
    const qsizetype at = dataUrl.indexOf(marker);
    if (!dataUrl.startsWith(QLatin1String("data:")) || at < 0) return {};
    return QByteArray::fromBase64(dataUrl.mid(at + marker.size()).toLatin1());
}

LibraryData loadLibraryData(DocumentStore& store) {
    LibraryData data;
    data.docs = store.listDocs();
    data.cats = store.listCategories();
    QSet<QString> live;
    for (const Document& d : data.docs)
        live.insert(d.id);
    try {
        for (const Thumbnail& t : store.listThumbs()) {
            if (!live.contains(t.docId)) continue;
            const QByteArray image = imageFromDataUrl(t.dataUrl);
            if (!image.isEmpty()) data.thumbs.insert(t.docId, image);
        }
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] thumbnails could not be read: %s", e.what());
    }
    return data;
}

} // namespace wn
