/*
 * Takes a PDF's bytes to an open document. The public entries end in importBuffer, or in lookUp
 * when the hash is already known; lookUp then either reopens the document it finds or makes a new
 * one. Hashing and the store's heavier work run in pool_, while questions, toasts and window
 * changes happen in continuations bound to the importer. Paths that do not hand over to another
 * entry emit finished, with true only after a document was opened.
 */
#include "app/importer.h"

#include "app/main_window.h"
#include "app/workspace_view.h"
#include "dialogs/password_prompt.h"
#include "dialogs/sort_dialog.h"
#include "editor/worksheet_reading.h"
#include "importing/import_engine.h"
#include "library/library.h"
#include "model/document.h"
#include "store/document_store.h"
#include "store/records.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

// Gives no value only when the file cannot be opened, so an empty file still counts as read, with
// empty bytes. The error pointer may be null.
static std::optional<QByteArray> readWholeFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

QFuture<FileRead> readFileAhead(const QString& path) {
    // The path is captured by value because the worker can outlive the caller's string.
    return QtConcurrent::run([path] {
        FileRead read;
        const std::optional<QByteArray> bytes = readWholeFile(path, &read.error);
        if (!bytes) return read;
        read.bytes = *bytes;
        readWorksheetAhead(read.bytes);
        read.hash = hashBytes(read.bytes);
        return read;
    });
}

static QString choosePdf(QWidget* window) {
    QFileDialog dialog(window);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setMimeTypeFilters({QStringLiteral("application/pdf")}); // "PDF document (*.pdf)"
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Made absolute because openViaPicker keeps this path as the document's file reference, which
    // must not depend on the working directory.
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

Importer::Importer(DocumentStore& store, MainWindow& window)
    : QObject(&window), store_(store), window_(window) {
    askPassword = [this](const Category& subject) {
        return askForCategoryPassword(store_, &window_, subject.id, subject.name).has_value();
    };
    askSort = [this](Document& doc, const SubjectGuess& guess) {
        // askPassword is looked up when the question is asked, so a replacement assigned after
        // construction also serves the sorting dialog.
        askToSort(store_, &window_, doc, guess, askPassword);
    };
    pickFile = [this] { return choosePdf(&window_); };
    readFile = readWholeFile;
}

Importer::~Importer() {
    // The pool's tasks use store_ through this importer, so they must end before its members are
    // destroyed. Their continuations are bound to the importer and do not run once it is gone.
    pool_.waitForDone();
}

void Importer::importBuffer(const QByteArray& bytes, const QString& name, const QString& handle) {
    // Most imports end in the editor: the engine reads the file while its document is looked for.
    readWorksheetAhead(bytes);
    // The bytes are captured by value, so the caller's buffer may go away at once. The
    // continuation has the importer as context and so runs in its thread, where lookUp may show a
    // password dialog.
    QtConcurrent::run(&pool_, [bytes] {
        return hashBytes(bytes);
    }).then(this, [this, bytes, name, handle](const QString& hash) { lookUp(bytes, name, handle, hash); });
}

// Chooses between three outcomes: a cancelled password ends quietly, a known document is reopened,
// and an unknown hash becomes a new document. The last two continue in pool_ and return here to
// touch the window.
void Importer::lookUp(const QByteArray& bytes, const QString& name, const QString& handle,
                      const QString& hash) {
    ImportLookup found;
    try {
        found = lookUpImport(store_, hash, askPassword);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    if (found.cancelled) {
        emit finished(false);
        return;
    }
    if (found.doc) {
        // A reopening, whatever the file is called now: repair the way back to the file, then open.
        QtConcurrent::run(&pool_,
                          [this, doc = *found.doc, bytes, name,
                           handle]() mutable -> std::optional<std::pair<Document, Reopened>> {
                              try {
                                  // The call comes before the pair is built, so the returned
                                  // document is the worker's copy as it stands after reopenImport.
                                  // Exceptions are caught inside the worker, since one that
                                  // escaped would skip the continuation below and finished would
                                  // never be emitted.
                                  const Reopened reopened = reopenImport(store_, doc, bytes, name, handle);
                                  return std::pair{doc, reopened};
                              } catch (const std::exception& e) {
                                  qWarning("[Wispel Notes] import failed: %s", e.what());
                                  return std::nullopt;
                              }
                          })
            .then(this, [this, bytes](const std::optional<std::pair<Document, Reopened>>& done) {
                // The worker has already logged the reason, so fail gets an empty one and only
                // tells the user.
                if (!done) return fail({});
                if (done->second.restored) {
                    window_.toast(restoredMessage(done->first), QStringLiteral("ok"));
                    window_.library()->refreshLibrary();
                }
                openExisting(done->first, bytes, done->second.savedAnswers);
            });
        return;
    }
    QtConcurrent::run(&pool_, [this, bytes, hash, name, handle]() -> std::optional<NewImport> {
        try {
            return importNewDocument(store_, bytes, hash, name, handle);
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] import failed: %s", e.what());
            return std::nullopt;
        }
    }).then(this, [this, bytes](std::optional<NewImport> made) {
        if (!made) return fail({});
        // The page shows at once; the question of where it goes is asked over it, and its answer given to the
        // open document as well as to the stored one.
        window_.openDocument(made->doc, bytes);
        try {
            askSort(made->doc, made->guess);
            window_.workspace()->updateDocument(made->doc);
        } catch (const std::exception& e) {
            // The document is stored; filing can be done again from the library.
            qWarning("[Wispel Notes] the document was not filed: %s", e.what());
        }
        // Outside the try block, so the new document is listed even when filing it threw.
        window_.library()->refreshLibrary();
        emit finished(true);
    });
}

void Importer::openExisting(const Document& doc, const QByteArray& bytes, int savedAnswers) {
    window_.openDocument(doc, bytes);
    // With no saved answers the document opens without a message.
    if (savedAnswers > 0) window_.toast(reopenedMessage(savedAnswers), QStringLiteral("ok"));
    emit finished(true);
}

// Ends an import that broke after its bytes were in hand. An empty reason means that it was logged
// before; the user sees the same general message either way.
void Importer::fail(const QString& why) {
    if (!why.isEmpty()) qWarning("[Wispel Notes] import failed: %s", qUtf8Printable(why));
    window_.toast(IMPORT_FAILED, QStringLiteral("bad"));
    window_.showLibrary();
    emit finished(false);
}

// Tries the sources in order: the store alone for blank or scanned documents, then the referenced
// file, then the kept copy, then the chooser. Each failed source falls through to the next, and a
// source that yields bytes ends the search by handing them to importBuffer.
void Importer::reopen(const Document& record) {
    Document doc = record;
    if (record.locked) {
        // The library's copy of a locked record has no pages: read the real one, opening its subject.
        ImportLookup found;
        try {
            // The record's id stands where lookUp passes the content hash, so a locked record is
            // found by the same search and asks for the same password.
            found = lookUpImport(store_, record.id, askPassword);
        } catch (const std::exception& e) {
            window_.toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
            emit finished(false);
            return;
        }
        // A record no longer found ends like a cancelled password: nothing opens and no message
        // appears.
        if (found.cancelled || !found.doc) {
            emit finished(false);
            return;
        }
        doc = *found.doc;
    }
    if (!doc.source || doc.source->kind == SourceKind::Blank || doc.source->kind == SourceKind::Scan) {
        // Whole in the store: nothing on disk to reconnect to.
        window_.openDocument(doc, {});
        emit finished(true);
        return;
    }
    const QString handle = doc.source->handle;
    if (!handle.isEmpty()) {
        QString error;
        if (const std::optional<QByteArray> bytes = readFile(handle, &error)) {
            importBuffer(*bytes, QFileInfo(handle).fileName(), handle);
            return;
        }
        qWarning("[Wispel Notes] could not read %s: %s", qUtf8Printable(handle), qUtf8Printable(error));
    }
    if (!doc.source->assetId.isEmpty()) {
        try {
            const std::optional<Asset> copy = store_.getAsset(doc.source->assetId);
            if (copy && !copy->blob.isEmpty()) {
                // The old handle goes along although its file could not be read; it is empty if
                // the document never had one.
                importBuffer(copy->blob, doc.name, handle);
                return;
            }
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] the kept copy could not be read: %s", e.what());
        }
    }
    window_.toast(FILE_MOVED, QStringLiteral("warn"));
    openViaPicker();
}

void Importer::openViaPicker() {
    const QString path = pickFile();
    if (path.isEmpty()) {
        emit finished(false);
        return;
    }
    importFile(path, true);
}

void Importer::importFile(const QString& path, bool keepReference) {
    QString error;
    const std::optional<QByteArray> bytes = readFile(path, &error);
    if (!bytes) return unreadable(error);
    // With keepReference, "/a/b.pdf" is imported as "b.pdf" with the full path as handle; without
    // it, the name is the same and the handle is empty.
    importBuffer(*bytes, QFileInfo(path).fileName(), keepReference ? path : QString());
}

void Importer::importRead(const QFuture<FileRead>& read, const QString& path) {
    // Works on a copy of the future because attaching a continuation is not a const operation;
    // both copies share one result. lookUp is called directly, as readFileAhead has already hashed
    // the bytes and started the worksheet reading.
    QFuture<FileRead>(read).then(this, [this, path](const FileRead& file) {
        if (!file.error.isEmpty()) return unreadable(file.error);
        lookUp(file.bytes, QFileInfo(path).fileName(), path, file.hash);
    });
}

// Unlike fail, this leaves the current view in place, because nothing was read and no import
// began.
void Importer::unreadable(const QString& error) {
    window_.toast(QStringLiteral("Could not open that file: %1").arg(error), QStringLiteral("bad"));
    emit finished(false);
}

} // namespace wn
