/*
 * Raises a floating layer above its siblings, then lifts the parent's direct child "boot" over it.
 */
#include "ui/overlay.h"

#include <QWidget>

namespace wn {

void raiseOverlay(QWidget* layer) {
    layer->raise();
    if (QWidget* parent = layer->parentWidget())
        if (auto* boot = parent->findChild<QWidget*>(QStringLiteral("boot"), Qt::FindDirectChildrenOnly))
            boot->raise();
}

} // namespace wn
