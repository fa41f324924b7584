#pragma once
// The open list of a dressed choice control: a list box of its options in order, floating in the window
// beside the button, at most one open at any time. Rebuilt from the control each time it opens.
#include <QFrame>
#include <QListWidget>
#include <QPointer>

#include "dropdown/select_button.h"

namespace wn {

// Data of a choice control's option that makes it the heading of the group of options after it.
inline constexpr int SELECT_GROUP_ROLE = Qt::UserRole + 0x5e1;

class SelectList : public QListWidget {
    Q_OBJECT
  public:
    enum Role { KindRole = Qt::UserRole + 1, RowRole, SelectedRole };
    enum Kind { Option, Heading, Separator };

    explicit SelectList(QWidget* parent);
    // Whether each row can take the focus (an enabled option).
    QVector<bool> focusable() const;
    QStringList texts() const;
    int naturalHeight() const;
    int naturalWidth() const;

  signals:
    void chosen(int listRow);
    void dismissed();
    void tabbedAway(QKeyEvent* event);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void focusRow(int row);
};

class SelectMenu : public QFrame {
    Q_OBJECT
  public:
    explicit SelectMenu(SelectButton* button);
    ~SelectMenu() override;

    // The menu open anywhere in the application, or nullptr.
    static SelectMenu* current();

    SelectButton* button() const { return button_; }
    SelectList* list() const { return list_; }
    bool isUpward() const { return upward_; }
    // Sizes the menu to its options and puts it below its button, or above when there is no room below.
    void place();
    // Closes the menu; with `focusButton` the focus goes back to its button.
    void closeMenu(bool focusButton);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void choose(int listRow);

    QPointer<SelectButton> button_;
    SelectList* list_;
    bool upward_ = false;
    bool closing_ = false;
};

// Opens the button's list, closing any other list first.
void openSelectMenu(SelectButton* button);
// Opens the button's list, or closes it when it is the open one.
void toggleSelectMenu(SelectButton* button);
// Closes the open list, if any, without choosing.
void closeSelectMenu();

} // namespace wn
