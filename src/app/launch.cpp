#include "app/launch.h"

#include "app/app_style.h"
#include "app/application.h"
#include "app/importer.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "app/system_appearance.h"
#include "app/theme.h"
#include "app/whats_new.h"
#include "dialogs/whats_new.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "ui/appearance.h"
#include "ui/update_banner.h"
#include "update/update_check.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTimer>

namespace wn {

static void setInterfaceFont(QApplication& app) {
    QFont f = app.font();
    f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Cantarell"), QStringLiteral("Noto Sans"),
                   QStringLiteral("Ubuntu"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(13);
    app.setFont(f);
}

// Shows the window on top and brings in a file another start handed over.
static void takeHandedOver(MainWindow& window, const QString& file) {
    window.showNormal();
    window.raise();
    window.activateWindow();
    if (!file.isEmpty()) window.importer()->importFile(file, true);
}

// Offers the waiting version on the window's banner.
static void offerUpdate(MainWindow& window, const UpdateCheck& update) {
    window.updateBanner()->offer(
        {update.readyVersion(), update.config().runningVersion, update.readyNotes()});
}

// The native warning that the update could not be installed.
static void warnUpdateFailed(MainWindow& window, const UpdateCheck& update, const QString& error) {
    qWarning("[Wispel Notes] the update could not be installed: %s", qPrintable(error));
    QMessageBox::warning(
        &window, QStringLiteral("Update failed"),
        QStringLiteral("The update could not be installed. You can keep using this version, or "
                       "download the latest one from %1.")
            .arg(update.config().siteUrl));
}

// Starts the version just installed, with this run's arguments less the file it was opened with (already in
// the library).
static void startInstalledVersion(const QString& openFile) {
    QStringList args = QCoreApplication::arguments().mid(1);
    args.removeAll(openFile);
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), args))
        qWarning("[Wispel Notes] the new version did not start; it starts next time");
}

int runWindow(int& argc, char** argv, const QString& dataDir, const QString& openFile) {
    Application app(argc, argv);
    const QString file = openFile.isEmpty() ? QString() : QFileInfo(openFile).absoluteFilePath();
    SingleInstance instance(dataDir);
    if (instance.handOver(file)) return 0;
    if (instance.listen() == SingleInstance::Listen::AnotherWindow && instance.handOver(file)) return 0;
    // Read while the window is built.
    const QFuture<FileRead> handed = file.isEmpty() ? QFuture<FileRead>() : readFileAhead(file);
    // The installed desktop entry's name, by which a desktop matches the window to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(WN_APP_ID));
    app.setStyle(new AppStyle);
    QIcon icon(QStringLiteral(":/icons/128x128.png"));
    icon.addFile(QStringLiteral(":/icons/128x128@2x.png"));
    app.setWindowIcon(icon);
    setInterfaceFont(app);

    // Read before the program's own palette replaces the desktop's.
    SystemAppearance system;
    setMotionReduced(system.reducedMotion());
    QObject::connect(&system, &SystemAppearance::reducedMotionChanged,
                     [&system] { setMotionReduced(system.reducedMotion()); });

    DevicePrefs prefs;
    ThemeController theme(prefs, system);
    try {
        theme.applyStored();
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] theme could not be applied: %s", e.what());
        theme.apply(QStringLiteral("light"));
    }

    // Checked once per run, in the background; a version found waits for the user's word on the banner.
    QNetworkAccessManager network;
    UpdateCheck update(UpdateConfig::fromBuild(), network);
    QTimer::singleShot(0, &update, &UpdateCheck::start);
    bool updated = false;

    constexpr int RESTART_INTERFACE = 0x5e7;
    int code = 0;
    {
        DocumentStore store(dataDir);
        // "Reset preferences" builds the interface afresh on the same store: the window is made again, with
        // the preferences read anew, until the program really ends.
        bool first = true;
        do {
            if (!first) theme.applyStored();
            MainWindow window(store, prefs);
            QObject::connect(&window, &MainWindow::themeChosen, &theme, &ThemeController::apply);
            QObject::connect(
                &window, &MainWindow::restartRequested, &app, [&app] { app.exit(RESTART_INTERFACE); },
                Qt::QueuedConnection);
            QObject::connect(&instance, &SingleInstance::fileHandedOver, &window,
                             [&window](const QString& handed) { takeHandedOver(window, handed); });
            QObject::connect(&update, &UpdateCheck::ready, &window, [&] { offerUpdate(window, update); });
            if (!first && !update.readyVersion().isEmpty()) offerUpdate(window, update); // a window made anew
            QObject::connect(window.updateBanner(), &UpdateBanner::updateChosen, &update,
                             &UpdateCheck::install);
            QObject::connect(&update, &UpdateCheck::installed, &window, [&](const QString& error) {
                if (!error.isEmpty()) return warnUpdateFailed(window, update, error);
                updated = true;
                instance.release(); // later starts go to the new version
                window.close();     // the open document is saved as on any close
            });
            window.show();
            QTimer::singleShot(0, &window, [&window, file, handed, first] {
                window.start(changelogPath());
                // The file's own path is its reference: reopening it later reads it from there.
                if (first && !file.isEmpty()) window.importer()->importRead(handed, file);
            });
            code = app.exec();
            first = false;
        } while (code == RESTART_INTERFACE);
    }
    // Only once the store is closed does the new version start on the data folder.
    if (updated) startInstalledVersion(openFile);
    return code;
}

} // namespace wn
