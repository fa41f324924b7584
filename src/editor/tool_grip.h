#pragma once
// The tool panel's grip (`toolGrip`) at its left end. A click, or Space, asks for the next dock; a press
// that then moves DRAG_THRESHOLD pixels or more in either direction drags the panel instead. The grip
// holds the pointer from the press to the release.
#include <QAbstractButton>
#include <optional>

namespace wn {

inline constexpr int DRAG_THRESHOLD = 4;

class ToolGrip : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ToolGrip(QWidget* parent = nullptr);

    // Forgets the press under way: the release that follows neither clicks nor drops.
    void abandon();

  signals:
    // The pointer went DRAG_THRESHOLD away from `pressGlobal`, where it was pressed.
    void dragStarted(QPoint pressGlobal);
    void dragMoved(QPoint global);
    void dragEnded(QPoint global);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::optional<QPoint> press_; // global
    bool dragging_ = false;
};

} // namespace wn
