/*
 * Exports the open document as a PDF or as one picture per page, and records the time when it is
 * handed in. Both ways in, with or without the sheet, go through exportChoice, which copies the
 * document, builds on a worker thread and comes back to the interface thread to write the files. A
 * PDF then asks for a path, while pictures go straight to a folder. One export runs at a time, and
 * the outcome reaches the caller as a true or false that decides whether the hand-in is noted.
 */
#include "app/hand_in.h"

#include "app/finished_pdf.h"

#include "dialogs/export_sheet.h"
#include "editor/editor.h"
#include "export/export_document.h"
#include "handin/finished_file.h"
#include "handin/worksheet_file.h"
#include "pdfio/rasterise.h"
#include "store/document_store.h"
#include "ui/toast.h"
#include "ui/toast_stack.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

namespace {

// What one export produced off the interface thread: the PDF, or its pictures, or why not.
struct Built {
    // Filled for pictures as well, since they are rendered from this PDF's bytes. When the error
    // is not empty, the other fields are not used.
    ExportResult result;
    QVector<RenderedPage> pictures;
    QString error;
};

} // namespace

HandIn::HandIn(DocumentStore& store, Editor& editor, ToastStack& toasts, QWidget* window)
    : QObject(window), store_(store), editor_(editor), toasts_(toasts), window_(window) {
    choosePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(window_, QStringLiteral("Save the finished PDF"), suggested,
                                            QStringLiteral("PDF (*.pdf)"));
    };
    openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    pictureFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Some systems report no download folder; the home folder takes its place so the pictures have
    // somewhere to go.
    if (pictureFolder.isEmpty()) pictureFolder = QDir::homePath();
    lastFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

HandIn::~HandIn() {
    // The worker holds a reference to the store, so a build under way must end before the store
    // can go. With no build started this returns at once.
    running_.waitForFinished();
}

void HandIn::handIn() {
    const Document* doc = editor_.currentDoc();
    if (!doc) return;
    // The document handed in is this one, whatever is open by the time the file is written.
    exportChoice(defaultExportChoice(*doc, settingsOrDefaults(store_)), [this, id = doc->id](bool written) {
        if (written) markHandedIn(id);
    });
}

void HandIn::exportWithSheet() {
    const Document* doc = editor_.currentDoc();
    if (!doc) return;
    // No value means the sheet was dismissed, and nothing is exported. No callback is passed here,
    // so an export through the sheet does not mark the document as handed in.
    const std::optional<ExportChoice> choice =
        askForExport(*doc, editor_.currentPageNumber(), settingsOrDefaults(store_), window_);
    if (choice) exportChoice(*choice);
}

// The callback may be empty, hence the wrapper. It gets false at once when no document is open or
// another export is running; otherwise it is called from the interface thread after the files are
// written or the attempt has failed.
void HandIn::exportChoice(const ExportChoice& choice, const std::function<void(bool)>& done) {
    const auto finish = [done](bool written) {
        if (done) done(written);
    };
    const Document* open = editor_.currentDoc();
    if (!open || busy_) return finish(false);
    busy_ = true;
    // The document as it is now, and the worksheet's bytes: the build works on copies.
    editor_.flush();
    const Document doc = *open;
    const QByteArray pristine = editor_.currentPristine();
    // Any format other than "pdf" takes the picture route, where "jpg" gives JPEG and the rest
    // PNG.
    const bool pictures = choice.format != QLatin1String("pdf");
    const int pages = int(choice.pageNumbers.size());
    ProgressToast progress =
        toasts_.progressToast(pictures ? QStringLiteral("Rendering %1 page%2…").arg(pages).arg(pages == 1 ? "" : "s")
                                       : QStringLiteral("Preparing the finished PDF…"));
    DocumentStore& store = store_;
    auto* watcher = new QFutureWatcher<Built>(this);
    // The watcher lives on the interface thread, so this runs there and may touch toasts and
    // dialogs. The captures are copies, because the caller's choice and callback may be gone by
    // then.
    connect(watcher, &QFutureWatcherBase::finished, this, [=, this]() mutable {
        watcher->deleteLater();
        busy_ = false;
        const Built built = watcher->result();
        if (!built.error.isEmpty()) {
            progress.done(built.error, QStringLiteral("bad"));
            return finish(false);
        }
        if (!pictures) {
            // The progress toast goes before the save dialog opens; savePdf reports the outcome
            // with a toast of its own.
            progress.close();
            return savePdf(choice, doc, pristine, built.result, done);
        }
        // Names and pictures are matched by position, so the first chosen page's name goes with
        // the first picture. The loop stops at the shorter of the two lists.
        const QStringList names = pictureNames(choice.fileName, choice.format, choice.pageNumbers);
        try {
            QDir().mkpath(pictureFolder);
            for (qsizetype i = 0; i < built.pictures.size() && i < names.size(); ++i)
                writeWhole(unusedPath(pictureFolder, names[i]), built.pictures[i].bytes);
        } catch (const std::exception& e) {
            progress.done(QStringLiteral("Export failed: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("bad"));
            return finish(false);
        }
        const qsizetype n = built.pictures.size();
        // Saved without a dialog: the notice says where, and a click on it opens that folder.
        const QString folder = QDir(pictureFolder).dirName();
        progress.done(n == 1 ? QStringLiteral("Exported one image. It is in %1 — click to open the folder.").arg(folder)
                             : QStringLiteral("Exported %1 images, one per page. They are in %2 — click to open the "
                                              "folder.")
                                   .arg(n)
                                   .arg(folder));
        // The toast may already have gone, so it is checked first. The folder is copied into the
        // handler, so a click opens the one these pictures went to even if pictureFolder is
        // changed later.
        if (Toast* notice = progress.toast())
            connect(notice, &Toast::clicked, this, [this, folder = pictureFolder] { openFolder(folder); });
        finish(true);
    });
    // Runs on a worker thread: apart from the store, it works on its own copies and touches
    // neither the editor nor any widget. Empty worksheet bytes mean there is no worksheet and are
    // passed on as no value.
    const QFuture<Built> build = QtConcurrent::run([&store, doc, pristine, choice, pictures]() -> Built {
        Built built;
        const FinishedPdf pdf =
            buildFinishedPdf(store, doc, pristine.isEmpty() ? std::nullopt : std::optional(pristine), choice);
        built.result = pdf.result;
        built.error = pdf.error;
        if (!built.error.isEmpty()) return built;
        if (!pictures) return built;
        try {
            RasteriseOptions options;
            options.mime = choice.format == QLatin1String("jpg") ? QStringLiteral("image/jpeg")
                                                                 : QStringLiteral("image/png");
            // The pictures are made from the finished PDF, so they show what the PDF would. A
            // failure is caught here and kept as a sentence; left to escape, it would be thrown
            // again on the interface thread when the result is read.
            built.pictures = rasterisePdf(built.result.bytes, options);
        } catch (const std::exception& e) {
            const QString reason = QString::fromUtf8(e.what());
            built.error = QStringLiteral("Could not render the images: %1")
                              .arg(reason.isEmpty() ? QStringLiteral("unknown") : reason);
        }
        return built;
    });
    // Kept without its result type, just so the destructor has something to wait for.
    running_ = QFuture<void>(build);
    // Set after the connection, so that even a build that ends at once reaches the handler.
    watcher->setFuture(build);
}

// Asks for the path, checks it, writes, and only then remembers the folder. Each way out reports
// through the callback, and only a completed write reports true.
void HandIn::savePdf(const ExportChoice& choice, const Document& doc, const QByteArray& pristine,
                     const ExportResult& result, const std::function<void(bool)>& done) {
    const auto finish = [done](bool written) {
        if (done) done(written);
    };
    const QString suggested = QDir(lastFolder_).filePath(safeFileName(choice.fileName));
    const QString path = choosePath(suggested);
    if (path.isEmpty()) return finish(false); // cancelled: nothing written, nothing said
    // Checked before anything is written: saving over the worksheet would replace the student's
    // original with the finished copy.
    if (isWorksheetFile(path, doc, pristine.isEmpty() ? std::nullopt : std::optional(pristine))) {
        toasts_.toast(OVER_WORKSHEET, QStringLiteral("bad"));
        return finish(false);
    }
    try {
        writeWhole(path, result.bytes);
    } catch (const std::exception& e) {
        toasts_.toast(QStringLiteral("Export failed: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("bad"));
        return finish(false);
    }
    // Reached only after a successful write, so a cancelled or failed save leaves the next
    // suggestion in the earlier folder.
    lastFolder_ = QFileInfo(path).absolutePath();
    // One toast is shown, not two: the font note takes the place of the export summary.
    if (!result.fontFallbackWarnings.isEmpty())
        toasts_.toast(FONT_FALLBACK_NOTE, QStringLiteral("warn"));
    else
        toasts_.toast(QStringLiteral("Exported ") + exportSummary(result) + QStringLiteral("."), QStringLiteral("ok"));
    finish(true);
}

// The file is in the student's hands: a failure to note it is not a failed hand-in, so it is only logged.
// Only the time is written, on the record as stored: the document may have closed meanwhile, and a locked
// one's stored pages are sealed, so nothing of its pages is ever written from here.
void HandIn::markHandedIn(const QString& docId) {
    // Taken once, so the stored record and the editor's copy carry the same time.
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    try {
        // When the store reports that nothing was updated, the editor's copy stays as it is and no
        // signal is sent.
        if (!store_.updateDocFields(docId, [at](Document& doc) { doc.handedInAt = at; })) return;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the hand-in time was not saved: %s", e.what());
        return;
    }
    // The editor's copy learns it too, so its next save keeps it.
    if (const Document* open = editor_.currentDoc(); open && open->id == docId) {
        // The editor gives out its document as const, so the time is set on a copy and handed back
        // through updateRecord.
        Document noted = *open;
        noted.handedInAt = at;
        editor_.updateRecord(noted);
    }
    // Sent once the time is stored, also when the document is no longer the open one.
    emit handedIn(docId);
}

} // namespace wn
