#include "app/launch.h"

#include "app/application.h"
#include "app/importer.h"
#include "app/main_window.h"
#include "app/system_appearance.h"
#include "app/theme.h"
#include "app/whats_new.h"
#include "dialogs/whats_new.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "ui/appearance.h"

#include <QFileInfo>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

namespace wn {

static void setInterfaceFont(QApplication& app) {
    QFont f = app.font();
    f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Cantarell"), QStringLiteral("Noto Sans"),
                   QStringLiteral("Ubuntu"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(13);
    app.setFont(f);
}

int runWindow(int& argc, char** argv, const QString& dataDir, const QString& openFile) {
    Application app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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

    DocumentStore store(dataDir);
    // "Reset preferences" builds the interface afresh on the same store: the window is made again, with the
    // preferences read anew, until the program really ends.
    constexpr int RESTART_INTERFACE = 0x5e7;
    int code = 0;
    bool first = true;
    do {
        if (!first) theme.applyStored();
        MainWindow window(store, prefs);
        QObject::connect(&window, &MainWindow::themeChosen, &theme, &ThemeController::apply);
        QObject::connect(&window, &MainWindow::restartRequested, &app,
                         [&app] { app.exit(RESTART_INTERFACE); }, Qt::QueuedConnection);
        window.show();
        QTimer::singleShot(0, &window, [&window, openFile, first] {
            window.start(changelogPath());
            // The file's own path is its reference: reopening it later reads it from there.
            if (first && !openFile.isEmpty())
                window.importer()->importFile(QFileInfo(openFile).absoluteFilePath(), true);
        });
        code = app.exec();
        first = false;
    } while (code == RESTART_INTERFACE);
    return code;
}

} // namespace wn
