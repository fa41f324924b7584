/*
 * Builds the panel, places it inside the window and closes it. dropCalendar() constructs it, sizes
 * and positions it with place(), then shows it and gives the calendar the focus. From then on an
 * event filter on the whole application watches for presses elsewhere and for the window changing
 * size. Picking a day, Escape and the filter all end in dismiss(), where closed_ makes sure the
 * closing steps run once, and the object lives on until the event loop deletes it.
 */
#include "dialogs/calendar_drop.h"

#include "dropdown/appear_effect.h"
#include "ui/appearance.h"
#include "dropdown/chevron.h"
#include "dropdown/floating_panel.h"
#include "dropdown/menu_placement.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace wn {

static constexpr int PADDING = 8;

// A chevron pointing left (turn 0.5) or right (turn -0.5) in the secondary text colour.
static QIcon arrowIcon(qreal turn, const ThemePalette& theme, qreal ratio) {
    // The pixmap is sized in device pixels but painted in logical ones: at ratio 2 it holds 32 ×
    // 32 pixels, while the painter still works in a 16 × 16 square. The 12 × 8 chevron at (2, 4)
    // is centred in that square.
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintChevron(p, QRectF(2, 4, 12, 8), turn, QColor(theme.text2));
    return QIcon(pixmap);
}

// The colours the calendar takes from the model rather than the style sheet: weekends in the text colour
// (not red), the weekday names muted, today in the accent colour, and the month arrows.
static void dress(QCalendarWidget* calendar, const ThemePalette& theme) {
    QTextCharFormat day;
    day.setForeground(QColor(theme.text));
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(d), day);
    QTextCharFormat header;
    header.setForeground(QColor(theme.text2));
    header.setBackground(QColor(theme.surface));
    calendar->setHeaderTextFormat(header);
    QTextCharFormat today;
    today.setForeground(QColor(theme.accent));
    today.setFontWeight(QFont::Bold);
    calendar->setDateTextFormat(QDate::currentDate(), today);
    const qreal ratio = calendar->devicePixelRatioF();
    // The arrows are found by the object names Qt gives them inside QCalendarWidget. If a name is
    // not found, that button keeps its stock icon.
    if (auto* back = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        back->setIcon(arrowIcon(0.5, theme, ratio));
    if (auto* on = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        on->setIcon(arrowIcon(-0.5, theme, ratio));
}

CalendarDrop::CalendarDrop(const QDate& day, DayPicked onPick, QWidget* button, QWidget* under)
    : QFrame(button->window()), button_(button), under_(under), onPick_(std::move(onPick)) {
    setObjectName(QStringLiteral("calendarDrop"));
    setAttribute(Qt::WA_DeleteOnClose);
    setPopupOwner(this, button);
    auto* layout = new QVBoxLayout(this);
    // The margin leaves room for the shadow as well as the padding, so sizeHint() includes the
    // shadow and place() has to take it off again.
    const int margin = PANEL_SHADOW + PADDING;
    layout->setContentsMargins(margin, margin, margin, margin);
    calendar_ = new QCalendarWidget(this);
    calendar_->setAccessibleName(button->accessibleName());
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setSelectedDate(day);
    calendar_->setCurrentPage(day.year(), day.month());
    dress(calendar_, paletteInForce());
    layout->addWidget(calendar_);
    // A mouse click and Enter arrive by different signals, and one action may raise both; closed_
    // lets the first through and drops the second.
    connect(calendar_, &QCalendarWidget::clicked, this, &CalendarDrop::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarDrop::pick);
    qApp->installEventFilter(this);
}

void CalendarDrop::place() {
    QWidget* window = parentWidget();
    const QRect a(under_->mapTo(window, QPoint(0, 0)), under_->size());
    const QSize panel = sizeHint() - QSize(2 * PANEL_SHADOW, 2 * PANEL_SHADOW);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a control at top 100
    // and 30 high has bottom() 129, and the room below starts at 130.
    const int below = window->height() - (a.bottom() + 1) - MENU_GAP;
    const int above = a.top() - MENU_GAP;
    const int y = opensUpward(below, above, panel.height()) ? a.top() - MENU_GAP - panel.height()
                                                            : a.bottom() + 1 + MENU_GAP;
    // Lines up with the control's left edge, shifted left if needed: in a window 800 wide, a panel
    // 300 wide under a control at 650 goes to 500. A panel wider than the window starts at 0.
    const int x = std::clamp(a.left(), 0, std::max(0, window->width() - panel.width()));
    setGeometry(
        QRect(QPoint(x, y), panel).adjusted(-PANEL_SHADOW, -PANEL_SHADOW, PANEL_SHADOW, PANEL_SHADOW));
}

void CalendarDrop::pick(const QDate& day) {
    if (closed_) return;
    // The panel is closed and the focus returned before the callback runs, so whatever the
    // callback opens or focuses is not undone by dismiss().
    const DayPicked onPick = onPick_;
    dismiss();
    onPick(day);
}

void CalendarDrop::dismiss() {
    if (closed_) return;
    closed_ = true;
    qApp->removeEventFilter(this);
    hide();
    if (button_) button_->setFocus(Qt::OtherFocusReason);
    // Deletion is deferred because dismiss() runs inside this object's own event handlers and the
    // calendar's signals.
    deleteLater();
}

void CalendarDrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFloatingPanel(p, QRectF(rect()).adjusted(PANEL_SHADOW, PANEL_SHADOW, -PANEL_SHADOW, -PANEL_SHADOW),
                       12, paletteInForce());
}

void CalendarDrop::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it from travelling on to the parent window, where a QDialog
        // would close on Escape.
        event->accept();
        dismiss();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Presses inside the panel stay with it, so the dialog under it stays open.
void CalendarDrop::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

bool CalendarDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) && watched->isWidgetType()) {
        // The month list of the calendar's header is a window of its own, whose parent is inside.
        bool inside = false;
        for (QWidget* w = static_cast<QWidget*>(watched); w && !inside; w = w->parentWidget())
            inside = w == this || w == button_;
        if (!inside) dismiss();
    }
    // The position was worked out for the old window size, so the panel closes rather than being
    // placed again.
    if (type == QEvent::Resize && watched == parentWidget()) dismiss();
    // Nothing is swallowed: the press that closes the panel still reaches the widget it was aimed
    // at.
    return false;
}

CalendarDrop* dropCalendar(const QDate& day, DayPicked onPick, QWidget* button, QWidget* under) {
    auto* drop = new CalendarDrop(day, std::move(onPick), button, under);
    drop->place();
    drop->raise();
    drop->show();
    playAppear(drop, 130, -3);
    drop->calendar()->setFocus(Qt::PopupFocusReason);
    return drop;
}

} // namespace wn
