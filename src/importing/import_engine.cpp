/*
 * Takes a PDF's bytes to a library record, with the content hash serving as the document's id.
 * lookUpImport reads that id back, opening a locked subject on the way if it must; reopenImport
 * repairs a document that was found, and importNewDocument builds one from the bytes. The last two
 * share keepCopy and one rule: the bytes are kept as an asset only when there is no file handle to
 * reopen from.
 */
#include "importing/import_engine.h"

#include "importing/import_reading.h"
#include "model/ids.h"
#include "model/page_ops.h"
#include "model/readers.h"
#include "model/reconcile.h"
#include "pdfio/loaded_document.h"
#include "store/document_store.h"
#include "store/visible_docs.h"
#include "thumbs/thumbnail.h"

#include <QDebug>

namespace wn {

ImportLookup lookUpImport(DocumentStore& store, const QString& hash, const SubjectOpener& open) {
    try {
        return {store.getDocForOpening(hash), false};
    } catch (const LockedCategoryError& locked) {
        if (!open || !locked.categoryId) throw;
        std::optional<Category> subject;
        for (const Category& c : store.listCategories())
            if (c.id == *locked.categoryId) subject = c;
        if (!subject) throw;
        if (!open(*subject)) return {std::nullopt, true};
        // This read stands outside the try, so a LockedCategoryError from it goes to the caller
        // and the password is asked for once at most.
        return {store.getDocForOpening(hash), false};
    }
}

static QString keepCopy(DocumentStore& store, const QString& docId, const QByteArray& bytes,
                        const QString& name) {
    Asset copy;
    copy.id = newId();
    copy.docId = docId;
    copy.blob = bytes;
    copy.mime = QStringLiteral("application/pdf");
    copy.name = name;
    return store.putAsset(copy).id;
}

Reopened reopenImport(DocumentStore& store, Document& doc, const QByteArray& bytes, const QString& name,
                      const QString& handle) {
    // The lines below dereference the source, so a document without one gets an empty one; that
    // alone does not count as a change to save.
    if (!doc.source) doc.source = Source();
    Reopened out;
    bool changed = false;
    if (doc.deletedAt) {
        doc.deletedAt.reset();
        out.restored = changed = true;
    }
    // With "A" stored, an incoming "B" replaces it, an incoming "A" writes nothing, and an empty
    // handle leaves "A" in place without making a copy.
    if (!handle.isEmpty() && doc.source->handle != handle) {
        // The place the file was just found is the one to reopen it from; an old one may be gone.
        doc.source->handle = handle;
        changed = true;
    } else if (handle.isEmpty() && doc.source->handle.isEmpty() && doc.source->assetId.isEmpty()) {
        doc.source->assetId = keepCopy(store, doc.id, bytes, name);
        changed = true;
    }
    if (changed) store.saveDocRespectingLock(doc);
    out.savedAnswers = answeredCount(doc);
    return out;
}

QString reopenedMessage(int savedAnswers) {
    return savedAnswers == 1 ? QStringLiteral("Reopened with 1 saved answer.")
                             : QStringLiteral("Reopened with %1 saved answers.").arg(savedAnswers);
}

QString restoredMessage(const Document& doc) {
    return QStringLiteral("Restored \"%1\" from Recently Deleted.").arg(displayTitle(doc.title, doc.name));
}

NewImport importNewDocument(DocumentStore& store, const QByteArray& bytes, const QString& hash,
                            const QString& name, const QString& handle) {
    // Loading comes before any write to the store, so a PDF that throws here leaves nothing
    // behind.
    const LoadedDocument loaded = loadDocument(bytes);
    const PdfDocument& pdf = *loaded.doc;
    NewDocument args;
    args.id = hash;
    args.fileHash = hash;
    args.name = name;
    args.size = bytes.size();
    args.handle = handle;
    Document doc = makeDocument(args);

    QVector<PageDims> sizes;
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const QSizeF s = pdf.pageSize(i);
        sizes.append({s.width(), s.height()});
    }
    std::optional<QVector<std::optional<QString>>> labels;
    if (const std::optional<QStringList> read = pdf.pageLabels()) {
        labels.emplace();
        for (const QString& l : *read)
            labels->append(l);
    }
    reconcilePages(doc, sizes, labels);

    const DocumentDetection detection = readImportDetection(name, pdf, store.learnedMap());
    doc.title = detection.title;
    doc.detected = detection.detected;
    // A weaker guess leaves the category as makeDocument set it, but is still returned for the
    // caller to use.
    if (detection.guess.confidence == Confidence::High) doc.category = detection.guess.subject;
    if (handle.isEmpty()) doc.source->assetId = keepCopy(store, doc.id, bytes, name);
    store.putDoc(doc);

    // The record is already written, so failing to store the preview costs only the picture.
    if (const std::optional<QByteArray> thumb = renderThumbnail(pdf)) {
        try {
            store.putThumb(doc.id, thumbnailDataUrl(*thumb));
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] Could not store the preview: %s", e.what());
        }
    }
    return {doc, detection.guess};
}

} // namespace wn
