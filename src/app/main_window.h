#pragma once
// The one window: the three views (library, workspace, settings), exactly one showing, with the layers that
// float over them — the notification stack, the first-run cards and the boot screen. It owns which view
// shows, the window title, the notifications every part uses, and the order in which the program starts.
#include "firstrun/boot_screen.h"
#include "importing/blank_storing.h"
#include "ui/toast_stack.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;

class QNetworkAccessManager;

namespace wn {

class DevicePrefs;
class DocumentStore;
class DropTarget;
class FirstRun;
class HandIn;
class Importer;
class ScanFlow;
class MenuGroup;
struct Document;
class Library;
class LibraryView;
class SettingsView;
class DriveSession;
class SyncRunner;
class DriveExport;
class DriveOpen;
class UpdateBanner;
class WorkspaceView;

inline const QString PRODUCT_NAME = QStringLiteral("Wispel Notes");

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    MainWindow(DocumentStore& store, DevicePrefs& prefs, int bootLimitMs = BOOT_LIMIT_MS);
    ~MainWindow() override;

    // Notifications: kind "ok", "bad", "warn", "info" (the default) or "busy".
    Toast* toast(const QString& message, const QString& kind = QStringLiteral("info"));
    ProgressToast progressToast(const QString& message);

    // Views
    void showLibrary();
    void showWorkspace();
    void showSettings(const QString& sectionId = {});
    QWidget* currentView() const;
    // Shows the workspace with the document open; `pdf` is empty for a document whole in the store.
    void openDocument(const Document& doc, const QByteArray& pdf);
    // Document info for a library record or the open document: rename, re-file, due date, delete.
    void showDocumentInfo(const Document& record);
    // A new blank notebook: asks for its paper, size and pages, stores it and opens it.
    void createBlank();
    // The new-document dialog, replaceable by tests; empty when cancelled.
    std::function<std::optional<BlankChoice>(const QString& paper, const QString& sizeId)> askForBlank;
    // A file dropped on the window: a PDF is imported, a picture goes onto the open page, else refused.
    void fileDropped(const QString& path);
    // From Settings: back to the library, then the card again.
    void replayWelcome();
    void replayTutorial();

    // Runs the start-up steps, then removes the boot screen; nothing that fails here stops the rest.
    void start(const QString& changelog);
    // Removes the boot screen, if it is still there.
    void removeBootScreen();

    BootScreen* bootScreen() const { return boot_; }
    ToastStack* toasts() const { return toasts_; }
    HandIn* handIn() const { return handIn_; }
    DriveOpen* driveOpen() const { return driveOpen_; }
    SettingsView* settings() const { return settings_; }
    // The library's documents, cards and selection, mounted on the library view.
    Library* library() const { return libraryState_; }
    FirstRun* firstRun() const { return firstRun_; }
    Importer* importer() const { return importer_; }
    ScanFlow* scanFlow() const { return scanFlow_; }
    WorkspaceView* workspace() const { return workspace_; }
    DropTarget* dropTarget() const { return drop_; }
    // Offers a new version waiting beside the program.
    UpdateBanner* updateBanner() const { return updateBanner_; }

  signals:
    // The user chose a theme in Settings ("system" or a palette id): whoever applies themes applies it.
    void themeChosen(const QString& choice);
    // Settings put every preference back: the interface is to be built afresh.
    void restartRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void warnIfStorageNearlyFull();
    void showWhatsNew(const QString& changelog);
    void closeMenus();
    void buildNewMenu();
    void mountSettings();

    DocumentStore& store_;
    DevicePrefs& prefs_;
    QStackedWidget* views_;
    LibraryView* library_;
    Library* libraryState_;
    WorkspaceView* workspace_;
    SettingsView* settings_;
    ToastStack* toasts_;
    UpdateBanner* updateBanner_;
    HandIn* handIn_ = nullptr;
    FirstRun* firstRun_;
    Importer* importer_;
    ScanFlow* scanFlow_;
    DropTarget* drop_;
    MenuGroup* libraryMenus_;
    QPointer<BootScreen> boot_;
    // Google Drive: one sign-in for the run, shared by sync and every Drive action.
    QNetworkAccessManager* network_;
    DriveSession* drive_;
    SyncRunner* sync_;
    DriveExport* driveExport_;
    DriveOpen* driveOpen_;
};

} // namespace wn
