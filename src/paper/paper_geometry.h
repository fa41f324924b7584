#pragma once
// The lines and dots of drawn paper, the single source for both the screen and the PDF drawing.
// Points, with y measured upwards from the page's bottom edge.
#include <QString>
#include <QVector>

namespace wn {

inline constexpr double MARGIN = 42;  // the side gutter, about 15 mm
inline constexpr double TOP_GAP = 56; // space above the first rule

struct PaperInk {
    QString id;     // "line", "margin", "divider" or "dot"
    double r, g, b; // colour, 0 to 1
    double width;   // line width in points; for "dot" its radius
};

// Every ink, pale enough that rules guide handwriting without competing with it.
const QVector<PaperInk>& PAPER_INK();
// The ink with that id; "line" for an unknown one.
const PaperInk& paperInk(const QString& id);

struct PaperLine {
    double x1, y1, x2, y2;
    QString ink;
};

struct PaperDot {
    double x, y;
};

struct PaperGeometry {
    QVector<PaperLine> lines;
    QVector<PaperDot> dots;
};

// The paper of type `paperId` on a page `width` × `height` points; a type not in PAPER_TYPES is plain.
PaperGeometry paperGeometry(const QString& paperId, double width, double height);

} // namespace wn
