/*
 * Paints the card under a floating panel, and stores on the panel a link to its opener that can be
 * looked up from any widget inside it.
 */
#include "dropdown/floating_panel.h"

#include "model/catalogues.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace wn {

static const char* OWNER_PROPERTY = "wnPopupOwner";

void paintFloatingPanel(QPainter& painter, const QRectF& panel, qreal radius, const ThemePalette& theme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool dark = QColor(theme.background).lightness() < 128;
    // A soft shadow: rings of fading black, a little deeper below the panel than above it.
    for (int i = PANEL_SHADOW; i > 0; --i) {
        const qreal t = qreal(i) / PANEL_SHADOW;
        // The rings overlap, so the shadow builds up towards the panel. At i = 5, t is 0.5 and the
        // alpha is 8 on a dark theme, 4 on a light one.
        painter.setBrush(QColor(0, 0, 0, int((dark ? 34 : 16) * (1 - t) * (1 - t))));
        painter.drawRoundedRect(panel.adjusted(-i, -i + 3, i, i + 3), radius + i, radius + i);
    }
    painter.setBrush(QColor(theme.surface));
    painter.setPen(QPen(QColor(theme.border), 1));
    // Half a pixel inwards, the 1-pixel border falls on whole pixels inside the panel.
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void setPopupOwner(QWidget* panel, QWidget* owner) {
    panel->setProperty(OWNER_PROPERTY, QVariant::fromValue(QPointer<QWidget>(owner)));
}

QWidget* popupOwner(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(OWNER_PROPERTY);
        // The nearest recorded owner ends the walk, and the guarded pointer gives nullptr if that
        // owner has been destroyed.
        if (v.isValid()) return v.value<QPointer<QWidget>>();
    }
    return nullptr;
}

} // namespace wn
