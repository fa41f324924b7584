#pragma once
// Opening a file from the user's Drive through Google's own file picker, which offers the user's PDFs and those
// shared with them, and grants this program access to the one chosen. A desktop program cannot show the picker
// itself: a loopback listener serves a page that loads it in the user's browser, the page hands the chosen
// file's id and name back to the listener (with its state), and the file is then downloaded.
#include "drive/drive_files.h"

#include <QPointer>
#include <optional>

namespace wn {

class LoopbackListener;

struct PickedFile {
    QByteArray bytes;
    QString name;
};

inline constexpr int PICKER_TIMEOUT_MS = 15 * 60 * 1000;
inline const QString PICKER_NOT_SET_UP = QStringLiteral(
    "Google’s file picker isn’t set up in this build yet — ask your teacher/admin to finish the one-time Google setup.");

class DrivePicker : public QObject {
    Q_OBJECT
  public:
    explicit DrivePicker(DriveSession& session, QObject* parent = nullptr);

    // Signs in when needed, shows the picker and downloads the file chosen. No file and no error: the picker
    // was closed without a choice (or left open past the time limit).
    void pickFromDrive(std::function<void(const DriveResult<std::optional<PickedFile>>&)> done);
    // Shows the page of the pick under way again: its tab may have been closed.
    void showAgain() const;
    int timeoutMs = PICKER_TIMEOUT_MS;

  private:
    using Done = std::function<void(const DriveResult<std::optional<PickedFile>>&)>;
    void show(const QString& token, Done done);
    void handBack(const QUrlQuery& answer, const Done& done);

    DriveSession& session_;
    DriveFiles files_;
    QPointer<LoopbackListener> listener_;
    QUrl page_; // the picker page of the pick under way
};

} // namespace wn
