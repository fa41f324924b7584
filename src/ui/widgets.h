#pragma once
// Small builders shared by the views: named buttons and labels wearing a style role.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace wn {

// A push button with objectName `id` (may be empty) and the style sheet role `role`.
QPushButton* makeButton(const QString& id, const QString& text, const QString& role, QWidget* parent);
// Asks `question` with "Yes" and "No" in a dialog over `parent`'s window; true for "Yes".
bool askYesNo(QWidget* parent, const QString& question);
QLabel* makeLabel(const QString& id, const QString& text, const QString& role, QWidget* parent);

} // namespace wn
