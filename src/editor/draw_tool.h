#pragma once
// The Draw tool: freehand ink in the pen's colour and thickness. A press on a sheet starts a stroke on that
// sheet's page; each position is turned into page points as it comes and shown on the preview surface; the
// release simplifies the stroke once and adds it to the page's ink object (made for the first stroke, above
// everything on the page) as one undo step, drawn into the sheet's picture over its cached background. A tap
// makes nothing. Choosing the tool takes up the black pen at 3 points again and lets go of every selection.
#include "editor/stage.h"
#include "editor/tool_entries.h"
#include "model/page_object.h"

#include <QObject>

namespace wn {

class Editor;

inline const QString PEN_BLACK = QStringLiteral("#1c1c1e");
inline constexpr double PEN_WIDTH = 3; // points

struct PenSettings {
    QString colour = PEN_BLACK;
    double width = PEN_WIDTH; // points, also the line width of new shapes
};

// Adds a finished stroke to page `page` (from 0) as one undo step, draws it and queues the save.
void commitStroke(Editor& editor, int page, const Stroke& stroke);

class DrawTool : public QObject, public PageHandler {
    Q_OBJECT
  public:
    explicit DrawTool(Editor& editor);

    void press(QPointF stage) override;
    void drag(QPointF stage) override;
    void release(QPointF stage) override;

    const PenSettings& pen() const { return pen_; }
    void setPenColour(const QString& colour);
    void setPenWidth(double width);
    // Whether the current page holds any strokes.
    bool hasStrokesOnPage() const;
    // Removes the current page's ink object, as one undo step; false when it holds no strokes.
    bool clearPage();

  signals:
    // The pen was changed (by the panel or by choosing the tool).
    void penChanged();

  private:
    void toolChosen(const QString& key);
    void finish();

    Editor& editor_;
    PenSettings pen_;
    std::optional<int> page_; // the stroke's sheet while one is drawn
    QVector<PointF> points_;
};

} // namespace wn
