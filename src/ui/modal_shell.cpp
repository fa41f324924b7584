/*
 * Covers the parent window with a dark veil and centres a scrolling panel on it, which callers
 * fill with titles, fields and buttons. open() fits the shell to the window, and place() works out
 * the panel's rectangle from the limits, the content's height and the current rise. The event
 * filter calls place() again when the window is resized or the content laid out anew. done() hides
 * the shell and emits the result, which exec() waits for in an event loop of its own.
 */
#include "ui/modal_shell.h"

#include "ui/appearance.h"
#include "ui/overlay.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace wn {

// The panel's border and the layout margin inside it, on each side.
static constexpr int SIDE_MARGIN = 20, CHROME = 2;
// Times in milliseconds, and the distance in pixels below its resting place at which the panel
// starts. The veil reaches its full darkness before the panel settles.
static constexpr int VEIL_MS = 280, RISE_MS = 420, RISE = 28;

// For a panel that has to be answered: with dismissible off, neither Escape nor a press beside it
// closes it.
ModalLook cardLook() {
    ModalLook look;
    look.backdrop = 0.5;
    look.dismissible = false;
    look.entrance = true;
    look.maxWidth = 430;
    look.heightShare = 0.92;
    return look;
}

ModalShell::ModalShell(const QString& id, QWidget* window, const ModalLook& look)
    : QWidget(window), look_(look), veil_(look.backdrop) {
    setObjectName(id);
    setAccessibleName(id);
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("modalPanel"));
    panel_->setProperty("role", "card");
    panel_->setAccessibleDescription(QStringLiteral("dialog"));
    if (look_.entrance) {
        auto* shadow = new QGraphicsDropShadowEffect(panel_);
        shadow->setBlurRadius(48);
        shadow->setOffset(0, 14);
        shadow->setColor(QColor(0, 0, 0, 90));
        panel_->setGraphicsEffect(shadow);
    }
    scroll_ = new QScrollArea(panel_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // place() fixes the content to the panel's inner width, so there is no sideways scrolling.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setAttribute(Qt::WA_TranslucentBackground);
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(28, 26, 28, 26);
    body_->setSpacing(14);
    scroll_->setWidget(content_);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* frame = new QVBoxLayout(panel_);
    // This margin is counted in CHROME; change the two together, or place() measures the content
    // wrongly.
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(scroll_);
    // The panel follows the window's size and its own content's (a row shown or added while open).
    window->installEventFilter(this);
    content_->installEventFilter(this);
    hide();
}

// Only stores the limits. A panel already open keeps its size until the next place().
void ModalShell::setPanelLimits(int maxWidth, double widthShare, double heightShare) {
    look_.maxWidth = maxWidth;
    look_.widthShare = widthShare;
    look_.heightShare = heightShare;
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

QLabel* ModalShell::addSubtitle(const QString& text) {
    // Without a title there is no block, and the subtitle goes straight into the body.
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

QWidget* ModalShell::makeField(const QString& label, QWidget* control) {
    auto* box = new QWidget(content_);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* caption = new QLabel(label.toUpper(), box);
    caption->setProperty("role", "count");
    // The buddy ties the caption to its control: a shortcut letter marked with & in the label
    // moves the focus there.
    caption->setBuddy(control);
    col->addWidget(caption);
    control->setParent(box);
    col->addWidget(control);
    return box;
}

void ModalShell::addField(const QString& label, QWidget* control) {
    body_->addWidget(makeField(label, control));
}

void ModalShell::addRow(QWidget* row) {
    row->setParent(content_);
    body_->addWidget(row);
}

QLabel* ModalShell::addErrorLine(const QString& id, const QString& text) {
    auto* line = new QLabel(text, content_);
    line->setObjectName(id);
    line->setWordWrap(true);
    // The colour is written into the style sheet now, so a later change of theme does not reach
    // this line.
    line->setStyleSheet(QStringLiteral("color: %1;").arg(paletteInForce().danger));
    body_->addWidget(line);
    // Hidden, the line takes no room. Showing it makes the content's layout ask for a new pass,
    // and the event filter then resizes the panel.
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

QPushButton* ModalShell::makeButton(const QString& id, const QString& text, const QString& role) {
    // The wn:: is needed: inside the class, the member of the same name hides the free function.
    QPushButton* b = wn::makeButton(id, text, role, content_);
    b->setAutoDefault(false);
    return b;
}

void ModalShell::open() {
    // Lets a shell that was closed by done() be opened and answered again.
    closed_ = false;
    setGeometry(parentWidget()->rect());
    show();
    raiseOverlay(this);
    if (look_.entrance) {
        enter();
        return;
    }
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
    // With no usable control, the shell takes the focus itself, so that key presses such as Escape
    // reach keyPressEvent().
    setFocus(Qt::OtherFocusReason);
}

void ModalShell::enter() {
    // Under reduced motion the final state is set at once and no animation is made.
    if (motionReduced()) {
        veil_ = look_.backdrop;
        rise_ = 0;
        place();
        update();
        return;
    }
    // The panel is placed at the starting values before the animations run, so it is not first
    // painted at rest and then seen to jump.
    veil_ = 0;
    rise_ = RISE;
    place();
    veilAnim_ = new QVariantAnimation(this);
    veilAnim_->setStartValue(0.0);
    veilAnim_->setEndValue(look_.backdrop);
    veilAnim_->setDuration(VEIL_MS);
    connect(veilAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        veil_ = v.toDouble();
        update();
    });
    veilAnim_->start(QAbstractAnimation::DeleteWhenStopped);
    riseAnim_ = new QVariantAnimation(this);
    riseAnim_->setStartValue(double(RISE));
    riseAnim_->setEndValue(0.0);
    riseAnim_->setDuration(RISE_MS);
    riseAnim_->setEasingCurve(QEasingCurve::OutCubic);
    connect(riseAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        rise_ = v.toDouble();
        place();
    });
    riseAnim_->start(QAbstractAnimation::DeleteWhenStopped);
}

// Sets the final values as well as stopping the animations, so a shell closed during its entrance
// is not left half dark or too low. It emits nothing: an exec() in progress goes on waiting unless
// done() is called.
void ModalShell::close() {
    if (veilAnim_) veilAnim_->stop();
    if (riseAnim_) riseAnim_->stop();
    veil_ = look_.backdrop;
    rise_ = 0;
    hide();
}

void ModalShell::done(const QVariant& result) {
    // The flag is set before the signal goes out, so a second call, even from a slot of finished,
    // does nothing: one result for each opening.
    if (closed_) return;
    closed_ = true;
    close();
    emit finished(result);
}

QVariant ModalShell::exec() {
    QVariant result;
    QEventLoop loop;
    connect(this, &ModalShell::finished, &loop, [&](const QVariant& r) {
        result = r;
        loop.quit();
    });
    open();
    // The answer may come while open() is still running. Quitting a loop that has not started has
    // no effect, so entering it then would wait for a signal already sent.
    if (!closed_) loop.exec();
    // The shell is used up by exec(): it is deleted once control is back in an event loop, so
    // callers must not keep it.
    deleteLater();
    return result;
}

void ModalShell::place() {
    // The smallest limit wins: with a maximum of 430 and a width share of 1, a window 400 wide
    // gives 360, leaving 20 on each side.
    const int w = std::min({look_.maxWidth, int(width() * look_.widthShare), width() - 2 * SIDE_MARGIN});
    const int inner = w - 2 * CHROME;
    // The width comes before any measuring, because the height of wrapped text depends on it.
    content_->setFixedWidth(inner);
    content_->adjustSize();
    // heightForWidth() is not positive for a layout whose height does not depend on its width; the
    // size hint serves then.
    const int wanted =
        content_->heightForWidth(inner) > 0 ? content_->heightForWidth(inner) : content_->sizeHint().height();
    // Content beyond the share scrolls: a window 800 high with a share of 0.5 stops the panel at
    // 400.
    const int h = std::min(wanted + 2 * CHROME, int(height() * look_.heightShare));
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2 + int(rise_), w, h);
}

void ModalShell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The veil's share becomes an alpha value: 0.5 gives 127 of 255.
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * veil_)));
}

void ModalShell::mousePressEvent(QMouseEvent* event) {
    // Accepted even when nothing closes, so the press does not pass on to the window underneath.
    event->accept();
    if (look_.dismissible && !panel_->geometry().contains(event->position().toPoint())) done();
}

void ModalShell::keyPressEvent(QKeyEvent* event) {
    if (look_.dismissible && event->key() == Qt::Key_Escape) {
        done();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ModalShell::eventFilter(QObject* watched, QEvent* event) {
    const bool resized = watched == parentWidget() && event->type() == QEvent::Resize;
    const bool relaidOut = watched == content_ && event->type() == QEvent::LayoutRequest;
    // Changes while hidden are skipped, since open() takes the window's size and places the panel
    // anyway.
    if ((resized || relaidOut) && isVisible()) {
        if (resized) setGeometry(parentWidget()->rect());
        place();
    }
    // The events are only observed here; they still go on to the window and the content.
    return QWidget::eventFilter(watched, event);
}

} // namespace wn
