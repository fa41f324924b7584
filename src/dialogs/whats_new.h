#pragma once
// "What's new" after an update: a wider panel with one row per unseen entry, its tag and its title.
#include <QJsonObject>
#include <QList>

class QWidget;

namespace wn {

class ModalShell;

// The tag shown for an entry's `icon`: "success" → "NEW", "info" → "UPDATE", "warn" → "NOTE", else "UPDATE".
QString entryTag(const QString& icon);
ModalShell* makeWhatsNew(const QList<QJsonObject>& entries, QWidget* window);
// Shows the entries (already limited to the unseen ones) and returns once "Got it" or Escape closed it.
void showWhatsNew(const QList<QJsonObject>& entries, QWidget* window);

} // namespace wn
