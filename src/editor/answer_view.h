#pragma once
// A typed answer on the page: its field, and above it a small bar (shown while the pointer is over the
// answer or the answer is selected) with the grip that moves it and "Delete". Where the bar would hide the
// printed question above, it goes below or beside the answer instead.
#include "editor/answer_field.h"

#include <QPointer>

class QPushButton;

namespace wn {
class GripDrag;
}

namespace wn {

class AnswerView : public QObject {
    Q_OBJECT
  public:
    AnswerView(const QString& objectId, AnswerFaces& faces, QWidget* overlay);
    ~AnswerView() override;

    const QString& objectId() const { return id_; }
    AnswerField* field() const { return field_; }
    // Its widgets on the overlay: the field and its bar.
    QVector<QWidget*> parts() const { return {field_, bar_}; }
    // Puts the answer's box with its top-left corner at `topLeft` (overlay pixels).
    void place(QPointF topLeft);
    void setSelected(bool on);
    // Shows the verdict the student recorded ("right", "wrong" or none) on the field and its bar.
    void setVerdict(const QString& verdict);

  signals:
    void removeClicked();
    // "✓" or "✗" was pressed: "right" or "wrong".
    void verdictClicked(const QString& verdict);
    // The grip was dragged and let go: how far, in overlay pixels.
    void moved(QPointF by);
    void moveStarted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showBar();
    // Where the bar goes now, in the overlay's pixels.
    QRect barPlace() const;

    QString id_;
    QPointer<AnswerField> field_;
    QPointer<QWidget> bar_;
    QPushButton* grip_;
    QPushButton* remove_;
    QPushButton* right_;
    QPushButton* wrong_;
    bool selected_ = false;
    QPoint barOffset_; // from the field's corner
    GripDrag* drag_;
    QPoint fieldAtPress_;
};

} // namespace wn
