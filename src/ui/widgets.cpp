/*
 * Creates widgets whose object name and "role" property are set only when given, so an empty
 * argument leaves them unset, and asks modal yes/no questions.
 */
#include "ui/widgets.h"

#include <QLabel>
#include <QMessageBox>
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

// Blocks until the dialog closes; closing it without choosing "Yes" gives false. A null `parent`
// gives a dialog without an owner window.
bool askYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Wispel Notes"), question,
                    QMessageBox::Yes | QMessageBox::No, parent ? parent->window() : nullptr);
    box.setTextFormat(Qt::PlainText); // a question may name a document or subject
    return box.exec() == QMessageBox::Yes;
}

} // namespace wn
