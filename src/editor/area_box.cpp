/*
 * Draws one clickable answer area over the page, with a caption that shows while the pointer is on
 * the box. sure() settles both wording and look: dashed blue with a light fill, or dotted grey
 * without one. The caption is a sibling on the overlay rather than a child, so the box itself must
 * place, show, hide and delete it.
 */
#include "editor/area_box.h"

#include "editor/stage.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace wn {

namespace {

const QColor AREA_BLUE(0x25, 0x63, 0xeb);
const QColor AREA_GREY(0x8a, 0x8f, 0x98);

} // namespace

AreaBox::AreaBox(const AnswerArea& area, QRect pixels, QWidget* overlay) : QWidget(overlay), area_(area) {
    setObjectName(QStringLiteral("answerArea"));
    setAccessibleName(sure() ? QStringLiteral("Add an answer here")
                             : QStringLiteral("Possibly an answer area"));
    setGeometry(pixels);
    setCursor(Qt::PointingHandCursor);
    auto* caption = new QLabel(
        sure() ? QStringLiteral("click to answer") : QStringLiteral("possibly an answer"), overlay);
    caption_ = caption;
    caption->setObjectName(QStringLiteral("areaCaption"));
    caption->setProperty("sure", sure());
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->adjustSize();
    caption->hide();
}

// Just above the box, left-aligned; where that would hide printed words, the first place beside it that hides
// none: above and right-aligned, below, or centred over a box narrower than the caption.
void AreaBox::placeCaption() {
    // The overlay's parent is expected to be the Stage; if it is not, the first place is taken
    // without a check for print.
    const auto* stage = qobject_cast<const Stage*>(parentWidget()->parentWidget());
    const QRect box = geometry();
    const QSize size = caption_->size();
    // Both leave two pixels free: for a box from 100 to 119 and a caption 16 high, above is 82
    // (ending at 97) and below is 122.
    const int above = box.top() - size.height() - 2, below = box.bottom() + 3;
    const int left = box.left(), right = box.right() + 1 - size.width(),
              centre = box.center().x() - size.width() / 2;
    const QVector<QRect> places = {QRect(QPoint(left, above), size),   QRect(QPoint(right, above), size),
                                   QRect(QPoint(left, below), size),   QRect(QPoint(right, below), size),
                                   QRect(QPoint(centre, above), size), QRect(QPoint(centre, below), size)};
    caption_->setGeometry(stage ? stage->clearOfPrint(places) : places.first());
}

AreaBox::~AreaBox() {
    delete caption_;
}

void AreaBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1.5 pen width, so the outline is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    if (sure()) {
        QColor fill = AREA_BLUE;
        fill.setAlphaF(hovered_ ? 0.14f : 0.07f);
        p.setBrush(fill);
        p.setPen(QPen(AREA_BLUE, 1.5, Qt::DashLine));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(AREA_GREY, 1.5, Qt::DotLine));
    }
    p.drawRoundedRect(r, 3, 3);
}

void AreaBox::enterEvent(QEnterEvent*) {
    hovered_ = true;
    if (caption_) {
        placeCaption();
        caption_->show();
        caption_->raise();
    }
    update();
}

void AreaBox::leaveEvent(QEvent*) {
    hovered_ = false;
    if (caption_) caption_->hide();
    update();
}

void AreaBox::mousePressEvent(QMouseEvent* event) {
    event->accept(); // consumed: the page beneath never sees it
}

void AreaBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Qt sends the release to the widget that was pressed, even outside it, so dragging off the
    // box before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit chosen();
}

} // namespace wn
