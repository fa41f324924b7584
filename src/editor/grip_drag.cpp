/*
 * Filters a widget's mouse events into started, follow and done callbacks. from_ holds the press
 * position and also tells whether a drag is under way; without it, moves and releases pass on.
 */
#include "editor/grip_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace wn {

GripDrag::GripDrag(QWidget* grip, std::function<void()> started, std::function<void(QPoint)> follow,
                   std::function<void(QPointF)> done)
    : QObject(grip), started_(std::move(started)), follow_(std::move(follow)), done_(std::move(done)) {
    grip->installEventFilter(this);
}

bool GripDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) break;
        from_ = press->globalPosition();
        started_();
        return true;
    }
    case QEvent::MouseMove:
        if (!from_) break;
        // Global positions keep the travel right even if the grip itself moves with the drag.
        follow_((static_cast<QMouseEvent*>(event)->globalPosition() - *from_).toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        if (!from_) break;
        const QPointF by = static_cast<QMouseEvent*>(event)->globalPosition() - *from_;
        // Cleared before done_ runs, so dragging() is already false inside it.
        from_.reset();
        done_(by);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wn
