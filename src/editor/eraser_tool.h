#pragma once
// The Eraser. In Object mode a touch removes whole whatever it lands on: the topmost answer, picture or voice
// note under the pointer, else the topmost highlight or underline, else every stroke within the eraser's
// circle. In Partial mode it rubs out only the parts of strokes the circle passes over. A gesture (press,
// drags, release) erases at each point on whichever sheet is under it, and is one undo step, taken at its
// first removal. Erasing an answer with words in it says so, since the loss could otherwise go unnoticed.
#include "editor/stage.h"
#include "editor/tool_entries.h"
#include "model/page_object.h"

#include <QObject>

namespace wn {

class Editor;

enum class EraseMode { Object, Partial };

// "Erased an answer — "…". Press Ctrl+Z to bring it back." for the answer's words.
QString erasedAnswerMessage(const QString& text);

class EraserTool : public QObject, public PageHandler {
    Q_OBJECT
  public:
    explicit EraserTool(Editor& editor);

    void press(QPointF stage) override;
    void drag(QPointF stage) override;
    void release(QPointF stage) override;

    EraseMode mode() const { return mode_; }
    void setMode(EraseMode mode);

  signals:
    void modeChanged();

  private:
    void eraseAt(QPointF stage);
    bool eraseObject(QPointF stage);
    bool eraseMark(int page, PointF at);
    bool eraseStrokes(int page, PointF at);
    // Takes the gesture's one undo step, before its first removal.
    void captureOnce();

    Editor& editor_;
    EraseMode mode_ = EraseMode::Object;
    bool erasing_ = false, captured_ = false;
};

} // namespace wn
