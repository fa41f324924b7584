#pragma once
// Shapes on the overlay, as vector drawings. A shape takes the pointer whatever tool is in hand (so a press on
// it never starts another shape on top of it): a click picks it, or lets it go when it was picked. The picked
// shape wears a dashed outline 2 pixels off its edge and a bar with "Delete", one undo step; Delete or
// Backspace does the same.
#include <QObject>
#include <QPointer>

class QWidget;

namespace wn {

class Editor;

// Removes the picked shape, if a shape is picked; true when it did.
bool deletePickedShape(Editor& editor);

class ShapeViews : public QObject {
    Q_OBJECT
  public:
    explicit ShapeViews(Editor& editor);

  private:
    void showPicked();

    Editor& editor_;
    QPointer<QWidget> outline_, bar_;
};

} // namespace wn
