/*
 * Paints a two-state switch and leaves clicking, toggling and focus to QAbstractButton. The
 * constructor fixes the size from sizeHint(), and paintEvent() works everything out from the
 * widget's rectangle and its checked, enabled and focus states, so the class keeps no state of its
 * own.
 */
#include "settings/switch_button.h"

#include "ui/appearance.h"

#include <QPainter>

namespace wn {

SwitchButton::SwitchButton(const QString& accessibleName, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
    setAccessibleDescription(QStringLiteral("switch"));
    setFixedSize(sizeHint());
}

void SwitchButton::paintEvent(QPaintEvent*) {
    const ThemePalette& t = paletteInForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At 40 × 22 the track is 38 × 20 with radius 10 and the knob is 14 wide; the knob's left edge
    // moves from 4 when off to 22 when on.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    p.setPen(isChecked() ? Qt::NoPen : QPen(QColor(t.border), 1));
    QColor fill = isChecked() ? QColor(t.accent) : QColor(t.surface2);
    if (!isEnabled()) fill.setAlphaF(0.5f);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor(Qt::white) : QColor(t.text2));
    p.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(t.accent), 1.5));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius + 1, radius + 1);
    }
}

} // namespace wn
