/*
 * Shows a choice control's options as a list floating inside the button's own window and writes
 * the picked one back to the control. openSelectMenu() closes any other menu, builds and places a
 * new one and gives its list the keyboard; the list turns keys and clicks into signals, which the
 * menu answers by choosing or closing. The open menu is recorded in one file-wide pointer that
 * closeMenu() clears before the deferred deletion. While open, the menu filters the application's
 * events to notice a press elsewhere or a resize of its window.
 */
#include "dropdown/select_menu.h"

#include "dropdown/appear_effect.h"
#include "dropdown/floating_panel.h"
#include "dropdown/menu_keys.h"
#include "dropdown/menu_placement.h"
#include "dropdown/select_button.h"
#include "dropdown/select_item_delegate.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wn {

static QPointer<SelectMenu> openMenu;

// ---- the list box ----

SelectList::SelectList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("selectList"));
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new SelectItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    setUniformItemSizes(false);
    setTabKeyNavigation(false);
    setStyleSheet(
        QStringLiteral("QListWidget#selectList { background: transparent; border: none; outline: none; }"));
    viewport()->setAutoFillBackground(false);
}

// Entry i belongs to list row i. Callers read it with value(), which gives false for -1, the
// current row when there is none.
QVector<bool> SelectList::focusable() const {
    QVector<bool> out;
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem* it = item(i);
        out.append(it->data(KindRole).toInt() == Option && (it->flags() & Qt::ItemIsEnabled));
    }
    return out;
}

QStringList SelectList::texts() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}

// The height of all rows without any limit; place() caps it.
int SelectList::naturalHeight() const {
    int h = 0;
    for (int i = 0; i < count(); ++i)
        h += sizeHintForRow(i);
    return h;
}

int SelectList::naturalWidth() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int w = 0;
    for (int i = 0; i < count(); ++i)
        w = std::max(w, itemDelegate()->sizeHint(option, model()->index(i, 0)).width());
    return w;
}

// A negative row means there is nowhere to go, and the current row stays.
void SelectList::focusRow(int row) {
    if (row < 0) return;
    setCurrentRow(row);
    scrollToItem(item(row));
}

bool SelectList::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab is taken here because QWidget::event() would move the focus itself before
        // keyPressEvent() saw the key.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            emit tabbedAway(key);
            return true;
        }
    }
    return QListWidget::event(event);
}

void SelectList::keyPressEvent(QKeyEvent* event) {
    const QVector<bool> enabled = focusable();
    const int at = currentRow();
    switch (event->key()) {
    case Qt::Key_Escape:
        emit dismissed();
        break;
    case Qt::Key_Down:
        focusRow(stepEnabled(enabled, at, +1));
        break;
    case Qt::Key_Up:
        focusRow(stepEnabled(enabled, at, -1));
        break;
    case Qt::Key_Home:
        focusRow(firstEnabled(enabled));
        break;
    case Qt::Key_End:
        focusRow(lastEnabled(enabled));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no current row, or a disabled one, the key is swallowed and nothing is chosen.
        if (enabled.value(at)) emit chosen(at);
        break;
    default: {
        const QString text = event->text();
        // One printable character counts as typing; Shift is allowed, so capitals work too, while
        // Ctrl, Alt and Meta combinations go to the base class.
        const bool typed = text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!typed) {
            QListWidget::keyPressEvent(event);
            return;
        }
        focusRow(typeAheadTarget(texts(), enabled, at, text[0]));
    }
    }
    event->accept();
}

void SelectList::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Hovering moves the current row, so pointer and arrow keys share one highlight. Over a
    // heading, a separator or a disabled option the highlight stays where it was.
    if (index.isValid() && focusable().value(index.row())) setCurrentIndex(index);
    event->accept();
}

void SelectList::mouseReleaseEvent(QMouseEvent* event) {
    // The row under the pointer at release counts, even when the press was on another row.
    const QModelIndex index = indexAt(event->position().toPoint());
    event->accept();
    if (event->button() == Qt::LeftButton && index.isValid() && focusable().value(index.row()))
        emit chosen(index.row());
}

// ---- the floating menu ----

SelectMenu::SelectMenu(SelectButton* button) : QFrame(button->window()), button_(button) {
    setObjectName(QStringLiteral("selectMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setPopupOwner(this, button);
    auto* layout = new QVBoxLayout(this);
    // The widget is larger than the visible panel by the shadow on each side, so the shadow's
    // width is part of the margins.
    layout->setContentsMargins(PANEL_SHADOW + MENU_PADDING, PANEL_SHADOW + MENU_PADDING,
                               PANEL_SHADOW + MENU_PADDING, PANEL_SHADOW + MENU_PADDING);
    list_ = new SelectList(this);
    list_->setAccessibleName(button->accessibleName().isEmpty() ? button->select()->accessibleName()
                                                                : button->accessibleName());
    layout->addWidget(list_);
    build();

    connect(list_, &SelectList::chosen, this, &SelectMenu::choose);
    connect(list_, &SelectList::dismissed, this, [this] { closeMenu(true); });
    connect(list_, &SelectList::tabbedAway, this, [this](QKeyEvent* key) {
        // The menu closes first, so the button already holds the focus when the key reaches it.
        // The guarded pointer covers a button destroyed on the way.
        QPointer<SelectButton> b = button_;
        closeMenu(true);
        // Focus moves on from the button, as if the list had never been open.
        if (b) {
            // A copy is sent because the original event is still being delivered to the list.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QApplication::sendEvent(b, &copy);
        }
    });
    // On the application object the filter sees events for widgets outside the menu too;
    // closeMenu() takes it off again.
    qApp->installEventFilter(this);
}

SelectMenu::~SelectMenu() {
    // Covers a menu destroyed without closeMenu(), for example together with its window.
    if (openMenu == this) openMenu = nullptr;
}

SelectMenu* SelectMenu::current() {
    return openMenu;
}

void SelectMenu::build() {
    QComboBox* select = button_->select();
    const QAbstractItemModel* model = select->model();
    const int column = select->modelColumn();
    for (int row = 0; row < select->count(); ++row) {
        const QModelIndex index = model->index(row, column, select->rootModelIndex());
        auto* item = new QListWidgetItem(select->itemText(row), list_);
        // The control's own row travels with the item, and choose() reads it back from there.
        item->setData(SelectList::RowRole, row);
        // The group mark is tested first, so a row carrying both marks becomes a heading. Headings
        // and separators get no flags and can be neither focused nor chosen.
        if (index.data(SELECT_GROUP_ROLE).toBool()) {
            item->setData(SelectList::KindRole, SelectList::Heading);
            item->setFlags(Qt::NoItemFlags);
        } else if (index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")) {
            // QComboBox::insertSeparator() marks its rows with this description.
            item->setData(SelectList::KindRole, SelectList::Separator);
            item->setFlags(Qt::NoItemFlags);
        } else {
            item->setData(SelectList::KindRole, SelectList::Option);
            item->setData(SelectList::SelectedRole, row == select->currentIndex());
            const bool enabled = model->flags(index) & Qt::ItemIsEnabled;
            item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
        }
    }
}

// Works in the window's coordinates, as the menu is a child of the window. It must run before
// isUpward() is asked, since the direction is decided here.
void SelectMenu::place() {
    QWidget* win = window();
    const QRect b(button_->mapTo(win, QPoint(0, 0)), button_->size());
    const int frame = 2 * MENU_PADDING;
    const int full = list_->naturalHeight() + frame;
    // QRect's bottom() is the last row inside the rectangle, so 1 is added to reach the first one
    // below the button.
    const int spaceBelow = win->height() - (b.bottom() + 1) - MENU_GAP;
    const int spaceAbove = b.top() - MENU_GAP;
    upward_ = wn::opensUpward(spaceBelow, spaceAbove, full);
    int height = std::min(full, MENU_MAX_HEIGHT);
    // The room on the chosen side limits the height, but not below three rows of 32 px. With 60 px
    // of room and a full height of 300, the limit is 96 plus the frame; a list only 50 high stays
    // at 50.
    height = std::min(height, std::max(upward_ ? spaceAbove : spaceBelow, std::min(full, 3 * 32 + frame)));
    const bool scrolls = height < full;
    // A scroll bar takes its width from the rows, so it is added only when the list will scroll.
    int width =
        list_->naturalWidth() + frame + (scrolls ? list_->verticalScrollBar()->sizeHint().width() : 0);
    width = std::min(std::max(width, b.width()), win->width());
    // Slides the menu left when it would pass the window's edge: in a window 400 wide, a menu 150
    // wide under a button at 300 starts at 250.
    const int x = std::clamp(b.left(), 0, std::max(0, win->width() - width));
    const int y = upward_ ? b.top() - MENU_GAP - height : b.bottom() + 1 + MENU_GAP;
    setGeometry(
        QRect(x, y, width, height).adjusted(-PANEL_SHADOW, -PANEL_SHADOW, PANEL_SHADOW, PANEL_SHADOW));
}

void SelectMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFloatingPanel(p, QRectF(rect()).adjusted(PANEL_SHADOW, PANEL_SHADOW, -PANEL_SHADOW, -PANEL_SHADOW),
                       10, paletteInForce());
}

void SelectMenu::mousePressEvent(QMouseEvent* event) {
    // An ignored press on the padding or shadow would go on to the parent widget.
    event->accept();
}

// Only watches: it returns false, so a press outside closes the menu and still reaches its target.
bool SelectMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        if (watched->isWidgetType()) {
            auto* target = static_cast<QWidget*>(watched);
            // The button itself is exempt. Were the menu closed here, toggleSelectMenu() would
            // find none open and open it again.
            if (target != this && !isAncestorOf(target) && target != button_.data()) closeMenu(false);
        }
        break;
    case QEvent::Resize:
        // The geometry was worked out once for the old window size, so the menu closes instead of
        // standing in the wrong place.
        if (watched == window()) closeMenu(false);
        break;
    default:
        break;
    }
    return false;
}

void SelectMenu::choose(int listRow) {
    // Closing comes before the value is set, so whatever reacts to the choice finds no menu open
    // and the focus back on the button.
    QPointer<QComboBox> select = button_ ? button_->select() : nullptr;
    const int row = list_->item(listRow)->data(SelectList::RowRole).toInt();
    closeMenu(true);
    if (!select) return;
    // Setting the value alone raises no notification of a choice; a choice made here must, as a native one
    // does.
    select->setCurrentIndex(row);
    emit select->activated(row);
    emit select->textActivated(select->itemText(row));
}

void SelectMenu::closeMenu(bool focusButton) {
    // Handlers that run during hide() or setFocus() may call in again; the second call does
    // nothing.
    if (closing_) return;
    closing_ = true;
    qApp->removeEventFilter(this);
    if (openMenu == this) openMenu = nullptr;
    hide();
    if (button_) {
        button_->setExpanded(false);
        if (focusButton) button_->setFocus(Qt::OtherFocusReason);
    }
    // Deferred because closing is often asked for from a signal of the list, a child of this menu
    // that is still running its handler.
    deleteLater();
}

void openSelectMenu(SelectButton* button) {
    // Asking again for the list that is already open changes nothing, not even the highlighted
    // row.
    if (openMenu && openMenu->button() == button) return;
    closeSelectMenu();
    if (!button->select() || !button->isEnabled()) return;
    auto* menu = new SelectMenu(button);
    openMenu = menu;
    button->setExpanded(true);
    menu->place();
    menu->raise();
    menu->show();
    // The sign of the offset follows the side the menu opens on.
    playAppear(menu, 130, menu->isUpward() ? 3 : -3);
    const QVector<bool> enabled = menu->list()->focusable();
    const int selected = button->select()->currentIndex();
    // Starts on the control's selected option. When nothing is selected, or that option is
    // disabled, the first enabled one is used; with none enabled there is no current row, but the
    // list still takes the keyboard so that Escape works.
    int row = -1;
    for (int i = 0; i < menu->list()->count(); ++i)
        if (menu->list()->item(i)->data(SelectList::RowRole).toInt() == selected && enabled[i]) row = i;
    if (row < 0) row = firstEnabled(enabled);
    if (row >= 0) {
        menu->list()->setCurrentRow(row);
        menu->list()->scrollToItem(menu->list()->item(row), QAbstractItemView::PositionAtCenter);
    }
    // The reason is passed to the widget losing the focus; AnswerField, for one, keeps its
    // selection when it sees this reason.
    menu->list()->setFocus(Qt::PopupFocusReason);
}

void toggleSelectMenu(SelectButton* button) {
    if (openMenu && openMenu->button() == button)
        openMenu->closeMenu(true);
    else
        openSelectMenu(button);
}

void closeSelectMenu() {
    // The focus is not sent to the old button, since this also runs when another button's list is
    // about to open.
    if (openMenu) openMenu->closeMenu(false);
}

} // namespace wn
