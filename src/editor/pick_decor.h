#pragma once
// What a picked stroke, mark or shape wears on the overlay: a dashed outline, and a bar 30 pixels above it
// whose last button is "Delete". The bar is shown on picking, never on hover, so a passing pointer is never
// offered a delete button; presses on it go no further.
#include "editor/selection.h"

#include <QColor>
#include <QFrame>
#include <functional>

namespace wn {

class Editor;
struct PageObject;

inline constexpr int PICK_BAR_ABOVE = 30; // pixels between the bar's top and what it belongs to

class PickOutline : public QWidget {
  public:
    // A dashed line of `width` pixels in `line` over `fill` (transparent for none), at `place` on `overlay`.
    // With `consumes`, presses inside it go no further; otherwise the pointer passes through.
    PickOutline(QWidget* overlay, const QRect& place, const QColor& line, double width, const QColor& fill,
                bool consumes);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

  private:
    QColor line_, fill_;
    double width_;
};

// An empty bar on `overlay`, its buttons to go in a row; presses between them go no further.
QFrame* makeBarFrame(QWidget* overlay);

// The bar for what lies at `anchor` (its top-left corner, overlay pixels): `before` (already made on the
// bar) and then "Delete", which calls `remove`.
QFrame* makePickBar(QWidget* overlay, QPoint anchor, const std::function<void()>& remove,
                    const std::function<void(QFrame* bar)>& before = {});

// The picked object if it is of `kind` and `type` and still on its page, else none.
const PageObject* pickedObject(Editor& editor, Picked::Kind kind, const QString& type);

// A click on a shape or stamp: picks it, letting go of everything else; a second click lets it go too (a way
// out other than clicking bare paper).
void togglePick(Editor& editor, const Picked& picked);

// The colour of a neutral outline (never a colour around a colour) and of an accent one.
QColor neutralOutline();
QColor accentOutline();

} // namespace wn
