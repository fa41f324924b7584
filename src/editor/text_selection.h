#pragma once
// The Select tool's page handling: a drag over a sheet selects the worksheet's own printed words, and
// Ctrl+C copies them, as in any PDF reader. A click selects nothing; it remembers where it landed.
#include "editor/stage.h"

namespace wn {

class TextSelection : public QObject, public PageHandler {
    Q_OBJECT
  public:
    TextSelection(Stage& stage, const std::function<std::optional<int>(QPointF)>& sheetAt, QObject* parent);

    void press(QPointF stage) override;
    void drag(QPointF stage) override;
    void release(QPointF stage) override;
    // A drag whose selection grows to whole words at both ends, as a marker takes them.
    void dragWords(QPointF stage);
    void clear();
    // The selection's pieces, one per line, in the stage's pixels.
    QVector<QRectF> fragments() const;
    // The selected words, or empty.
    QString text() const;
    // Where the last click without a drag landed on a sheet (stage pixels), until the next press or clear():
    // typing right after it writes an answer there.
    std::optional<QPointF> clickedAt() const { return clickedAt_; }

  private:
    Stage& stage_;
    std::function<std::optional<int>(QPointF)> sheetAt_;
    int sheet_ = -1;
    QPointF from_;
    std::optional<QPointF> clickedAt_;
};

} // namespace wn
