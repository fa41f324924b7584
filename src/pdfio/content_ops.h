#pragma once
// A page's drawing operators as the content stream states them, in the order they run. The operands are in
// the content's own coordinates; replaying the save, restore and transform operators from the identity gives
// page space (points, origin bottom-left, y up, unrotated). Embedded forms and annotation appearances are
// inlined between a save and a restore, with their matrix as a transform.
#include <QString>
#include <QTransform>
#include <QVector>
#include <array>

namespace wn {

enum class PdfOp : unsigned char {
    Save,                   // q
    Restore,                // Q
    Transform,              // cm a b c d e f
    LineWidth,              // w width
    MoveTo,                 // m x y
    LineTo,                 // l x y
    CurveTo,                // c x1 y1 x2 y2 x3 y3
    CurveToV,               // v x2 y2 x3 y3
    CurveToY,               // y x1 y1 x3 y3
    ClosePath,              // h
    Rect,                   // re x y w h
    Stroke,                 // S
    CloseStroke,            // s
    Fill,                   // f and F
    FillEvenOdd,            // f*
    FillStroke,             // B
    FillStrokeEvenOdd,      // B*
    CloseFillStroke,        // b
    CloseFillStrokeEvenOdd, // b*
    EndPath,                // n
    Clip,                   // W
    ClipEvenOdd,            // W*
};

struct PdfOperator {
    PdfOp op;
    std::array<double, 6> args{}; // only the operator's own operands are meaningful
};

// The operator as written in a content stream ("q", "re", "f*", …).
QString pdfOpName(PdfOp op);
// How many operands the operator takes.
int pdfOpArity(PdfOp op);

// The current transformation while operators are replayed from the identity: the matrix that maps the
// content's coordinates to page space.
class MatrixStack {
  public:
    // Applies a save, restore or transform and returns true; any other operator is left alone (false). A
    // restore without a matching save returns to the identity.
    bool follow(const PdfOperator& op);
    const QTransform& ctm() const { return ctm_; }
    QPointF map(double x, double y) const { return ctm_.map(QPointF(x, y)); }

  private:
    QTransform ctm_;
    QVector<QTransform> saved_;
};

} // namespace wn
