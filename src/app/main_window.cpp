/*
 * Builds the window's views and helpers and wires them together, so that signals and hooks from
 * one part reach another through the window. Library, workspace and settings share one stacked
 * widget, and the show methods change which is current; going to the library also closes the open
 * document. Construction order matters, because many helpers take references or pointers to ones
 * made earlier. Hooks capture this and look their members up when called, so they can name members
 * that are set further down the constructor. Pending edits are flushed when the window hides or
 * closes and before a restart is requested.
 */
#include "app/main_window.h"

#include "dialogs/new_document_dialog.h"
#include "ui/update_banner.h"

#include "app/application.h"
#include "app/drop_menu.h"
#include "app/drive_export.h"
#include "app/drive_open.h"
#include "app/drop_target.h"
#include "app/hand_in.h"
#include "app/importer.h"
#include "app/library_view.h"
#include "app/scan_flow.h"
#include "app/workspace_view.h"
#include "dialogs/new_document_dialog.h"
#include "drive/drive_session.h"
#include "sync/sync_now.h"
#include "editor/editor.h"
#include "editor/page_actions.h"
#include "editor/pictures.h"
#include "firstrun/first_run.h"
#include "library/library.h"
#include "settings/settings_view.h"

#include <QDesktopServices>
#include <QIcon>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>

namespace wn {

MainWindow::MainWindow(DocumentStore& store, DevicePrefs& prefs, int bootLimitMs)
    : store_(store), prefs_(prefs) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(PRODUCT_NAME);
    setWindowIcon(QIcon(QStringLiteral(":/icons/128x128.png")));
    resize(1280, 820);
    setMinimumSize(860, 560);

    // The views go in a stack of their own, so switching between them leaves the layers parented
    // to the window itself alone.
    auto* layout = new QStackedLayout(this);
    views_ = new QStackedWidget(this);
    layout->addWidget(views_);
    library_ = new LibraryView(views_);
    workspace_ = new WorkspaceView(store_, prefs_, views_);
    views_->addWidget(library_);
    views_->addWidget(workspace_);
    views_->setCurrentWidget(library_);

    importer_ = new Importer(store_, *this);
    scanFlow_ = new ScanFlow(store_, *this);
    // These connections reach into the workspace's editor, so workspace_ has to exist by now. The
    // same holds for the HandIn and DriveExport objects made below, which take the editor by
    // reference.
    connect(&workspace_->editor()->pageActions(), &PageActions::scanRequested, scanFlow_,
            &ScanFlow::scanIntoOpenDocument);
    connect(workspace_, &WorkspaceView::imageDropped, this,
            [this](const QString& path) { workspace_->editor()->pictures().insertImage(path); });
    LibraryHooks hooks;
    // toasts_ is set further down, so this hook must not be called until the constructor has got
    // that far. The same goes for the toast hook in mountSettings.
    hooks.onToast = [this](const QString& text, const QString& kind) { toast(text, kind); };
    hooks.onOpen = [this](const Document& doc) { importer_->reopen(doc); };
    hooks.onInfo = [this](const Document& doc) { showDocumentInfo(doc); };
    // The action is matched by its exact id. The three tests exclude each other, and an unknown id
    // does nothing.
    hooks.onStart = [this](const QString& action) {
        if (action == QLatin1String("import")) importer_->openViaPicker();
        if (action == QLatin1String("scan")) scanFlow_->createFromScan();
        if (action == QLatin1String("blank")) createBlank();
    };
    // Copies the dialog's answer into a BlankChoice, so whoever calls or replaces this hook never
    // handles the dialog's own type.
    askForBlank = [this](const QString& paper, const QString& sizeId) -> std::optional<BlankChoice> {
        const std::optional<NewDocumentChoice> chosen = askForNewDocument(this, paper, sizeId);
        if (!chosen) return std::nullopt;
        return BlankChoice{chosen->title, chosen->paper, chosen->sizeId, chosen->pageCount};
    };
    // The hooks must be filled in before this call. libraryState_ is needed soon after, for the
    // cards' sync switch and as the receiver of handedIn.
    libraryState_ = mountLibrary(store_, library_->controls(), hooks, this);
    buildNewMenu();
    // The network manager comes before the session that takes it by reference, and the session
    // before the sync runner, the settings and the two Drive actions that share it.
    network_ = new QNetworkAccessManager(this);
    drive_ = new DriveSession(DriveConfig::fromBuild(), *network_,
                              [](const QUrl& url) { return QDesktopServices::openUrl(url); }, this);
    sync_ = new SyncRunner(*drive_, store_, this);
    // A card's sync switch is offered only where Drive can be used.
    libraryState_->cards()->setSyncShown(drive_->config().isConfigured());
    // Runs after drive_ and sync_ are set, because mountSettings copies both pointers into the
    // settings' sources; any earlier and the view would get uninitialised ones.
    mountSettings();

    drop_ = new DropTarget(this, [this](const QString& path) { fileDropped(path); });
    // The update banner, first-run cards, hand-in and both Drive actions are given this stack, so
    // it is made before all of them.
    toasts_ = new ToastStack(this);
    updateBanner_ = new UpdateBanner(this, toasts_);
    firstRun_ = new FirstRun(this, prefs_, store_, *toasts_);
    firstRun_->setHomeControl(library_->newButton());
    // Started with the window itself, so even a start-up that never finishes loses its boot screen.
    boot_ = new BootScreen(this, bootLimitMs);
    // The cast gives null when the running application object is a plain QCoreApplication or
    // another subclass; the window then works without this connection.
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        connect(app, &Application::uncaughtError, this, &MainWindow::removeBootScreen);

    connect(library_, &LibraryView::settingsRequested, this, [this] { showSettings(); });
    connect(workspace_, &WorkspaceView::backRequested, this, &MainWindow::showLibrary);
    connect(workspace_, &WorkspaceView::infoRequested, this, [this] {
        // document() may be null, so the request is dropped when no document is open.
        if (workspace_->document()) showDocumentInfo(*workspace_->document());
    });
    handIn_ = new HandIn(store_, *workspace_->editor(), *toasts_, this);
    connect(workspace_, &WorkspaceView::handInRequested, handIn_, &HandIn::handIn);
    connect(workspace_, &WorkspaceView::exportRequested, handIn_, &HandIn::exportWithSheet);
    // Handing in makes the library refresh, so its view does not wait for the next visit to
    // showLibrary.
    connect(handIn_, &HandIn::handedIn, libraryState_, &Library::refreshLibrary);
    driveExport_ = new DriveExport(store_, *workspace_->editor(), *toasts_, *drive_, this);
    connect(workspace_, &WorkspaceView::driveExportRequested, driveExport_, &DriveExport::exportToDrive);
    driveOpen_ = new DriveOpen(*drive_, *importer_, *toasts_, this);
    Editor* editor = workspace_->editor();
    connect(editor, &Editor::titleChanged, this, &QWidget::setWindowTitle);
    connect(editor, &Editor::toast, this,
            [this](const QString& text, const QString& kind) { toast(text, kind); });
    // Ctrl+Q quits from anywhere; the open document's pending change is written on the way out.
    auto* quit = new QShortcut(QKeySequence::Quit, this);
    // With this context the key also works while another window of the program has focus, unless a
    // modal dialog blocks this one. It ends in close(), so closeEvent does the flushing.
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
}

MainWindow::~MainWindow() = default;

Toast* MainWindow::toast(const QString& message, const QString& kind) {
    return toasts_->toast(message, kind);
}
ProgressToast MainWindow::progressToast(const QString& message) {
    return toasts_->progressToast(message);
}

QWidget* MainWindow::currentView() const {
    return views_->currentWidget();
}

// Both menu groups are closed whichever view is showing, so callers need not know where a menu was
// open. It runs before a switch, so no menu is left floating over a view it does not belong to.
void MainWindow::closeMenus() {
    workspace_->menus()->closeAll();
    libraryMenus_->closeAll();
}

void MainWindow::showLibrary() {
    closeMenus();
    // Leaving the workspace closes the document, writing its pending change first; the backup, when the
    // user chose it, has taken what it needs before.
    driveExport_->autoBackupOnClose();
    workspace_->closeDocument();
    views_->setCurrentWidget(library_);
    // Refreshed after the document is closed, so the library reads the record with its last change
    // already written.
    libraryState_->refreshLibrary();
}

// Changes the view and loads nothing; the pages are put there by openDocument.
void MainWindow::showWorkspace() {
    views_->setCurrentWidget(workspace_);
}

void MainWindow::showSettings(const QString& sectionId) {
    closeMenus();
    // The section is opened before the switch, so the view does not first appear with the previous
    // one.
    settings_->openSettings(sectionId);
    views_->setCurrentWidget(settings_);
}

// The editor pointer is captured by value in several hooks, so the workspace's editor must stay
// the same object for as long as the settings view can call them.
void MainWindow::mountSettings() {
    Editor* editor = workspace_->editor();
    SettingsHooks hooks;
    hooks.onBack = [this] { showLibrary(); };
    hooks.onLibraryChanged = [this] { libraryState_->refreshLibrary(); };
    hooks.onThemeChanged = [this](const QString& choice) {
        // The signal goes first: a directly connected slot has applied the theme by the time the
        // library refreshes.
        emit themeChosen(choice);
        libraryState_->refreshLibrary();
    };
    hooks.onSpellcheckChanged = [editor](bool on) { editor->setSpellcheckDefault(on); };
    hooks.onTypingChanged = [editor] { editor->readTypingSettings(); };
    hooks.onNoteViewChanged = [editor](const QString& view) {
        // Only the exact word "paged" selects the paged view; any other value, an empty one
        // included, gives the seamless one.
        editor->setNoteView(view == QLatin1String("paged") ? NoteView::Paged : NoteView::Seamless);
    };
    hooks.onReplayWelcome = [this] { replayWelcome(); };
    hooks.onReplayTutorial = [this] { replayTutorial(); };
    hooks.onRestart = [this, editor] {
        // Whoever handles the signal may tear the interface down, so the pending change has to be
        // written before it is sent.
        editor->flush();
        emit restartRequested();
    };
    hooks.onToast = [this](const QString& text, const QString& kind) { toast(text, kind); };
    SettingsSources sources;
    sources.drive = drive_;
    sources.sync = sync_;
    settings_ = new SettingsView(store_, prefs_, std::move(hooks), sources, views_);
    views_->addWidget(settings_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Flushed before the base class handles the event, while the editor and the store are
    // certainly still there.
    workspace_->editor()->flush();
    QWidget::closeEvent(event);
}

void MainWindow::hideEvent(QHideEvent* event) {
    // Hidden or minimised, the system may suspend the program: the pending change goes out now.
    workspace_->editor()->flush();
    QWidget::hideEvent(event);
}

void MainWindow::replayWelcome() {
    showLibrary();
    firstRun_->maybeShowWelcome();
}

void MainWindow::replayTutorial() {
    showLibrary();
    firstRun_->maybeShowTutorial();
}

void MainWindow::removeBootScreen() {
    // boot_ is a QPointer and turns null when the screen is deleted, so an uncaught error long
    // after start-up finds nothing to remove.
    if (boot_) boot_->remove();
}

} // namespace wn
