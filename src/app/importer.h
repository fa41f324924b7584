#pragma once
// Every way a PDF comes in — the file chooser, a drop, the library — lands in importBuffer: the document is
// found by its content and reopened with its answers, or made, filed and stored as a new one, then opened in
// the workspace. Hashing, reading the PDF and the preview run off the interface thread.
#include "model/document.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <optional>

namespace wn {

class DocumentStore;
class MainWindow;
struct Category;
struct SubjectGuess;

inline const QString FILE_MOVED =
    QStringLiteral("That file has moved or been renamed. Find it again to reconnect.");

// A file read and fingerprinted on a worker, the engine reading it as a worksheet beside: started with the
// program, a file it was opened with is ready by the time the window is.
struct FileRead {
    QByteArray bytes;
    QString hash;
    QString error; // why the file could not be read; the rest is empty then
};
QFuture<FileRead> readFileAhead(const QString& path);

class Importer : public QObject {
    Q_OBJECT
  public:
    Importer(DocumentStore& store, MainWindow& window);
    ~Importer() override;

    // The file's bytes, its name and its file reference (an absolute path) or empty. Never fails to the
    // caller: it ends with the document open in the workspace, or the failure reported and the library shown,
    // or — when a locked subject's password was cancelled — with the views as they were. `finished` tells.
    void importBuffer(const QByteArray& bytes, const QString& name, const QString& handle);
    // A document chosen in the library: from its file, else its kept copy, else the chooser.
    void reopen(const Document& record);
    // The system's chooser for one PDF; its choice goes to importBuffer.
    void openViaPicker();
    // Reads a chosen or dropped file and imports it, with the path as its file reference or, for a dropped
    // file, with none (the import then keeps a copy).
    void importFile(const QString& path, bool keepReference);
    // Imports the file at `path` once `read` (from readFileAhead) is done, with the path as its reference.
    void importRead(const QFuture<FileRead>& read, const QString& path);

    // The dialogs and the file system, replaceable by tests.
    std::function<bool(const Category& subject)> askPassword; // opens a locked subject; false on cancel
    std::function<void(Document& doc, const SubjectGuess& guess)> askSort;
    std::function<QString()> pickFile; // the chosen path, or empty when cancelled
    std::function<std::optional<QByteArray>(const QString& path, QString* error)> readFile;

  signals:
    // `opened`: a document is open in the workspace.
    void finished(bool opened);

  private:
    void lookUp(const QByteArray& bytes, const QString& name, const QString& handle, const QString& hash);
    void openExisting(const Document& doc, const QByteArray& bytes, int savedAnswers);
    void fail(const QString& why);
    void unreadable(const QString& error);

    DocumentStore& store_;
    MainWindow& window_;
    QThreadPool pool_; // the import's own workers, waited for before the store can go
};

} // namespace wn
