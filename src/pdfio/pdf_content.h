#pragma once
// Drawing operators for a PDF page, written in page space (points, origin bottom-left, y up). A PdfWriter
// lays the result over a page; the content keeps its own fonts and opacities, so it never disturbs the
// page's own resources.
#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVector>
#include <optional>

namespace wn {

// Red, green and blue from 0 to 1.
struct PdfColour {
    double r = 0, g = 0, b = 0;
    bool operator==(const PdfColour&) const = default;
};

class PdfContent {
  public:
    void save();
    void restore();
    void setStrokeColour(const PdfColour& colour);
    void setFillColour(const PdfColour& colour);
    void setLineWidth(double width);
    // Opacity of fills from here to the matching restore.
    void setFillOpacity(double opacity);

    void strokeLine(QPointF from, QPointF to);
    void fillRect(const QRectF& rect);
    // Many rectangles filled as one path.
    void fillRects(const QVector<QRectF>& rects);
    // Text in one of the 14 standard faces ("Helvetica-Bold"), its baseline starting at `origin`, in the fill
    // colour. Throws PdfError when the face cannot write one of its characters.
    void showText(const QString& standardFont, double size, QPointF origin, const QString& text);

    bool isEmpty() const { return ops.isEmpty(); }
    const QByteArray& operators() const { return ops; }
    // Resource names used by the operators: font "F<i>" is fonts()[i], state "G<i>" is fillOpacities()[i].
    const QStringList& fonts() const { return fontNames; }
    const QVector<double>& fillOpacities() const { return opacities; }

  private:
    struct State {
        std::optional<PdfColour> stroke, fill;
        std::optional<double> lineWidth;
    };
    QByteArray ops;
    QStringList fontNames;
    QVector<double> opacities;
    State state;
    QVector<State> saved;

    void write(std::initializer_list<double> numbers, const char* op);
};

// A number as a content stream writes it: at most four decimals, no trailing zeros.
QByteArray pdfNumber(double v);

} // namespace wn
