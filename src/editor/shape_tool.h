#pragma once
// The Shapes tool: a drag on a sheet makes a line, an arrow, a box or an ellipse from where it started to
// where it ended (in that sheet's page points, even past its edge), shown whole as it is dragged. A drag
// shorter than 3 points both across and down is a tap and makes nothing. The line width is the pen's
// thickness; each shape is one undo step and an object of its own on the overlay.
#include "editor/stage.h"
#include "ink/shape_paint.h"

#include <QObject>
#include <optional>

namespace wn {

class DrawTool;
class Editor;

inline const QString SHAPE_RED = QStringLiteral("#d1352a");

struct ShapeSettings {
    QString kind = SHAPE_LINE;
    QString colour = SHAPE_RED;
    bool filled = false;
};

class ShapeTool : public QObject, public PageHandler {
    Q_OBJECT
  public:
    ShapeTool(Editor& editor, const DrawTool& pen);

    void press(QPointF stage) override;
    void drag(QPointF stage) override;
    void release(QPointF stage) override;

    const ShapeSettings& settings() const { return settings_; }
    void setKind(const QString& kind);
    void setColour(const QString& colour);
    void setFilled(bool filled);

  signals:
    void settingsChanged();

  private:
    void stop();

    Editor& editor_;
    const DrawTool& pen_;
    ShapeSettings settings_;
    std::optional<int> page_; // the sheet of the shape being dragged
    QPointF from_, to_;       // page points
};

} // namespace wn
