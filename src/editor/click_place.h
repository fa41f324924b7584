#pragma once
// The teachers' one-click tools: a click (a press and release within a few pixels) on a sheet drops an object
// there, above everything on the page, as one undo step; a drag or a click in a gutter drops nothing.
#include "editor/stage.h"
#include "model/page_object.h"

#include <QObject>
#include <functional>

namespace wn {

class Editor;

class ClickPlace : public QObject, public PageHandler {
    Q_OBJECT
  public:
    // `make` builds the object at a point of the page (page points, y up).
    ClickPlace(Editor& editor, std::function<PageObject(QPointF at)> make);

    void press(QPointF stage) override;
    void drag(QPointF) override {}
    void release(QPointF stage) override;

  signals:
    void placed();

  private:
    Editor& editor_;
    std::function<PageObject(QPointF)> make_;
    QPointF pressedAt_;
};

} // namespace wn
