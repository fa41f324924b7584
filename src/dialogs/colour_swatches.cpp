#include "dialogs/colour_swatches.h"

#include "dropdown/appearance.h"
#include "model/catalogues.h"

#include <QMouseEvent>
#include <QPainter>

namespace wn {

static constexpr int SWATCH = 26, GAP = 10, GROW = 3;

ColourSwatches::ColourSwatches(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("colourSwatches"));
    setCursor(Qt::PointingHandCursor);
    QStringList ids;
    for (const ColourPair& c : CATEGORY_COLOURS())
        ids << c.id;
    setAccessibleDescription(ids.join(QLatin1Char(' ')));
}

void ColourSwatches::setSubjectColour(const QString& colourId) {
    subject_ = colourId;
    chosen_.clear();
    update();
}

void ColourSwatches::choose(const QString& colourId) {
    chosen_ = colourId;
    update();
    emit colourChosen(colourId);
}

int ColourSwatches::perRow(int width) const {
    return std::max(1, (width - GROW * 2 + GAP) / (SWATCH + GAP));
}

QRect ColourSwatches::swatchRect(int index, int width) const {
    const int n = perRow(width);
    return QRect(GROW + (index % n) * (SWATCH + GAP), GROW + (index / n) * (SWATCH + GAP), SWATCH, SWATCH);
}

int ColourSwatches::heightForWidth(int width) const {
    const int rows = (int(CATEGORY_COLOURS().size()) + perRow(width) - 1) / perRow(width);
    return rows * SWATCH + (rows - 1) * GAP + GROW * 2;
}

QSize ColourSwatches::sizeHint() const {
    const int w = 8 * (SWATCH + GAP) - GAP + GROW * 2;
    return QSize(w, heightForWidth(w));
}

void ColourSwatches::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString theme = effectiveTheme();
    const QColor ring(paletteInForce().text);
    const auto& colours = CATEGORY_COLOURS();
    for (int i = 0; i < colours.size(); ++i) {
        QRectF r = swatchRect(i, width());
        const bool selected = colours[i].id == shown();
        if (selected) r.adjust(-GROW, -GROW, GROW, GROW);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colourValue(colours[i].id, theme)));
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        if (selected) {
            p.setPen(QPen(ring, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        }
    }
}

void ColourSwatches::mousePressEvent(QMouseEvent* event) {
    const auto& colours = CATEGORY_COLOURS();
    for (int i = 0; i < colours.size(); ++i)
        if (swatchRect(i, width()).contains(event->position().toPoint())) {
            choose(colours[i].id);
            return;
        }
}

} // namespace wn
