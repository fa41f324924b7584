#pragma once
// An answer area shown over the worksheet: a box at the printed blank that places an answer there when
// clicked. An area the detection is sure of is a dashed blue box on a faint blue ground ("click to answer"
// above it while the pointer is over it, or beside it where above would hide printed words); one it only
// suspects (a word bank, a legend, a trailing space) is dotted and grey ("possibly an answer").
#include "model/answer_area.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace wn {

class AreaBox : public QWidget {
    Q_OBJECT
  public:
    AreaBox(const AnswerArea& area, QRect pixels, QWidget* overlay);
    ~AreaBox() override;
    const AnswerArea& area() const { return area_; }

  signals:
    void chosen();

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool sure() const { return area_.tier == QLatin1String("auto"); }
    void placeCaption();

    AnswerArea area_;
    QPointer<QLabel> caption_;
    bool hovered_ = false;
};

} // namespace wn
