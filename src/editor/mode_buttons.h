#pragma once
// A tool panel's mode buttons: a row of which exactly the chosen one is lit and reports itself pressed. Each
// acts on the press and never takes the keyboard.
#include <QWidget>

class QAbstractButton;

namespace wn {

class ModeButtons : public QWidget {
    Q_OBJECT
  public:
    // `name`: the row's object name; `label`: what it is called aloud ("Eraser mode").
    ModeButtons(const QString& name, const QString& label, QWidget* parent = nullptr);

    // A button with `word` (and `icon`, if any) that chooses `value`.
    QAbstractButton* add(const QString& value, const QString& word, const QString& tip, const QIcon& icon = {});
    // Lights exactly the button of `value`.
    void light(const QString& value);
    QAbstractButton* button(const QString& value) const;

  signals:
    void chosen(const QString& value);

  private:
    QList<std::pair<QString, QAbstractButton*>> buttons_;
};

} // namespace wn
