#pragma once
// Highlights and underlines on the overlay. A mark has no view of its own (it is painted into its sheet), only
// invisible click targets, one per line piece, so a mark over two lines does not catch clicks between them;
// they take the pointer with the tools that let objects take it. A click on one picks the mark, clearing
// every other selection. The picked mark wears a neutral dashed outline 1 pixel off each piece and a bar with
// the marker colours (its own lit) and "Delete", each one undo step.
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace wn {

class Editor;

// Removes the picked mark, if a mark is picked; true when it did.
bool deletePickedMark(Editor& editor);

class MarkPick : public QObject {
    Q_OBJECT
  public:
    explicit MarkPick(Editor& editor);

  private:
    void showPicked();
    void recolour(const QString& colour);

    Editor& editor_;
    QVector<QPointer<QWidget>> decor_;
};

} // namespace wn
