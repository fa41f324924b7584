#pragma once
// The Text tool's page handling: a click on bare page puts a new answer with its top-left corner exactly
// under the pointer; a click that only ends the answer being typed (the press armed the selection's
// deselect-only flag) lets go of every selection and creates nothing.
#include "editor/stage.h"

#include <QObject>

namespace wn {

class Editor;

class TextTool : public QObject, public PageHandler {
    Q_OBJECT
  public:
    explicit TextTool(Editor& editor);

    void press(QPointF stage) override;
    void drag(QPointF) override {}
    void release(QPointF stage) override;

  private:
    Editor& editor_;
    std::optional<QPointF> pressedAt_;
};

} // namespace wn
