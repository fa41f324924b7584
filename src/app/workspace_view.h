#pragma once
// The workspace's frame: the top bar (mark, document name, save state), the toolbar of one fixed height in
// three zones (the way back, history, pages and zoom; where the tool panel docks; the "View" menu), and the
// work area (tool rail, class rail, thumbnail rail, page area with its scrubber). The editor it holds fills
// the page area and works through these controls.
#include "model/document.h"

#include <QWidget>

class QFrame;
class QLabel;

namespace wn {

class DevicePrefs;
class DocumentStore;
class Editor;
class MenuGroup;
struct EditorControls;

class WorkspaceView : public QWidget {
    Q_OBJECT
  public:
    WorkspaceView(DocumentStore& store, DevicePrefs& prefs, QWidget* parent = nullptr);
    ~WorkspaceView() override;

    // The document being worked on, with its PDF's bytes (empty for a document whole in the store).
    void openDocument(const Document& doc, const QByteArray& pdf);
    // Writes the pending change and closes the document.
    void closeDocument();
    // After the document was renamed or re-filed elsewhere: the new record; the pages stay the editor's.
    void updateDocument(const Document& doc);
    // The open document as the editor holds it, or null.
    const Document* document() const;
    Editor* editor() const { return editor_; }
    MenuGroup* menus() const { return menus_; }

  signals:
    void backRequested();
    void infoRequested();
    // "Hand in", and "Export options…" from its menu.
    void handInRequested();
    void exportRequested();
    void driveExportRequested();
    // A picture was dropped on the window while the workspace shows: the editor places it on the current
    // page.
    void imageDropped(const QString& path);

  private:
    QFrame* buildTopBar(EditorControls& c);
    QWidget* buildToolbar(EditorControls& c);
    QWidget* buildWorkArea(EditorControls& c);

    MenuGroup* menus_ = nullptr;
    Editor* editor_ = nullptr;
};

} // namespace wn
