#pragma once
// "+ New" → "Open from Drive": a PDF chosen in Google's file picker (the user's own or one shared with them),
// downloaded and brought in like any other file, with a kept copy (a Drive file has no path on this computer).
#include "drive/drive_picker.h"

#include <QObject>

namespace wn {

class DriveSession;
class Importer;
class ToastStack;

class DriveOpen : public QObject {
    Q_OBJECT
  public:
    DriveOpen(DriveSession& drive, Importer& importer, ToastStack& toasts, QObject* parent);

    // While a pick is under way, shows its page again instead of starting another.
    void openFromDrive();

  signals:
    // The attempt has ended: a file went to the import, or nothing will.
    void finished();

  private:
    DriveSession& drive_;
    DrivePicker picker_;
    Importer& importer_;
    ToastStack& toasts_;
    bool picking_ = false;
};

} // namespace wn
