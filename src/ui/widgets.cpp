#include "ui/widgets.h"

#include <QLabel>
#include <QPushButton>

namespace wn {

QPushButton* makeButton(const QString& id, const QString& text, const QString& role, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    if (!id.isEmpty()) b->setObjectName(id);
    if (!role.isEmpty()) b->setProperty("role", role);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* makeLabel(const QString& id, const QString& text, const QString& role, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    if (!id.isEmpty()) l->setObjectName(id);
    if (!role.isEmpty()) l->setProperty("role", role);
    return l;
}

} // namespace wn
