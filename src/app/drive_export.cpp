/*
 * Saves the open document to Google Drive as a finished PDF, either when the user asks or as a
 * backup when the document closes. Both paths flush the editor, settle an ExportChoice and hand a
 * copy of the document to build, which makes the PDF on a worker thread and then calls back to
 * start the upload. Toasts tell the user how it went. finished is emitted when a started build has
 * run its course, whether it worked or not; the early returns before a build emit nothing.
 */
#include "app/drive_export.h"

#include "app/finished_pdf.h"
#include "dialogs/export_sheet.h"
#include "drive/drive_session.h"
#include "editor/editor.h"
#include "handin/finished_file.h"
#include "model/readers.h"
#include "store/document_store.h"
#include "ui/toast_stack.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

// Two DriveFiles share one session: files_ serves the user's own saves and may ask for a sign-in,
// while backups_ works only when already signed in. The dialog sits behind askChoice, so another
// function can supply the choice.
DriveExport::DriveExport(DocumentStore& store, Editor& editor, ToastStack& toasts, DriveSession& drive,
                         QWidget* window)
    : QObject(window), store_(store), editor_(editor), toasts_(toasts), drive_(drive), files_(drive, this),
      backups_(drive, this, DriveFiles::SignIn::OnlyWhenSignedIn), window_(window) {
    askChoice = [this](const Document& doc, int page, const Settings& settings) {
        return askForExport(doc, page, settings, window_);
    };
}

// The worker threads hold a reference to the store, so running builds must end before this object
// lets go.
DriveExport::~DriveExport() {
    for (QFuture<void>& build : builds_) build.waitForFinished();
}

// Builds the PDF in the background and passes it to then in the thread of this object, where
// toasts may be shown. The watcher is a child of this object, so then is not called once the
// object is gone.
void DriveExport::build(const Document& doc, const QByteArray& pristine, const ExportChoice& choice,
                        std::function<void(const FinishedPdf&)> then) {
    auto* watcher = new QFutureWatcher<FinishedPdf>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        then(watcher->result());
    });
    // The document, the pristine bytes and the choice are copied, so the editor may change or
    // close the document meanwhile. Only the store is shared with the worker.
    const QFuture<FinishedPdf> pdf = QtConcurrent::run([&store = store_, doc, pristine, choice] {
        // Empty bytes mean there is no original file, which buildFinishedPdf takes as nullopt.
        return buildFinishedPdf(store, doc, pristine.isEmpty() ? std::nullopt : std::optional(pristine), choice);
    });
    // A backup and a save may build at once: every one still running is waited for, not just the latest.
    builds_.removeIf([](const QFuture<void>& build) { return build.isFinished(); });
    builds_.append(QFuture<void>(pdf));
    // Set only after finished is connected, so that a build that ends at once is not missed.
    watcher->setFuture(pdf);
}

// Asks for the export choice, builds the PDF and uploads it. Cancelling the dialog ends it without
// a word.
void DriveExport::exportToDrive() {
    const Document* open = editor_.currentDoc();
    if (!open || saving_) return; // a press while a copy is under way is not a second copy
    if (!drive_.config().isConfigured()) {
        toasts_.toast(drive_.config().blockedMessage(), QStringLiteral("warn"));
        return;
    }
    std::optional<ExportChoice> choice = askChoice(*open, editor_.currentPageNumber(), settingsOrDefaults(store_));
    if (!choice) return;
    choice->format = QStringLiteral("pdf"); // Drive keeps the finished PDF
    if (!choice->fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) choice->fileName += QStringLiteral(".pdf");
    editor_.flush();
    saving_ = true;
    // Each way out from here on must call this: while saving_ stays true, further presses are
    // ignored.
    const auto ended = [this] {
        saving_ = false;
        emit finished();
    };
    const ExportChoice chosen = *choice;
    build(*open, editor_.currentPristine(), chosen, [this, chosen, ended](const FinishedPdf& pdf) {
        if (!pdf.error.isEmpty()) {
            toasts_.toast(pdf.error, QStringLiteral("bad"));
            ended();
            return;
        }
        ProgressToast progress = toasts_.progressToast(QStringLiteral("Signing in to Google Drive…"));
        const QString summary = exportSummary(pdf.result);
        const bool fallback = !pdf.result.fontFallbackWarnings.isEmpty();
        files_.uploadToDrive(pdf.result.bytes, chosen.fileName,
                             [progress, summary, fallback, ended](const DriveResult<DriveFile>& upload) mutable {
                                 // A cancelled sign-in arrives as an error too, so it is tested
                                 // before the general case. A font fallback still means the file
                                 // was saved, but its warning takes the place of the summary.
                                 if (upload.error == SIGN_IN_CANCELLED)
                                     progress.close(); // the user said no: nothing more to say
                                 else if (!upload.error.isEmpty())
                                     progress.done(QStringLiteral("Could not save to Drive: %1").arg(upload.error),
                                                   QStringLiteral("bad"));
                                 else if (fallback)
                                     progress.done(FONT_FALLBACK_NOTE, QStringLiteral("warn"));
                                 else
                                     progress.done(QStringLiteral("Saved to Drive: ") + summary + QStringLiteral("."));
                                 ended();
                             });
    });
}

// Makes the backup without asking anything. Each condition that is not met ends it quietly, apart
// from a missing sign-in, which is mentioned once.
void DriveExport::autoBackupOnClose() {
    const Document* open = editor_.currentDoc();
    if (!open) return;
    editor_.flush();
    // Copied by value because the document is closing and the checks and the build still need it.
    const Document doc = *open;
    const QByteArray pristine = editor_.currentPristine();
    Settings settings;
    try {
        settings = store_.getSettings();
    } catch (const std::exception&) {
        return;
    }
    if (settings.backup.autoDrive != QLatin1String("on-close") || !drive_.config().isConfigured()) return;
    // A worksheet only looked at never fills up a student's Drive.
    if (allObjects(doc).isEmpty()) return;
    // A locked subject's work never leaves the device in the clear.
    try {
        // If the categories cannot be read, no backup is made, because a lock could not be ruled
        // out.
        for (const Category& c : store_.listCategories())
            if (c.name == doc.category && c.lock) return;
    } catch (const std::exception&) {
        return;
    }
    if (!drive_.hasLiveToken()) {
        // exchange returns the old value and sets the flag in one step, so the toast appears on
        // the first close only.
        if (!std::exchange(warnedSignIn_, true))
            toasts_.toast(QStringLiteral("Automatic backup is on, but Google needs you to sign in first — use \"Save to "
                                         "Drive\" once and the rest of this session backs up on its own."),
                          QStringLiteral("warn"));
        return;
    }
    ExportChoice choice = defaultExportChoice(doc, settings);
    choice.format = QStringLiteral("pdf");
    // The default choice is overridden so that the backup holds the whole document: every page by
    // its own number, with the paper.
    choice.pageNumbers.clear();
    for (const Page& p : doc.pages) choice.pageNumbers.append(p.n);
    choice.includePaper = true;
    choice.numberPages = false;
    choice.watermark = false; // the student's own safety copy carries no credit mark
    // An untitled maths.pdf is backed up as maths.pdf, since its extension is removed before .pdf
    // is added; with neither title nor name it becomes Document.pdf.
    const QString base = !doc.title.isEmpty() ? doc.title : stripExtension(doc.name);
    const QString name = (base.isEmpty() ? QStringLiteral("Document") : base) + QStringLiteral(".pdf");
    build(doc, pristine, choice, [this, name](const FinishedPdf& pdf) {
        const auto failed = [this](const QString& reason) {
            qWarning("[Wispel Notes] automatic backup did not finish: %s", qPrintable(reason));
            toasts_.toast(QStringLiteral("Automatic backup did not finish: %1").arg(reason), QStringLiteral("warn"));
            emit finished();
        };
        if (!pdf.error.isEmpty()) return failed(pdf.error);
        backups_.backupToDrive(pdf.result.bytes, name, [this, failed](const DriveResult<bool>& done) {
            if (!done.error.isEmpty()) return failed(done.error);
            try {
                // The backup is already in Drive at this point, so a failure to store its time is
                // only logged and the success is still shown.
                store_.putSettings({{"backup", QJsonObject{{"lastBackupAt", QDateTime::currentMSecsSinceEpoch()}}}});
            } catch (const std::exception& e) {
                qWarning("[Wispel Notes] the backup time was not saved: %s", e.what());
            }
            toasts_.toast(QStringLiteral("Backed up to Drive."), QStringLiteral("ok"));
            emit finished();
        });
    });
}

} // namespace wn
