#pragma once
// The library view's frame: the sidebar (mark, "+ New", navigation, "Settings") and the main pane (heading,
// count, search, sort, "Select", the selection bar and the grid). The cards, the navigation entries and the
// "+ New" menu's items are filled in by the library and new-document code.
#include <QWidget>

namespace wn {

class LibraryView : public QWidget {
    Q_OBJECT
  public:
    explicit LibraryView(QWidget* parent = nullptr);

  signals:
    void settingsRequested();
};

} // namespace wn
