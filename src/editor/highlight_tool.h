#pragma once
// The Highlight tool. A drag over a page's printed words selects them (snapping to whole words) and, on
// release, lays a highlight or an underline over each line's piece, replacing a mark of the same kind it
// overlaps; the whole drag is one undo step. A drag over no words (a scan, blank paper) leaves a translucent
// freehand stroke in the marker colour instead: 14 points wide for a highlight, 2 for an underline. A tap
// selects the mark under it and lays nothing, so tapping a highlight never darkens it.
#include "editor/stage.h"
#include "ink/marks.h"

#include <QObject>
#include <optional>

namespace wn {

class Editor;
class TextSelection;

struct MarkSettings {
    QString kind = MARK_HIGHLIGHT;
    QString colour = MARK_COLOURS.first();
};

class HighlightTool : public QObject, public PageHandler {
    Q_OBJECT
  public:
    HighlightTool(Editor& editor, TextSelection& pageText);

    void press(QPointF stage) override;
    void drag(QPointF stage) override;
    void release(QPointF stage) override;

    const MarkSettings& settings() const { return settings_; }
    void setKind(const QString& kind);
    void setColour(const QString& colour);

  signals:
    void settingsChanged();

  private:
    // Ends the drag under way, if any; false when none was.
    bool stop();
    void pickMarkAt(int page, QPointF stage);
    void markWords(const QVector<QRectF>& fragments);
    void markFreehand(int page);

    Editor& editor_;
    TextSelection& pageText_;
    MarkSettings settings_;
    std::optional<int> page_; // the sheet pressed on while a drag is under way
    QPointF pressedAt_;
    bool moved_ = false;
    QVector<PointF> points_;
};

} // namespace wn
