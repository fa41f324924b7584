#pragma once
// The workspace's frame: the top bar (mark, document name, save state), the toolbar of one fixed height in
// three zones with its "Page", "View" and hand-in menus, and the work area (tool rail, class rail, page rail,
// page area). The editor fills the page area and acts on the page and view items.
#include <QWidget>

namespace wn {

class DropMenu;
class MenuGroup;

class WorkspaceView : public QWidget {
    Q_OBJECT
  public:
    explicit WorkspaceView(QWidget* parent = nullptr);

    // The document's title in the top bar.
    void setDocumentName(const QString& name);
    MenuGroup* menus() const { return menus_; }

  signals:
    void backRequested();
    void infoRequested();

  private:
    QWidget* buildToolbar();
    QWidget* buildWorkArea();
    MenuGroup* menus_;
};

} // namespace wn
