/*
 * Lays a dialog over its parent window as a child widget and reports how it ended. A builder adds
 * rows to one vertical layout from top to bottom, then open() or exec() covers the window, lets
 * place() size the panel and sets the focus. Buttons, Escape and backdrop presses close it through
 * done(), which emits the result; exec() wraps that signal in a blocking call. Once closed, a
 * shell is not reset, so each one serves for a single answer.
 */
#include "dialogs/modal_shell.h"

#include "dropdown/appearance.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wn {

// The panel's border and the layout margin inside it, on each side.
static constexpr int SIDE_MARGIN = 20, CHROME = 2;

// The window must not be null: it becomes the parent and its events are filtered to follow
// resizes. Strong focus lets the shell itself take the keyboard when no control can. The explicit
// hide() keeps it hidden even if the parent is shown later, until open() runs.
ModalShell::ModalShell(const QString& id, QWidget* window) : QWidget(window) {
    setObjectName(id);
    setAccessibleName(id);
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("modalPanel"));
    panel_->setProperty("role", "card");
    panel_->setAccessibleDescription(QStringLiteral("dialog"));
    scroll_ = new QScrollArea(panel_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setAttribute(Qt::WA_TranslucentBackground);
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(28, 26, 28, 26);
    body_->setSpacing(14);
    scroll_->setWidget(content_);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* frame = new QVBoxLayout(panel_);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(scroll_);
    window->installEventFilter(this);
    hide();
}

void ModalShell::setPanelLimits(int maxWidth, double widthShare, double heightShare) {
    maxWidth_ = maxWidth;
    widthShare_ = widthShare;
    heightShare_ = heightShare;
}

QLabel* ModalShell::addTitle(const QString& text, int pixelSize) {
    // The title and its subtitle sit close together in a block of their own.
    titleBlock_ = new QWidget(content_);
    auto* col = new QVBoxLayout(titleBlock_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* title = new QLabel(text, titleBlock_);
    title->setObjectName(QStringLiteral("modalTitle"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 700;").arg(pixelSize));
    col->addWidget(title);
    body_->addWidget(titleBlock_);
    return title;
}

// Joins the block of the latest addTitle() call, so the title has to come first; without one the
// text becomes an ordinary row.
QLabel* ModalShell::addSubtitle(const QString& text) {
    auto* sub = new QLabel(text, titleBlock_ ? titleBlock_ : content_);
    sub->setObjectName(QStringLiteral("modalSubtitle"));
    sub->setWordWrap(true);
    sub->setProperty("role", "muted");
    if (titleBlock_)
        titleBlock_->layout()->addWidget(sub);
    else
        body_->addWidget(sub);
    return sub;
}

// The control is reparented into the new box, which then owns it.
void ModalShell::addField(const QString& label, QWidget* control) {
    auto* box = new QWidget(content_);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* caption = new QLabel(label.toUpper(), box);
    caption->setProperty("role", "count");
    caption->setBuddy(control);
    col->addWidget(caption);
    control->setParent(box);
    col->addWidget(control);
    body_->addWidget(box);
}

void ModalShell::addRow(QWidget* row) {
    row->setParent(content_);
    body_->addWidget(row);
}

// The colour is read from the palette once, here. The explicit hide() keeps the line out of sight
// when the shell is shown, until a caller shows it.
QLabel* ModalShell::addErrorLine(const QString& id, const QString& text) {
    auto* line = new QLabel(text, content_);
    line->setObjectName(id);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(paletteInForce().danger));
    body_->addWidget(line);
    line->hide();
    return line;
}

QHBoxLayout* ModalShell::addButtonRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    body_->addSpacing(4);
    body_->addLayout(row);
    return row;
}

// The button belongs to the content widget but has no place in the layout until the caller adds it
// to a row. Creation order matters, since open() searches the children in that order.
QPushButton* ModalShell::makeButton(const QString& id, const QString& text, const QString& role) {
    auto* b = new QPushButton(text, content_);
    b->setObjectName(id);
    if (!role.isEmpty()) b->setProperty("role", role);
    b->setAutoDefault(false);
    return b;
}

// The geometry is set before place(), which measures the shell. Hidden or disabled controls are
// passed over, and if nothing qualifies the shell takes the focus so that Escape still reaches it.
void ModalShell::open() {
    setGeometry(parentWidget()->rect());
    show();
    raise();
    place();
    // First text field, selection list or button, in the order they were added.
    for (QWidget* w : content_->findChildren<QWidget*>()) {
        const bool candidate =
            qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
        if (candidate && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

// The flag is set before hiding and emitting, so a call made from within either is ignored and the
// first result stands.
void ModalShell::done(const QVariant& result) {
    if (closed_) return;
    closed_ = true;
    hide();
    emit finished(result);
}

QVariant ModalShell::exec() {
    QVariant result;
    QEventLoop loop;
    // Connected before open(), so that a close during opening is still recorded. In that case the
    // loop must not start, as nothing would be left to end it.
    connect(this, &ModalShell::finished, &loop, [&](const QVariant& r) {
        result = r;
        loop.quit();
    });
    open();
    if (!closed_) loop.exec();
    deleteLater();
    return result;
}

// With the default limits, a 1280 by 720 window gives a 460 wide panel at x 410, and a 480 wide
// window gives 440 at x 20. Content 400 high makes a 404 high panel; content 900 high is cut to
// 633 (720 × 0.88) and scrolls. The width is fixed first because wrapped text gets its height from
// it.
void ModalShell::place() {
    const int w = std::min({maxWidth_, int(width() * widthShare_), width() - 2 * SIDE_MARGIN});
    const int inner = w - 2 * CHROME;
    content_->setFixedWidth(inner);
    content_->adjustSize();
    const int wanted =
        content_->heightForWidth(w - 2) > 0 ? content_->heightForWidth(w - 2) : content_->sizeHint().height();
    const int h = std::min(wanted + 2 * CHROME, int(height() * heightShare_));
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void ModalShell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.42)));
}

// Accepting the event keeps the press from reaching the window beneath. Presses that the panel's
// children ignore also arrive here, hence the test against its geometry.
void ModalShell::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!panel_->geometry().contains(event->position().toPoint())) done();
}

void ModalShell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        done();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Resizes while hidden can be skipped because open() takes the window's size afresh. The event is
// only watched, and the window still handles it.
bool ModalShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace wn
