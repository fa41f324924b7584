// The order in which the window starts: store, purge, storage health, themed lists, first run, what's new,
// boot screen.
#include "app/main_window.h"
#include "app/storage_warning.h"
#include "app/whats_new.h"
#include "dialogs/whats_new.h"
#include "dropdown/dropdown.h"
#include "firstrun/first_run.h"
#include "library/library.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "ui/modal_shell.h"

#include <QEventLoop>
#include <QTimer>

namespace wn {

void MainWindow::start(const QString& changelog) {
    try {
        // The library is read off the interface thread, and with it the store opens: it creates, seeds or
        // upgrades itself on first use, so even a long upgrade leaves the window alive. A failure is the
        // library's to show. The boot screen stays until the library has been painted.
        QEventLoop refreshed;
        connect(libraryState_, &Library::refreshed, &refreshed, &QEventLoop::quit);
        libraryState_->refreshLibrary();
        refreshed.exec();
        QTimer::singleShot(0, this, [this] {
            try {
                store_.purgeExpiredDocs();
            } catch (const std::exception& e) {
                qWarning("[Wispel Notes] expired documents were not purged: %s", e.what());
            }
        });
        warnIfStorageNearlyFull();
        enhanceSelectsIn(this);
        firstRun_->maybeShowWelcome();
        QTimer::singleShot(0, this, [this, changelog] { showWhatsNew(changelog); });
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] start-up failed: %s", e.what());
    }
    removeBootScreen();
}

void MainWindow::warnIfStorageNearlyFull() {
    try {
        if (store_.requestPersistence()) return;
        if (storageNearlyFull(store_.storageEstimate()))
            toast(QStringLiteral("Storage is nearly full — export anything important."),
                  QStringLiteral("warn"));
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] storage could not be checked: %s", e.what());
    }
}

void MainWindow::showWhatsNew(const QString& changelog) {
    const QList<QJsonObject> unseen = checkWhatsNew(changelog, prefs_);
    if (unseen.isEmpty()) return;
    ModalShell* dialog = makeWhatsNew(unseen, this);
    connect(dialog, &ModalShell::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

} // namespace wn
