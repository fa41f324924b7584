/*
 * Lets the user bring in one Drive file at a time. A press first checks that Drive is configured,
 * then either shows the pick already under way again or starts a new one behind a progress toast.
 * The picker's callback ends that state, settles the toast, passes the file's bytes and name to
 * the importer and emits finished.
 */
#include "app/drive_open.h"

#include "app/importer.h"
#include "drive/drive_session.h"
#include "ui/toast_stack.h"

namespace wn {

DriveOpen::DriveOpen(DriveSession& drive, Importer& importer, ToastStack& toasts, QObject* parent)
    : QObject(parent), drive_(drive), picker_(drive, this), importer_(importer), toasts_(toasts) {}

void DriveOpen::openFromDrive() {
    if (!drive_.config().isConfigured()) {
        toasts_.toast(drive_.config().blockedMessage(), QStringLiteral("warn"));
        emit finished();
        return;
    }
    if (picking_) {
        picker_.showAgain(); // its tab may have been closed
        return;
    }
    picking_ = true;
    ProgressToast progress = toasts_.progressToast(QStringLiteral("Opening Google Drive…"));
    picker_.pickFromDrive([this, progress](const DriveResult<std::optional<PickedFile>>& picked) mutable {
        picking_ = false;
        // A cancelled sign-in is treated like a pick without a file: the toast just closes.
        if (!picked.error.isEmpty() && picked.error != SIGN_IN_CANCELLED) {
            progress.done(QStringLiteral("Could not open from Drive: %1").arg(picked.error), QStringLiteral("bad"));
        } else {
            // What follows, the document opening or nothing, is its own answer.
            progress.close();
            if (picked.value) importer_.importBuffer(picked.value->bytes, picked.value->name, {});
        }
        emit finished();
    });
}

} // namespace wn
