#pragma once
// The library view's frame: the sidebar (mark, "+ New", navigation, "Settings") and the main pane (heading,
// count, search, sort, "Select", the selection bar and the grid). The cards, the navigation entries and the
// "+ New" menu's items are filled in by the library and new-document code.
#include "library/library.h"

#include <QWidget>

class QFrame;
class QPushButton;

namespace wn {

class DropMenu;

class LibraryView : public QWidget {
    Q_OBJECT
  public:
    explicit LibraryView(QWidget* parent = nullptr);

    // The controls the library works through.
    const LibraryControls& controls() const { return controls_; }
    QPushButton* newButton() const { return newButton_; }
    DropMenu* newMenu() const { return newMenu_; }

  signals:
    void settingsRequested();

  private:
    QFrame* buildSidebar();
    QFrame* buildSelectBar(QWidget* parent);
    QWidget* buildMain();

    LibraryControls controls_;
    QPushButton* newButton_ = nullptr;
    DropMenu* newMenu_ = nullptr;
};

} // namespace wn
