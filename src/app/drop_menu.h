#pragma once
// The toolbar's drop-down menus: each a button with a floating panel of items beneath it, so the page under
// it never moves. MenuGroup keeps the shared rules: a button's press closes every menu and opens its own if
// it was closed; a press anywhere else in the window closes them all; a press inside an open menu keeps it
// open unless it lands on an item, and choosing an item always closes its menu.
#include <QAbstractButton>
#include <QFrame>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;

namespace wn {

class DropMenu : public QFrame {
    Q_OBJECT
  public:
    DropMenu(const QString& id, QWidget* parent);
    // An item whose objectName is `id`; `danger` draws it as a dangerous action.
    QPushButton* addItem(const QString& id, const QString& text, bool danger = false);
    // An item with its title and a line of explanation beneath it.
    QPushButton* addItem(const QString& id, const QString& text, const QString& detail);
    void addSeparator();

  signals:
    // An item was chosen; its menu has already closed.
    void triggered(const QString& id);
    void chosen();

  protected:
    // A press on the panel itself stays with it rather than reaching the view behind.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPushButton* addButton(QPushButton* item, const QString& id, bool danger);

    QVBoxLayout* layout_;
};

class MenuGroup : public QObject {
    Q_OBJECT
  public:
    explicit MenuGroup(QObject* parent = nullptr);
    void add(QAbstractButton* button, DropMenu* menu);

    DropMenu* openMenu() const;
    void closeAll();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QAbstractButton> button;
        QPointer<DropMenu> menu;
    };
    void press(const Entry& entry);
    void open(const Entry& entry);
    bool insideAny(QWidget* w) const;

    QList<Entry> entries_;
};

} // namespace wn
