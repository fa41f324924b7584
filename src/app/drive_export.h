#pragma once
// The open document going to Google Drive: "Save a copy to Google Drive" (the export sheet, then a new file
// in the program's Drive folder) and the automatic backup when a document is closed (one file per document,
// replaced each time, only when the user chose it and is already signed in in this run). The PDF is built off
// the interface thread; the document is never touched.
#include "drive/drive_files.h"
#include "handin/export_choice.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace wn {

class DocumentStore;
class DriveSession;
class Editor;
class ToastStack;
struct FinishedPdf;

class DriveExport : public QObject {
    Q_OBJECT
  public:
    DriveExport(DocumentStore& store, Editor& editor, ToastStack& toasts, DriveSession& drive, QWidget* window);
    // Waits for every build under way: they read the store.
    ~DriveExport() override;

    // The export sheet's answer for the open document; the real sheet unless replaced (tests).
    std::function<std::optional<ExportChoice>(const Document& doc, int page, const Settings& settings)> askChoice;

    void exportToDrive();
    // Takes the open document and its worksheet at once: the caller closes it right after.
    void autoBackupOnClose();

  signals:
    // A save or a backup has ended (whatever its outcome).
    void finished();

  private:
    void build(const Document& doc, const QByteArray& pristine, const ExportChoice& choice,
               std::function<void(const FinishedPdf&)> then);

    DocumentStore& store_;
    Editor& editor_;
    ToastStack& toasts_;
    DriveSession& drive_;
    DriveFiles files_;
    DriveFiles backups_; // never signs in: a backup nobody asked for opens no browser
    QPointer<QWidget> window_;
    bool warnedSignIn_ = false;
    bool saving_ = false; // a copy for Drive is under way: another press starts none
    QList<QFuture<void>> builds_; // the finished PDFs being built; each reads the store
};

} // namespace wn
