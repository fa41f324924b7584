#pragma once
// A thin handle under a box that drags the box's height, never below `minimum`.
#include <QWidget>

namespace wn {

class HeightGrip : public QWidget {
    Q_OBJECT
  public:
    HeightGrip(QWidget* target, int minimum, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QWidget* target_;
    int minimum_;
    int startY_ = 0, startHeight_ = 0;
};

} // namespace wn
