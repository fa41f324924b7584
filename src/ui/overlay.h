#pragma once
class QWidget;

namespace wn {

// Brings a layer that floats over the views to the front, keeping the boot screen above everything while it
// is still there.
void raiseOverlay(QWidget* layer);

} // namespace wn
