#pragma once
// The settings view's frame: a navigation pane with "‹ Back to library" and the list of sections, and the
// section itself. The sections are filled in by the settings code.
#include <QWidget>

namespace wn {

class SettingsView : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsView(QWidget* parent = nullptr);

  signals:
    void backRequested();
};

} // namespace wn
