#pragma once
// "What's new" after an update: a wider panel with one row per unseen entry, its tag and its title.
#include <QJsonObject>
#include <QList>

class QWidget;

namespace wn {

class ModalShell;

// The changelog beside the program: "data/changelog.json" in the program's folder.
QString changelogPath();
// The entries meant for this program: those without a `product` or with `product` "notes".
QList<QJsonObject> notesEntries(const QByteArray& changelog);

// The tag shown for an entry's `icon`: "success" → "NEW", "info" → "UPDATE", "warn" → "NOTE", else "UPDATE".
QString entryTag(const QString& icon);
// One row: the entry's tag and its title.
QWidget* makeEntryRow(const QJsonObject& entry);
ModalShell* makeWhatsNew(const QList<QJsonObject>& entries, QWidget* window);
// Shows the entries (already limited to the unseen ones) and returns once "Got it" or Escape closed it.
void showWhatsNew(const QList<QJsonObject>& entries, QWidget* window);

} // namespace wn
