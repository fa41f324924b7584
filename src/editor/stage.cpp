/*
 * Passes presses, drags and releases on the page area to the tool in hand, and keeps one widget
 * per page placed as the layout dictates. Mouse events go to whichever handler is current when
 * they arrive, while a stylus stroke stays with the handler chosen at its press. build fills the
 * sheet list and the shown flags together; painting and bringIn rely on the two having equal
 * length.
 */
#include "editor/stage.h"

#include "editor/ink_preview.h"
#include "editor/sheet.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>

namespace wn {

Overlay::Overlay(QWidget* stage) : QWidget(stage) {
    setObjectName(QStringLiteral("layer"));
    setAttribute(Qt::WA_TranslucentBackground);
    // A stylus coming near or going away is told to the application, not to a widget.
    qApp->installEventFilter(this);
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::TabletEnterProximity) stylusNear_ = true;
    if (event->type() == QEvent::TabletLeaveProximity) stylusNear_ = false;
    return QWidget::eventFilter(watched, event);
}

// Refuses touch-screen input only, so a real mouse keeps working while the stylus hovers. A stylus
// stroke under way counts as near even if the proximity flag is unset.
bool Overlay::restingHand(const QMouseEvent* event) const {
    return (stylusNear_ || stylus_) && event->device() &&
           event->device()->type() == QInputDevice::DeviceType::TouchScreen;
}

void Overlay::mousePressEvent(QMouseEvent* event) {
    // Decided once, at the press, and kept until the release, so a resting hand cannot start
    // drawing halfway when the stylus moves off.
    touchIgnored_ = restingHand(event);
    if (touchIgnored_) return;
    if (onPress && event->button() == Qt::LeftButton) onPress();
    if (handler_ && event->button() == Qt::LeftButton) handler_->press(event->position());
}

void Overlay::mouseMoveEvent(QMouseEvent* event) {
    if (!touchIgnored_ && handler_ && (event->buttons() & Qt::LeftButton)) handler_->drag(event->position());
}

void Overlay::mouseReleaseEvent(QMouseEvent* event) {
    if (!touchIgnored_ && handler_ && event->button() == Qt::LeftButton) handler_->release(event->position());
    touchIgnored_ = false;
}

void Overlay::tabletEvent(QTabletEvent* event) {
    event->accept();
    switch (event->type()) {
    case QEvent::TabletPress:
        if (event->button() != Qt::LeftButton) return; // the tip, not a barrel button
        // Chosen once per stroke: changing the tool before the release does not divert it. An
        // eraser end with no handler of its own falls back to the tool in hand.
        stylus_ = event->pointerType() == QPointingDevice::PointerType::Eraser && eraserEnd_ ? eraserEnd_
                                                                                             : handler_;
        if (onPress) onPress();
        if (stylus_) stylus_->press(event->position());
        break;
    case QEvent::TabletMove:
        if (stylus_) stylus_->drag(event->position());
        break;
    case QEvent::TabletRelease:
        if (stylus_) stylus_->release(event->position());
        stylus_ = nullptr;
        break;
    default:
        break;
    }
}

Stage::Stage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stage"));
    overlay_ = new Overlay(this);
    preview_ = new InkPreview(this);
}

void Stage::clear() {
    qDeleteAll(sheets_);
    sheets_.clear();
    shown_.clear();
    setFixedSize(0, 0);
}

void Stage::build(const SheetLayout& layout) {
    // The sheets are kept from one layout to the next, each unpainted again: making a widget for every page
    // of a long document takes longer than a frame.
    shown_.clear();
    while (sheets_.size() > layout.boxes.size())
        delete sheets_.takeLast();
    for (const SheetBox& box : layout.boxes) {
        // Boxes must come in page order from 0, because a new sheet is appended and later looked
        // up by index, and shown_ is filled by position.
        Sheet* sheet = box.index < sheets_.size() ? sheets_[box.index]
                                                  : sheets_.emplace_back(new Sheet(box.index + 1, this));
        sheet->release();
        sheet->setGeometry(box.left, box.top, box.width, box.height);
        if (!box.shown) sheet->hide();
        shown_.append(box.shown);
    }
    setFixedSize(layout.stage);
    // A newly made sheet is stacked above its older siblings, so both surfaces are lifted again,
    // the preview last to end on top.
    overlay_->raise();
    preview_->raise();
}

void Stage::bringIn(int index) {
    if (shown_.value(index)) sheets_[index]->show();
}

void Stage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    for (int i = 0; i < sheets_.size(); ++i)
        if (shown_[i] && sheets_[i]->isHidden() && sheets_[i]->geometry().intersects(event->rect()))
            Sheet::paintBlank(p, sheets_[i]->geometry(), sheets_[i]->night());
}

// Each sheet tests in its own coordinates: for a sheet at (20, 500), the stage point (50, 520)
// becomes (30, 20).
bool Stage::hasPrintIn(const QRectF& r) const {
    for (const Sheet* sheet : sheets_)
        if (!sheet->isHidden() && QRectF(sheet->geometry()).intersects(r) &&
            sheet->hasPrintIn(r.translated(-sheet->pos())))
            return true;
    return false;
}

QRect Stage::clearOfPrint(const QVector<QRect>& places) const {
    for (const QRect& place : places)
        if (!hasPrintIn(place)) return place;
    // An empty list gives a null rectangle.
    return places.value(0);
}

void Stage::resizeEvent(QResizeEvent*) {
    overlay_->setGeometry(rect());
    preview_->setGeometry(rect());
}

} // namespace wn
