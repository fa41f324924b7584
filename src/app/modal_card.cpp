/*
 * Lays a veil over the whole parent window and centres a scrolling card on it. open() sizes and
 * raises the overlay, then runs two animations: one changes the veil's opacity and repaints, the
 * other moves the card through place(). Each placement computes the card's rectangle afresh from
 * the current window and content sizes. close() stops both and hides the widget, which can then be
 * opened again.
 */
#include "app/modal_card.h"

#include "app/overlay.h"
#include "dropdown/appearance.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace wn {

static constexpr int CARD_WIDTH = 430, RISE = 28;

ModalCard::ModalCard(const QString& id, QWidget* window) : QWidget(window) {
    setObjectName(id);
    card_ = new QFrame(this);
    card_->setProperty("role", "card");
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setBlurRadius(48);
    shadow->setOffset(0, 14);
    shadow->setColor(QColor(0, 0, 0, 90));
    card_->setGraphicsEffect(shadow);

    auto* scroll = new QScrollArea(card_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(28, 28, 28, 24);
    body_->setSpacing(0);
    scroll->setWidget(content_);
    auto* frame = new QVBoxLayout(card_);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(scroll);

    // The overlay is in no layout of the window, so it has to watch the window's resize events to
    // keep covering it.
    window->installEventFilter(this);
    hide();
}

// The 2 is the frame layout's one-pixel margin on both sides. In a 1280 by 820 window the card is
// 430 wide and its content 428; content 900 high wants 902 but is capped at int(754.4) = 754, so
// the card sits at x 425, y 33 and scrolls inside.
QRect ModalCard::cardGeometry() const {
    const int w = std::min(CARD_WIDTH, width() - 24);
    const int innerW = w - 2;
    const int wanted =
        (content_->hasHeightForWidth() ? content_->heightForWidth(innerW) : content_->sizeHint().height()) +
        2;
    const int h = std::min(wanted, int(height() * 0.92));
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void ModalCard::place(double rise) {
    const QRect r = cardGeometry();
    card_->setGeometry(r.translated(0, int(rise)));
}

void ModalCard::open() {
    setGeometry(parentWidget()->rect());
    show();
    raiseOverlay(this);
    // Puts the card at its starting offset now, so it is not seen elsewhere before the first
    // animation step.
    place(motionReduced() ? 0 : RISE);
    if (motionReduced()) {
        veil_ = 0.5;
        update();
        return;
    }
    veil_ = 0;
    veilAnim_ = new QVariantAnimation(this);
    veilAnim_->setStartValue(0.0);
    veilAnim_->setEndValue(0.5);
    veilAnim_->setDuration(280);
    connect(veilAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        veil_ = v.toDouble();
        update();
    });
    // The animation deletes itself when it ends. veilAnim_ and riseAnim_ are QPointers, so they
    // turn null then and the checks in close() hold.
    veilAnim_->start(QAbstractAnimation::DeleteWhenStopped);
    riseAnim_ = new QVariantAnimation(this);
    riseAnim_->setStartValue(double(RISE));
    riseAnim_->setEndValue(0.0);
    riseAnim_->setDuration(420);
    riseAnim_->setEasingCurve(QEasingCurve::OutCubic);
    connect(riseAnim_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { place(v.toDouble()); });
    riseAnim_->start(QAbstractAnimation::DeleteWhenStopped);
}

void ModalCard::close() {
    if (veilAnim_) veilAnim_->stop();
    if (riseAnim_) riseAnim_->stop();
    hide();
}

void ModalCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // At the full 0.5 the alpha is int(127.5) = 127 of 255.
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * veil_)));
}

void ModalCard::mousePressEvent(QMouseEvent* event) {
    // An ignored press would be passed on to the parent window.
    event->accept();
}

bool ModalCard::eventFilter(QObject* watched, QEvent* event) {
    // A hidden card is skipped, because open() takes the window's size itself. place(0) drops any
    // remaining rise; if the animation is still running, its next step places the card again from
    // the new size.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        place(0);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace wn
