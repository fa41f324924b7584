#pragma once
// The open document leaving the program as a new file: "Hand in" (the whole job, no questions: every page
// as a PDF under the default name, then the document remembers when it was handed in) and "Export
// options…" (the export sheet, then a PDF or one picture per page). The file is built off the interface
// thread under a progress notification and takes its name only once it is whole; the document and its
// worksheet are never touched.
#include "export/export_types.h"
#include "handin/export_choice.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace wn {

class DocumentStore;
class Editor;
class ToastStack;

class HandIn : public QObject {
    Q_OBJECT
  public:
    HandIn(DocumentStore& store, Editor& editor, ToastStack& toasts, QWidget* window);
    // Waits for a build under way: it reads the store, which may go soon after.
    ~HandIn() override;

    // Asks where a PDF goes, offering `suggested` (a path); empty when cancelled. A save dialog unless
    // replaced (tests).
    std::function<QString(const QString& suggested)> choosePath;
    // Where pictures exported without a dialog go: the downloads folder unless replaced.
    QString pictureFolder;
    // Shows a folder in the desktop's file manager (replaced in tests).
    std::function<void(const QString& folder)> openFolder;

    void handIn();
    // The export sheet, then the file it asks for.
    void exportWithSheet();
    // Builds and saves the file `choice` describes; `done` gets whether a file was written.
    void exportChoice(const ExportChoice& choice, const std::function<void(bool)>& done = {});

  signals:
    // The document was handed in (its record now says when).
    void handedIn(const QString& docId);

  private:
    // Asks where the PDF goes and writes it there, never over the worksheet it was made from.
    void savePdf(const ExportChoice& choice, const Document& doc, const QByteArray& pristine,
                 const ExportResult& result, const std::function<void(bool)>& done);
    void markHandedIn(const QString& docId);

    DocumentStore& store_;
    Editor& editor_;
    ToastStack& toasts_;
    QPointer<QWidget> window_;
    QString lastFolder_;
    bool busy_ = false;
    QFuture<void> running_;
};

} // namespace wn
