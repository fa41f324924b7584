/*
 * Gives drawing operators their written names and operand counts, reads a page's operators without
 * its text, and tracks the current matrix while they are replayed.
 */
#include "pdfio/content_reader.h"

namespace wn {

using namespace mupdf;

QString pdfOpName(PdfOp op) {
    // The enum value is the index, so this table must keep the order of PdfOp: Rect is 10 and
    // finds "re".
    static const char* const names[] = {"q", "Q", "cm", "w",  "m", "l",  "c", "v",  "y", "h", "re",
                                        "S", "s", "f",  "f*", "B", "B*", "b", "b*", "n", "W", "W*"};
    return QLatin1String(names[int(op)]);
}

int pdfOpArity(PdfOp op) {
    switch (op) {
    case PdfOp::Transform:
    case PdfOp::CurveTo:
        return 6;
    case PdfOp::CurveToV:
    case PdfOp::CurveToY:
    case PdfOp::Rect:
        return 4;
    case PdfOp::MoveTo:
    case PdfOp::LineTo:
        return 2;
    case PdfOp::LineWidth:
        return 1;
    default:
        return 0;
    }
}

QVector<PdfOperator> PdfDocument::operators(int index) const {
    const std::vector<PdfOperator> ops = readPage(*d, index, ReadOperators).operators;
    return QVector<PdfOperator>(ops.begin(), ops.end());
}

bool MatrixStack::follow(const PdfOperator& op) {
    switch (op.op) {
    case PdfOp::Save:
        saved_.append(ctm_);
        return true;
    case PdfOp::Restore:
        ctm_ = saved_.isEmpty() ? QTransform() : saved_.takeLast();
        return true;
    // The new matrix maps a point first, the current one after it.
    case PdfOp::Transform: {
        const auto& v = op.args;
        // With a current scale of 2 and a new shift of 10 in x, the point (1, 0) moves to (11, 0),
        // then to (22, 0).
        ctm_ = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]) * ctm_;
        return true;
    }
    default:
        return false;
    }
}

} // namespace wn
