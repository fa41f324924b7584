/*
 * Joins a body widget and its bar of buttons so that they move, show and go away together.
 * Dragging the grip moves the body at once, while the document's side hears of it only through
 * moved. Hover, selection, placing and dragging all lead to showBar(), which works out the bar's
 * position and visibility afresh from the current state.
 */
#include "editor/object_shell.h"

#include "editor/grip_drag.h"
#include "editor/pick_decor.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace wn {

namespace {

constexpr int BAR_ABOVE = 26; // pixels from the bar's top to the body's

} // namespace

ObjectShell::ObjectShell(QWidget* overlay, QWidget* body, const QString& gripTip) : QObject(overlay), body_(body) {
    QFrame* bar = makeBarFrame(overlay);
    bar_ = bar;
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    QPushButton* grip =
        makeButton(QStringLiteral("answerGrip"), QStringLiteral("⠿"), QStringLiteral("answerBarButton"), bar);
    grip->setToolTip(gripTip);
    grip->setAccessibleName(gripTip);
    grip->setCursor(Qt::SizeAllCursor);
    grip->setFocusPolicy(Qt::NoFocus);
    row->addWidget(grip);
    remove_ = makeButton(QStringLiteral("answerDelete"), QStringLiteral("Delete"), QStringLiteral("answerBarButton"), bar);
    remove_->setToolTip(QStringLiteral("Delete (or press Backspace)"));
    remove_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(remove_);
    connect(remove_, &QPushButton::clicked, this, &ObjectShell::removeClicked);
    // The distance counts from the press, so it is added to the position saved then. A body at x
    // 100 given 5 and then 8 goes to 105 and 108; adding to its current position would give 113.
    drag_ = new GripDrag(
        grip, [this] { bodyAtPress_ = body_->pos(); },
        [this](QPoint by) {
            body_->move(bodyAtPress_ + by);
            showBar();
        },
        [this](QPointF by) { emit moved(by); });
    body->installEventFilter(this);
    bar->installEventFilter(this);
    bar->adjustSize();
    bar->hide();
}

ObjectShell::~ObjectShell() {
    // Both widgets live on the overlay, so destroying the shell alone would leave them there. If
    // the overlay has already destroyed them, the guarded pointers are null.
    delete bar_;
    delete body_;
}

QVector<QWidget*> ObjectShell::parts() const {
    return {body_.data(), bar_.data()};
}

void ObjectShell::addToBar(QWidget* button) {
    auto* row = static_cast<QHBoxLayout*>(bar_->layout());
    // Inserting at the index of "Delete" pushes it right, so added buttons keep the order they
    // came in.
    row->insertWidget(row->indexOf(remove_), button);
    bar_->adjustSize();
}

void ObjectShell::place(QPointF topLeft) {
    body_->move(topLeft.toPoint());
    showBar();
}

void ObjectShell::setSelected(bool on) {
    selected_ = on;
    body_->update();
    showBar();
}

void ObjectShell::showBar() {
    if (!bar_ || !body_) return;
    const bool shown = selected_ || body_->underMouse() || bar_->underMouse() || drag_->dragging();
    bar_->move(body_->x(), body_->y() - BAR_ABOVE);
    bar_->setVisible(shown);
    bar_->raise();
}

bool ObjectShell::eventFilter(QObject* watched, QEvent* event) {
    // The check is queued because the body's Leave comes before the bar's Enter; run at once, it
    // would find the pointer over neither and hide the bar.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        // Leaving the body for the bar above it keeps the bar.
        QMetaObject::invokeMethod(this, [this] { showBar(); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace wn
