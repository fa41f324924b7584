#pragma once
// The library view's frame: the sidebar (mark, "+ New", navigation, "Settings") and the main pane (heading,
// count, search, sort, "Select", the selection bar and the grid). The cards, the navigation entries and the
// "+ New" menu's items are filled in by the library and new-document code.
#include "library/library.h"

#include <QWidget>

class QBoxLayout;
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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFrame* buildSidebar();
    QFrame* buildSelectBar(QWidget* parent);
    QWidget* buildMain();

    LibraryControls controls_;
    QWidget* main_ = nullptr;
    QBoxLayout* bar_ = nullptr;    // the heading beside the controls, or above them in a narrow pane
    QBoxLayout* titles_ = nullptr; // the heading and the count
    QBoxLayout* tools_ = nullptr;  // search, sort and "Select"
    QPushButton* newButton_ = nullptr;
    DropMenu* newMenu_ = nullptr;
};

} // namespace wn
