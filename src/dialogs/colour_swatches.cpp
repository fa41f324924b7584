/*
 * Lays out round colour buttons in a wrapping grid and tracks which one is picked. Clicks and
 * direct calls both go through choose(), which stores the id, re-ticks the buttons and then emits
 * the signal. The picked colour is kept apart from the subject's, so setting a subject drops the
 * pick. The height asked for and the placing both rest on perRow().
 */
#include "dialogs/colour_swatches.h"

#include "model/catalogues.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QPainter>

namespace wn {

static constexpr int SWATCH = 26, GAP = 10, GROW = 3;

namespace {

// One colour: a disc, outlined and grown by GROW on each side while it is the one shown.
class Swatch : public QAbstractButton {
  public:
    Swatch(const QString& colourId, QWidget* parent) : QAbstractButton(parent), id_(colourId) {
        setObjectName(QStringLiteral("swatch-") + colourId);
        // Also the lookup key: swatch() and refresh() compare it with a colour id, so a translated
        // name here would break both.
        setAccessibleName(colourId);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(SWATCH + 2 * GROW, SWATCH + 2 * GROW);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The button stays 32 pixels square, so growing never moves its neighbours: the disc is 28
        // across when shown, else 22.
        const QRectF r = isChecked() ? QRectF(rect()) : QRectF(rect()).adjusted(GROW, GROW, -GROW, -GROW);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colourValue(id_, effectiveTheme())));
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        if (isChecked() || hasFocus()) {
            QColor ring(paletteInForce().text);
            if (!isChecked()) ring.setAlphaF(0.45);
            p.setPen(QPen(ring, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
        }
    }

  private:
    QString id_;
};

} // namespace

ColourSwatches::ColourSwatches(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("colourSwatches"));
    setAccessibleName(QStringLiteral("Colour"));
    for (const ColourPair& c : CATEGORY_COLOURS()) {
        auto* swatch = new Swatch(c.id, this);
        connect(swatch, &QAbstractButton::clicked, this, [this, id = c.id] { choose(id); });
        swatches_.append(swatch);
    }
    refresh();
}

QAbstractButton* ColourSwatches::swatch(const QString& colourId) const {
    for (QAbstractButton* s : swatches_)
        if (s->accessibleName() == colourId) return s;
    return nullptr;
}

void ColourSwatches::setSubjectColour(const QString& colourId) {
    subject_ = colourId;
    chosen_.clear();
    refresh();
}

void ColourSwatches::choose(const QString& colourId) {
    chosen_ = colourId;
    // A click has already toggled the button, so clicking the colour shown would untick it; this
    // ticks it again, before listeners hear of the choice.
    refresh();
    emit colourChosen(colourId);
}

void ColourSwatches::refresh() {
    for (QAbstractButton* s : swatches_) {
        s->setChecked(s->accessibleName() == shown());
        s->update();
    }
}

int ColourSwatches::perRow(int width) const {
    // The last swatch in a row needs no gap, hence the added GAP: 284 pixels give 288 / 36 = 8
    // columns, 283 give 7. At least 1, since callers divide by it.
    return std::max(1, (width - GROW * 2 + GAP) / (SWATCH + GAP));
}

QRect ColourSwatches::swatchRect(int index, int width) const {
    const int n = perRow(width);
    return QRect(GROW + (index % n) * (SWATCH + GAP), GROW + (index / n) * (SWATCH + GAP), SWATCH, SWATCH);
}

int ColourSwatches::heightForWidth(int width) const {
    const int rows = (int(swatches_.size()) + perRow(width) - 1) / perRow(width);
    return rows * SWATCH + (rows - 1) * GAP + GROW * 2;
}

QSize ColourSwatches::sizeHint() const {
    const int w = 8 * (SWATCH + GAP) - GAP + GROW * 2;
    return QSize(w, heightForWidth(w));
}

void ColourSwatches::resizeEvent(QResizeEvent*) {
    for (int i = 0; i < swatches_.size(); ++i)
        swatches_[i]->move(swatchRect(i, width()).topLeft() - QPoint(GROW, GROW));
}

} // namespace wn
