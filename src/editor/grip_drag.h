#pragma once
// Dragging by a grip: a left press on the grip starts it, every move reports how far the pointer has
// travelled since, and the release reports the whole travel. The grip's own events go no further.
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

namespace wn {

class GripDrag : public QObject {
  public:
    GripDrag(QWidget* grip, std::function<void()> started, std::function<void(QPoint by)> follow,
             std::function<void(QPointF by)> done);
    bool dragging() const { return from_.has_value(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> started_;
    std::function<void(QPoint)> follow_;
    std::function<void(QPointF)> done_;
    std::optional<QPointF> from_;
};

} // namespace wn
