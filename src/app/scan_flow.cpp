/*
 * Turns a photo or camera picture into a new document, or adds it as a page to the open one, and
 * then has its text recognised. The constructor fills callbacks for the questions put to the user,
 * and the flows call those instead of the dialogs. Slow work runs in futures whose watchers finish
 * on the interface thread, where the dialogs, editor and store updates happen. What recognition
 * found goes through applyToDocument, which picks the open document or the stored record at that
 * moment, since the user may have moved on meanwhile. The closing signals come after the change
 * has been attempted.
 */
#include "app/scan_flow.h"

#include "app/main_window.h"
#include "app/workspace_view.h"
#include "dialogs/camera_view.h"
#include "dialogs/corner_view.h"
#include "dialogs/scan_source.h"
#include "editor/editor.h"
#include "editor/page_actions.h"
#include "images/image_file.h"
#include "importing/scan_areas.h"
#include "importing/scan_reading.h"
#include "importing/scan_storing.h"
#include "library/library.h"
#include "model/ids.h"
#include "ocr/recognise.h"
#include "store/document_store.h"

#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QImageReader>
#include <QStandardPaths>
#include <QtConcurrent>

namespace wn {

ScanFlow::ScanFlow(DocumentStore& store, MainWindow& window) : QObject(&window), store_(store), window_(window) {
    askSource = [this] { return askScanSource(&window_); };
    pickPhoto = [this] {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return QFileDialog::getOpenFileName(&window_, QStringLiteral("Choose a photo of the page"),
                                            QDir(pictures).exists() ? pictures : QDir::homePath(), imageFileFilter());
    };
    adjust = [this](const QImage& photo, const PhotoCorners& corners) {
        return adjustCorners(&window_, photo, corners);
    };
    capture = [this] { return captureFromCamera(&window_); };
}

ScanFlow::~ScanFlow() = default;

void ScanFlow::createFromScan() {
    const QString source = askSource();
    // An answer that is neither word starts nothing.
    if (source == QLatin1String("photo")) fromPhoto();
    else if (source == QLatin1String("camera")) fromCamera();
}

// Carries the worker's outcome to the interface thread: the photo with its corners, or the failure
// as text. The exception is turned into text on the worker, so reading the result does not throw
// it again.
struct PhotoForCorners {
    QImage photo;
    PhotoCorners corners;
    QString failure;
};

void ScanFlow::fromPhoto() {
    const QString path = pickPhoto();
    if (path.isEmpty()) return;
    ProgressToast progress = window_.progressToast(QStringLiteral("Finding the page edges…"));
    // Decoding a phone photo and finding its corners take a moment: off the interface thread.
    auto* watcher = new QFutureWatcher<PhotoForCorners>(this);
    // The handler keeps its own copy of the progress notice, because fromPhoto returns long before
    // the photo is ready.
    connect(watcher, &QFutureWatcher<PhotoForCorners>::finished, this, [this, watcher, progress]() mutable {
        watcher->deleteLater();
        const PhotoForCorners found = watcher->result();
        if (!found.failure.isEmpty()) return progress.fail(found.failure);
        progress.close(); // the corner step is the answer, and the notice must not spin over it
        std::optional<CapturedPage> page;
        try {
            // An empty page means the user cancelled, and nothing is stored. Exceptions are caught
            // here because this runs from a signal, with no caller to take them.
            page = adjust(found.photo, found.corners);
        } catch (const std::exception& e) {
            const QString why = QString::fromUtf8(e.what());
            window_.toast(why.isEmpty() ? QStringLiteral("Could not read that photo.") : why,
                          QStringLiteral("bad"));
            return;
        }
        if (page) storeScan(*page);
    });
    // The future is set after finished is connected, so a job that ends at once is still noticed.
    // The job captures just the path and does not touch this object.
    watcher->setFuture(QtConcurrent::run([path] {
        PhotoForCorners out;
        try {
            out.photo = readScanPhoto(path);
            out.corners = photoCorners(out.photo);
        } catch (const std::exception& e) {
            out.failure = QString::fromUtf8(e.what());
        }
        return out;
    }));
}

void ScanFlow::fromCamera() {
    try {
        if (const std::optional<CapturedPage> page = capture()) storeScan(*page);
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        window_.toast(why.isEmpty() ? QStringLiteral("Could not open the camera.") : why, QStringLiteral("bad"));
    }
}

void ScanFlow::storeScan(const CapturedPage& page) {
    Document doc;
    try {
        // Storing comes first, so a failure leaves the current view as it was with only a notice
        // shown.
        doc = storeScanDocument(store_, page.blob, page.mime, page.width, page.height);
    } catch (const std::exception& e) {
        window_.toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return;
    }
    window_.library()->refreshLibrary();
    window_.showWorkspace();
    // The PDF argument is empty because the scan's picture is kept in the store as an asset. The
    // text of page index 0 is then read while the document is already open.
    window_.openDocument(doc, {});
    categoriseFromOcr(doc.id, 0, window_.progressToast(QStringLiteral("Reading the page…")));
}

void ScanFlow::scanIntoOpenDocument() {
    Editor* editor = window_.workspace()->editor();
    if (!editor->document()) return;
    std::optional<CapturedPage> page;
    try {
        page = capture();
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        window_.toast(why.isEmpty() ? QStringLiteral("Could not open the camera.") : why, QStringLiteral("bad"));
        return;
    }
    // The document may have been closed while the capture was on screen, so it is checked again.
    // Its id is taken only now, so the page goes to whichever document is open at this point.
    if (!page || !editor->document()) return;
    const QString docId = editor->document()->id;
    Asset asset;
    asset.id = newId();
    asset.docId = docId;
    asset.blob = page->blob;
    asset.mime = page->mime;
    asset.width = page->width;
    asset.height = page->height;
    asset.name = QStringLiteral("scan.jpg");
    try {
        // The asset is stored before any page refers to it; if that fails, no page is inserted.
        store_.putAsset(asset);
    } catch (const std::exception& e) {
        window_.toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return;
    }
    // The page's size is the picture's pixel size times one factor for both sides, so its
    // proportions stay the same.
    const QString pageId = editor->pageActions().insertScanPage(asset.id, page->width * SCAN_POINTS_PER_PIXEL,
                                                                page->height * SCAN_POINTS_PER_PIXEL);
    readAddedPage(docId, pageId, page->blob);
}

// In the background, never in the student's way: a failure costs nothing but the page's blanks and a
// subject guess.
void ScanFlow::readAddedPage(const QString& docId, const QString& pageId, const QByteArray& image) {
    using Watcher = QFutureWatcher<RecognisedPage>;
    auto* watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [this, watcher, docId, pageId] {
        watcher->deleteLater();
        RecognisedPage read;
        bool recognised = true;
        QString filedUnder;
        try {
            // result() throws again whatever recognition threw, so a failure is handled here and
            // not in the background job.
            read = watcher->result();
        } catch (const std::exception& e) {
            recognised = false;
            // The page number is looked up only for the log; it stays 0 when the stored record
            // does not hold the page.
            int n = 0;
            if (const std::optional<Document> doc = store_.getDoc(docId))
                for (const Page& p : doc->pages)
                    if (p.id == pageId) n = p.n;
            qWarning("[Wispel Notes] OCR failed for page %d: %s", n, e.what());
        }
        if (recognised) {
            try {
                const QMap<QString, QStringList> learned = store_.learnedMap();
                // The page is found by its id, because pages may have been added, moved or deleted
                // while recognition ran. filedUnder is set only inside the change, so a document
                // that has gone produces no notice.
                applyToDocument(docId, [&](Document& doc) {
                    for (Page& page : doc.pages)
                        if (page.id == pageId) {
                            page.ocrText = read.text;
                            page.ocrAreas = scanPageAreas(read, page);
                        }
                    if (const std::optional<QString> subject = subjectFromAddedPage(doc, read.text, learned)) {
                        doc.category = *subject;
                        filedUnder = *subject;
                    }
                });
            } catch (const std::exception& e) {
                qWarning("[Wispel Notes] the scanned page's reading was not kept: %s", e.what());
            }
        }
        // The library is refreshed and the user told only when a subject was actually assigned.
        if (!filedUnder.isEmpty()) {
            window_.library()->refreshLibrary();
            window_.toast(QStringLiteral("Filed under %1.").arg(filedUnder), QStringLiteral("ok"));
        }
        // Sent on every path, also after a failed recognition, so a listener can wait for it.
        emit pageRead(docId);
    });
    watcher->setFuture(recognisePageLayout(image));
}

// The document open in the workspace is changed there (its next save carries the change, and nothing the
// student does meanwhile is overwritten); otherwise the stored record is.
void ScanFlow::applyToDocument(const QString& docId, const std::function<void(Document&)>& change) {
    Editor* editor = window_.workspace()->editor();
    // The id must match as well, because another document may have been opened since the work
    // began.
    if (editor->document() && editor->document()->id == docId) {
        // The change is made on a copy, so if it throws, the editor's document is left untouched.
        // Pages and record are then handed back separately, and queueSave sees to the writing.
        Document updated = *editor->document();
        change(updated);
        editor->editObjects([&](QVector<Page>& pages) { pages = updated.pages; }, false);
        editor->updateRecord(updated);
        editor->queueSave();
        return;
    }
    std::optional<Document> doc = store_.getDoc(docId);
    // The change is not called at all when the record is gone; callers notice because the
    // variables it would fill stay empty.
    if (!doc) return;
    change(*doc);
    store_.putDoc(*doc);
}

void ScanFlow::categoriseFromOcr(const QString& docId, int pageIndex, ProgressToast progress) {
    QByteArray image;
    try {
        const std::optional<Document> doc = store_.getDoc(docId);
        // page stays null for a missing document or an index past its last page. It points into
        // doc, so it must not be used outside this block, which is why the bytes are copied to
        // image.
        const Page* page = doc && pageIndex < doc->pages.size() ? &doc->pages[pageIndex] : nullptr;
        if (page && page->from && !page->from->assetId.isEmpty())
            if (const std::optional<Asset> asset = store_.getAsset(page->from->assetId)) image = asset->blob;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] OCR failed: %s", e.what());
    }
    using Watcher = QFutureWatcher<RecognisedPage>;
    auto* watcher = new Watcher(this);
    connect(watcher, &Watcher::finished, this, [this, watcher, docId, pageIndex, progress]() mutable {
        watcher->deleteLater();
        RecognisedPage recognised;
        try {
            recognised = watcher->result();
        } catch (const std::exception& e) {
            // recognised keeps its empty default, so the document still goes through
            // readScannedPage.
            qWarning("[Wispel Notes] OCR failed: %s", e.what()); // counts as no text
        }
        try {
            QMap<QString, QStringList> learned = store_.learnedMap();
            // Filled only if applyToDocument finds the document and runs the change. That is how
            // the code below tells a finished reading from a deleted document.
            std::optional<ScanReading> reading;
            applyToDocument(docId,
                            [&](Document& doc) { reading = readScannedPage(doc, pageIndex, recognised, learned); });
            if (reading) progress.done(reading->message, reading->kind);
            else progress.close(); // the document went meanwhile: nothing to say
        } catch (const std::exception& e) {
            progress.fail(QString::fromUtf8(e.what()));
        }
        // The refresh and the signal follow every outcome, including a change that threw.
        window_.library()->refreshLibrary();
        emit read(docId);
    });
    // Without a picture, a future that is already finished carries an empty result, so the same
    // handler still runs and the progress notice is not left open.
    watcher->setFuture(image.isEmpty() ? QtFuture::makeReadyFuture(RecognisedPage()) : recognisePageLayout(image));
}

} // namespace wn
