#pragma once
// A teacher's ticks, half marks and crosses. Each is a button on the page, in its colour, centred on the point
// clicked; it takes the pointer whatever tool is in hand, and a click on it takes it back (one undo step), so a
// mark placed by mistake costs one more click. The running total counts every mark in the document.
#include <QObject>
#include <QString>

class QPainter;
class QRectF;
class QColor;

namespace wn {

class Editor;

// The glyph of a mark of `kind` ("tick", "half", "cross"; anything else a tick), drawn into `box` in `colour`.
void paintGradeGlyph(QPainter& painter, const QString& kind, const QRectF& box, const QColor& colour);
// "2.5 / 4", or "No marks yet"; empty with no document.
QString gradeTotalText(const Editor& editor);

class GradeMarks : public QObject {
    Q_OBJECT
  public:
    explicit GradeMarks(Editor& editor);

    // The question "Clear marks" asks before removing `count` marks.
    static QString clearQuestion(int count);
    // Removes every mark on every page as one undo step; false when there are none.
    bool clearAll();

  signals:
    // A mark was placed, taken back or cleared.
    void changed();

  private:
    Editor& editor_;
};

} // namespace wn
