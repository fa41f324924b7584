// The window's side of documents coming and going: opening one in the workspace, its info dialog, the
// "+ New" menu and files dropped on the window.
#include "app/drive_open.h"
#include "app/drop_menu.h"
#include "app/drop_target.h"
#include "app/importer.h"
#include "app/library_view.h"
#include "app/main_window.h"
#include "app/scan_flow.h"
#include "app/workspace_view.h"
#include "editor/editor.h"
#include "dialogs/info_dialog.h"
#include "dialogs/new_document_dialog.h"
#include "importing/import_engine.h"
#include "library/library.h"
#include "store/document_store.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QPushButton>

namespace wn {

void MainWindow::openDocument(const Document& doc, const QByteArray& pdf) {
    closeMenus();
    showWorkspace();
    workspace_->openDocument(doc, pdf);
}

void MainWindow::showDocumentInfo(const Document& record) {
    // The open document's last change is stored first, so a write of it can never land over what the info
    // dialog saves.
    if (workspace_->document() && workspace_->document()->id == record.id) workspace_->editor()->flush();
    Document doc = record;
    const QString result = showInfo(store_, this, doc, importer_->askPassword);
    const bool isOpen = workspace_->document() && workspace_->document()->id == doc.id;
    if (result == QLatin1String("deleted")) {
        // The open document closes first: its last change is written before it moves to Recently Deleted,
        // never after (which would bring it back).
        if (isOpen) showLibrary();
        try {
            libraryState_->removeDocument(doc.id);
        } catch (const std::exception& e) {
            toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
            return;
        }
    } else if (result == QLatin1String("saved")) {
        libraryState_->refreshLibrary();
        if (isOpen) workspace_->updateDocument(doc);
    }
}

void MainWindow::buildNewMenu() {
    libraryMenus_ = new MenuGroup(this);
    QPushButton* button = library_->newButton();
    DropMenu* menu = library_->newMenu();
    menu->addItem(QStringLiteral("importPdf"), QStringLiteral("Import PDF"),
                  QStringLiteral("Open a worksheet from your computer"));
    menu->addItem(QStringLiteral("blankDoc"), QStringLiteral("Blank document"),
                  QStringLiteral("Ruled, grid, dotted or Cornell paper"));
    menu->addItem(QStringLiteral("scanPage"), QStringLiteral("Scan a page"),
                  QStringLiteral("Straighten and crop a photo, or use the camera"));
    menu->addItem(QStringLiteral("openDrive"), QStringLiteral("Open from Drive"),
                  QStringLiteral("A worksheet you saved, or one a teacher shared"));
    libraryMenus_->add(button, menu);
    connect(menu, &DropMenu::triggered, this, [this](const QString& id) {
        if (id == QLatin1String("importPdf")) importer_->openViaPicker();
        if (id == QLatin1String("blankDoc")) createBlank();
        if (id == QLatin1String("scanPage")) scanFlow_->createFromScan();
        if (id == QLatin1String("openDrive")) driveOpen_->openFromDrive();
    });
}

void MainWindow::createBlank() {
    const auto& settings = store_.getSettings().documents;
    const std::optional<BlankChoice> choice = askForBlank(settings.defaultPaper, settings.defaultSizeId);
    if (!choice) return;
    Document doc;
    try {
        doc = storeBlankDocument(store_, *choice, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return;
    }
    libraryState_->refreshLibrary();
    showWorkspace();
    openDocument(doc, {});
    // A blank page gives no hint of how to begin, and the tool in hand is Select.
    toast(QStringLiteral("Choose Text from the tools on the left to start writing."), QStringLiteral("ok"));
}

void MainWindow::fileDropped(const QString& path) {
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    const bool inWorkspace = currentView() == workspace_;
    const DropDecision decision = decideDrop(mime, QFileInfo(path).fileName(), inWorkspace);
    switch (decision.action) {
    case DropDecision::Image:
        emit workspace_->imageDropped(path);
        return;
    case DropDecision::Refuse:
        toast(decision.refusal, QStringLiteral("bad"));
        return;
    case DropDecision::Import:
        break;
    }
    // A dropped file has no reference to reopen from: the import keeps a copy.
    importer_->importFile(path, false);
}

} // namespace wn
