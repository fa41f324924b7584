#include "app/drive_open.h"

#include "app/importer.h"
#include "dialogs/drive_picker.h"
#include "drive/drive_session.h"
#include "ui/toast_stack.h"

namespace wn {

DriveOpen::DriveOpen(DriveSession& drive, Importer& importer, ToastStack& toasts, QWidget* window)
    : QObject(window), drive_(drive), files_(drive, this), importer_(importer), toasts_(toasts), window_(window) {
    pick = [this](const QList<DriveFile>& files) { return pickDriveFile(files, window_); };
}

void DriveOpen::openFromDrive() {
    if (!drive_.config().isConfigured()) {
        toasts_.toast(drive_.config().blockedMessage(), QStringLiteral("warn"));
        emit finished();
        return;
    }
    ProgressToast progress = toasts_.progressToast(QStringLiteral("Opening Google Drive…"));
    files_.listPdfs([this, progress](const DriveResult<QList<DriveFile>>& listed) mutable {
        if (listed.error == SIGN_IN_CANCELLED) {
            progress.close();
            emit finished();
            return;
        }
        if (!listed.error.isEmpty()) {
            progress.done(QStringLiteral("Could not open from Drive: %1").arg(listed.error), QStringLiteral("bad"));
            emit finished();
            return;
        }
        // What follows, the document opening or nothing, is its own answer.
        progress.close();
        const std::optional<DriveFile> chosen = pick(listed.value);
        if (!chosen) {
            emit finished();
            return;
        }
        files_.download(chosen->id, [this, name = chosen->name](const DriveResult<QByteArray>& got) {
            if (!got.error.isEmpty())
                toasts_.toast(QStringLiteral("Could not open from Drive: %1").arg(got.error), QStringLiteral("bad"));
            else
                importer_.importBuffer(got.value, name.isEmpty() ? QStringLiteral("Worksheet.pdf") : name, {});
            emit finished();
        });
    });
}

} // namespace wn
