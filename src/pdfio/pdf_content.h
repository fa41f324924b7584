#pragma once
// Drawing operators for a PDF page, written in page space (points, origin bottom-left, y up). A PdfWriter
// lays the result over a page; the content keeps its own fonts, opacities, images and forms, so it never
// disturbs the page's own resources.
#include "pdfio/pdf_font.h"

#include <QByteArray>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QTransform>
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
    enum class Cap { Butt = 0, Round = 1 };

    void save();
    void restore();
    // Concatenates `t` to the current transformation (until the matching restore).
    void transform(const QTransform& t);
    void setStrokeColour(const PdfColour& colour);
    void setFillColour(const PdfColour& colour);
    void setLineWidth(double width);
    void setLineCap(Cap cap);
    // Dashes and gaps in points; empty for a solid line.
    void setDash(const QVector<double>& pattern);
    // Opacity of strokes and fills from here to the matching restore.
    void setOpacity(double opacity);

    void strokeLine(QPointF from, QPointF to);
    // Separate segments stroked as one path, so a translucent set paints each spot once.
    void strokeLines(const QVector<QLineF>& lines);
    // A path of lines and curves (a QPainterPath's quadratic pieces are stored as cubic ones), stroked with
    // round joins.
    void strokePath(const QPainterPath& path);
    void fillRect(const QRectF& rect);
    // Many rectangles filled as one path.
    void fillRects(const QVector<QRectF>& rects);
    void strokeRect(const QRectF& rect);
    void fillRoundedRect(const QRectF& rect, double radius);
    // The ellipse inscribed in `box`.
    void fillEllipse(const QRectF& box);
    void strokeEllipse(const QRectF& box);

    // Text with its baseline starting at `origin`, in the fill colour. Throws PdfError when a standard face
    // cannot write one of its characters.
    void showText(const PdfFont& font, double size, QPointF origin, const QString& text);
    void showText(const QString& standardFont, double size, QPointF origin, const QString& text);
    // An image added to the writer (PdfWriter::addImage) drawn over the unit square under the current
    // transformation.
    void drawImage(int imageId);
    // A form made by the writer (PdfWriter::sourceForm) drawn in the current transformation.
    void drawForm(int formId);

    bool isEmpty() const { return ops.isEmpty(); }
    const QByteArray& operators() const { return ops; }
    // Resource names used by the operators: font "F<i>" is fonts()[i], state "G<i>" is opacities()[i],
    // image "I<i>" is images()[i], form "X<i>" is forms()[i].
    const QVector<PdfFont>& fonts() const { return fontList; }
    const QVector<double>& opacities() const { return opacityList; }
    const QVector<int>& images() const { return imageList; }
    const QVector<int>& forms() const { return formList; }

  private:
    struct State {
        std::optional<PdfColour> stroke, fill;
        std::optional<double> lineWidth;
        std::optional<Cap> cap;
        std::optional<QVector<double>> dash;
    };
    QByteArray ops;
    QVector<PdfFont> fontList;
    QVector<double> opacityList;
    QVector<int> imageList, formList;
    State state;
    QVector<State> saved;

    void write(std::initializer_list<double> numbers, const char* op);
    void ellipsePath(const QRectF& box);
};

// A number as a content stream writes it: at most four decimals, no trailing zeros.
QByteArray pdfNumber(double v);

} // namespace wn
