#pragma once
// Freehand strokes with the Select tool. A click on a stroke (within its reach) picks it, clearing every
// other selection; a click on bare page lets a picked stroke or mark go; a drag on bare page still selects
// the printed words. The picked stroke shows a dashed accent outline with a faint fill around its bounds
// (presses inside it are its own) and, 30 pixels above, a bar with "Delete": one undo step, the page's ink
// object going with its last stroke. Delete or Backspace does the same.
#include "editor/stage.h"

#include <QObject>
#include <QPointer>

namespace wn {

class Editor;
class TextSelection;

// Removes the picked stroke, if one is picked; true when it did.
bool deletePickedStroke(Editor& editor);

class SelectTool : public QObject, public PageHandler {
    Q_OBJECT
  public:
    SelectTool(Editor& editor, TextSelection& pageText);

    void press(QPointF stage) override;
    void drag(QPointF stage) override;
    void release(QPointF stage) override;

  private:
    // Shows the picked stroke's outline and bar, or takes them down.
    void showPicked();

    Editor& editor_;
    TextSelection& pageText_;
    QPointF pressedAt_;
    QPointer<QWidget> outline_, bar_;
};

} // namespace wn
