#pragma once
// The workspace's frame: the top bar (mark, document name, save state), the toolbar of one fixed height in
// three zones (the way back; where the tool panel docks; the "View" menu), and the work area (tool rail,
// class rail, page rail, page area). The editor fills the page area and adds its controls as it builds them.
#include "model/document.h"

#include <QWidget>
#include <optional>

class QFrame;
class QLabel;

namespace wn {

class DocumentStore;
class DropMenu;
class MenuGroup;
class PageStack;

class WorkspaceView : public QWidget {
    Q_OBJECT
  public:
    WorkspaceView(DocumentStore& store, QWidget* parent = nullptr);

    // The document's title in the top bar.
    void setDocumentName(const QString& name);
    // The document being worked on, with its PDF's bytes (empty for a document whole in the store).
    void openDocument(const Document& doc, const QByteArray& pdf);
    // After the document was renamed or re-filed elsewhere: the new record, same bytes.
    void updateDocument(const Document& doc);
    const std::optional<Document>& document() const { return doc_; }
    const QByteArray& pdf() const { return pdf_; }
    PageStack* pages() const { return pages_; }
    MenuGroup* menus() const { return menus_; }

  signals:
    void backRequested();
    void infoRequested();
    // A picture was dropped on the window while the workspace shows: the editor places it on the current
    // page.
    void imageDropped(const QString& path);

  private:
    QFrame* buildTopBar();
    QWidget* buildToolbar();
    QWidget* buildWorkArea(DocumentStore& store);
    QLabel* docName_ = nullptr;
    MenuGroup* menus_;
    PageStack* pages_ = nullptr;
    std::optional<Document> doc_;
    QByteArray pdf_;
};

} // namespace wn
