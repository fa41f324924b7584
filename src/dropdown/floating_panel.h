#pragma once
// What the floating panels (drop-down lists, the colour picker) share: the rounded card they are drawn as,
// with a soft shadow in a margin around it, and the link back to the control that opened them.
#include <QRectF>

class QPainter;
class QWidget;

namespace wn {

struct ThemePalette;

inline constexpr int PANEL_SHADOW = 10; // transparent margin around a panel for its shadow

// Draws the panel's shadow, surface and border with `radius` corners.
void paintFloatingPanel(QPainter& painter, const QRectF& panel, qreal radius, const ThemePalette& theme);

// Records that `panel` floats for `owner` (the button or swatch that opened it).
void setPopupOwner(QWidget* panel, QWidget* owner);
// The control whose floating panel holds `w`, or nullptr. A view that closes on a press outside itself asks
// this, so that using its own drop-down list or colour picker does not count as outside.
QWidget* popupOwner(QWidget* w);

} // namespace wn
