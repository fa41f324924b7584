/*
 * Builds floating menu panels and keeps at most one of a group open. A panel's items emit chosen
 * and then triggered; the group listens to chosen to close its menus, and to each button's click
 * to toggle the panel that belongs to it. An event filter on the whole application closes the open
 * menu on an outside press or on Escape. Whether a menu is open is read from the panel's
 * visibility, and the button's "expanded" property follows it for the style sheet.
 */
#include "app/drop_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wn {

// A style sheet rule that depends on a dynamic property is not applied again when the property
// changes, so the button is unpolished and polished to pick up the new look.
static void setExpanded(QAbstractButton* button, bool expanded) {
    button->setProperty("expanded", expanded);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

namespace {

// An item holding a title and a line of explanation: as big as its two lines.
class DetailItem : public QPushButton {
  public:
    using QPushButton::QPushButton;
    // QPushButton works out its size from its own text and icon and ignores a layout set on it, so
    // the larger of the two hints is taken in each direction. Before the layout exists the plain
    // button's hint stands in.
    QSize sizeHint() const override {
        return layout() ? layout()->sizeHint().expandedTo(QPushButton::sizeHint()) : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

DropMenu::DropMenu(const QString& id, QWidget* parent) : QFrame(parent) {
    setObjectName(id);
    setProperty("role", "menu");
    setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(6, 6, 6, 6);
    layout_->setSpacing(1);
    hide();
}

QPushButton* DropMenu::addItem(const QString& id, const QString& text, bool danger) {
    return addButton(new QPushButton(text, this), id, danger);
}

QPushButton* DropMenu::addButton(QPushButton* item, const QString& id, bool danger) {
    item->setObjectName(id);
    item->setProperty("role", "menuItem");
    item->setProperty("danger", danger);
    item->setCursor(Qt::PointingHandCursor);
    // A click on an item leaves the keyboard where it was (the page, when a document is open).
    item->setFocusPolicy(Qt::TabFocus);
    layout_->addWidget(item);
    // The order matters: chosen makes the group hide the menu, so whatever handles triggered, such
    // as a dialog, starts with the menu already closed.
    connect(item, &QPushButton::clicked, this, [this, id] {
        emit chosen();
        emit triggered(id);
    });
    return item;
}

QPushButton* DropMenu::addItem(const QString& id, const QString& text, const QString& detail) {
    QPushButton* item = addButton(new DetailItem(this), id, false);
    item->setAccessibleName(text);
    item->setAccessibleDescription(detail);
    auto* lines = new QVBoxLayout(item);
    lines->setContentsMargins(12, 8, 16, 8);
    lines->setSpacing(2);
    for (const auto& [line, role] : {std::pair{text, "menuTitle"}, {detail, "menuDetail"}}) {
        auto* label = new QLabel(line, item);
        label->setProperty("role", role);
        // Without this the labels would take the hover and the press meant for the button they
        // cover.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(label);
    }
    return item;
}

void DropMenu::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void DropMenu::addSeparator() {
    auto* line = new QFrame(this);
    line->setProperty("role", "menuSeparator");
    line->setFixedHeight(1);
    layout_->addSpacing(3);
    layout_->addWidget(line);
    layout_->addSpacing(3);
}

MenuGroup::MenuGroup(QObject* parent) : QObject(parent) {
    // Installed on the application because a press that should close a menu can land on any widget
    // of the window, not just on those the group knows.
    qApp->installEventFilter(this);
}

void MenuGroup::add(QAbstractButton* button, DropMenu* menu) {
    const Entry entry{button, menu};
    entries_.append(entry);
    button->setProperty("expanded", false);
    connect(button, &QAbstractButton::clicked, this, [this, entry] { press(entry); });
    connect(menu, &DropMenu::chosen, this, [this] { closeAll(); });
}

DropMenu* MenuGroup::openMenu() const {
    for (const Entry& e : entries_)
        if (e.menu && e.menu->isVisible()) return e.menu;
    return nullptr;
}

void MenuGroup::closeAll() {
    for (const Entry& e : entries_) {
        if (e.menu) e.menu->hide();
        if (e.button) setExpanded(e.button, false);
    }
}

// Visibility is read before closeAll, which hides this menu too; read afterwards it would be false
// every time, and a second press would reopen the menu instead of closing it.
void MenuGroup::press(const Entry& entry) {
    const bool wasOpen = entry.menu->isVisible();
    closeAll();
    if (!wasOpen) open(entry);
}

// Beneath its button, right edges aligned, kept inside the panel's parent.
void MenuGroup::open(const Entry& entry) {
    QWidget* host = entry.menu->parentWidget();
    entry.menu->ensurePolished(); // its items' padding comes from the style sheet
    entry.menu->adjustSize();
    // The panel is at least as wide as its button: a 90 pixel hint under a 120 pixel button gives
    // 120.
    const QSize size = entry.menu->sizeHint().expandedTo(QSize(entry.button->width(), 0));
    const QPoint below = entry.button->mapTo(host, QPoint(entry.button->width(), entry.button->height() + 6));
    // Keeps 8 pixels free at the sides. With a host 800 wide and a panel 200 wide, x stays within
    // 8 to 592, so a button whose right edge is at 150 gives -50, moved to 8. The inner max keeps
    // the upper bound from falling below 8 in a narrow host, which std::clamp does not allow.
    const int x = std::clamp(below.x() - size.width(), 8, std::max(8, host->width() - size.width() - 8));
    entry.menu->setGeometry(x, below.y(), size.width(), size.height());
    entry.menu->show();
    entry.menu->raise();
    setExpanded(entry.button, true);
}

// The buttons count as inside. If a press on the open menu's button closed it here, the click that
// follows would find it closed and open it again.
bool MenuGroup::insideAny(QWidget* w) const {
    for (const Entry& e : entries_) {
        if (!e.button || !e.menu) continue;
        if (w == e.button || e.button->isAncestorOf(w)) return true;
        if (e.menu->isVisible() && (w == e.menu || e.menu->isAncestorOf(w))) return true;
    }
    return false;
}

bool MenuGroup::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the application passes here, some from widgets being destroyed: only presses matter.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) return false;
    // Qt also sends these events to objects that are not widgets, such as the native window, and
    // the cast below holds for widgets only.
    if (!openMenu() || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // A press or an Escape in another window, a dialog for instance, belongs to that window and
    // leaves the menu as it is.
    if (w->window() != openMenu()->window()) return false;
    if (event->type() == QEvent::MouseButtonPress && !insideAny(w)) closeAll();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeAll();
        // Escape is used up by closing the menu, so the focused widget does not act on it as well.
        // An outside mouse press is passed on and still does its work where it landed.
        return true;
    }
    return false;
}

} // namespace wn
