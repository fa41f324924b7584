#pragma once
// Pieces shared by the first-run pictures: sheets of paper with a soft shadow, printed lines, handwriting.
// Paper is drawn in print colours (white, dark print, blue ink) whatever the theme.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

namespace wn {

// A widget showing one first-run picture: 374 × 152 units scaled to its width.
class ArtCanvas : public QWidget {
  public:
    explicit ArtCanvas(QWidget* parent);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
};

namespace art {

inline const QColor PAPER(Qt::white);
inline const QColor PRINT(0x3a, 0x3a, 0x3c);
inline const QColor RULE(0xd9, 0xd9, 0xde);
inline const QColor BOX(0xc7, 0xc7, 0xcc);
inline const QColor INK(0x1f, 0x3f, 0xbf);

inline constexpr double ART_WIDTH = 374, ART_HEIGHT = 152;

// Scales the painter so the picture's 374 × 152 units fill `size` (centred), and paints its rounded backdrop.
void backdrop(QPainter& p, const QSize& size);
// A rounded sheet in `fill` with a soft shadow below it.
void sheet(QPainter& p, const QRectF& r, const QColor& fill = PAPER, double radius = 3);
// A grey printed line (a question, a rule) starting at `at`.
void printedLine(QPainter& p, const QPointF& at, double width, double height = 3);
// The dark bar of a printed title.
void printedTitle(QPainter& p, const QPointF& at, double width);
// Small bold upper-case letters, spaced out, in the theme's secondary text colour.
void caption(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align = Qt::AlignHCenter);
// A wavy handwritten line of `length` starting at `from`.
void handwriting(QPainter& p, const QPointF& from, double length, double phase);
// 0 before `start`, 1 after `start + length`, linear between.
double progress(double t, double start, double length);

} // namespace art
} // namespace wn
