#pragma once
// "+ New" → "Open from Drive": the PDFs this program may open in the user's Drive, one chosen, downloaded and
// brought in like any other file, with a kept copy (a Drive file has no path on this computer).
#include "drive/drive_files.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace wn {

class DriveSession;
class Importer;
class ToastStack;

class DriveOpen : public QObject {
    Q_OBJECT
  public:
    DriveOpen(DriveSession& drive, Importer& importer, ToastStack& toasts, QWidget* window);

    // The choice among the files; the Drive picker unless replaced (tests). Nothing: closed without one.
    std::function<std::optional<DriveFile>(const QList<DriveFile>& files)> pick;

    void openFromDrive();

  signals:
    // The attempt has ended: a file went to the import, or nothing will.
    void finished();

  private:
    DriveSession& drive_;
    DriveFiles files_;
    Importer& importer_;
    ToastStack& toasts_;
    QPointer<QWidget> window_;
};

} // namespace wn
