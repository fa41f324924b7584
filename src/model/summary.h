#pragma once
// The few fields of a document that the library's cards, counts, search and sorting need, derived from the
// record as stored. A locked record keeps no pages in the clear, so its counts are zero.
#include "model/document.h"

namespace wn {

struct DocSummary {
    QString id;
    QString title;
    QString name;
    QString category;
    QString sourceKind; // empty: no source
    bool favourite = false;
    bool sync = false;
    bool locked = false;
    bool categoryLocked = false;
    qint64 updatedAt = 0;
    std::optional<QString> dueOn;
    std::optional<qint64> handedInAt;
    QString confidence;   // how sure the subject detection was
    QStringList phrases;  // up to three of the phrases it found, each on one line, none blank
    int pageCount = 0;
    int answeredCount = 0;
    int wrongCount = 0;
    // Known when read from the store, never stored: its summary row's number (what search answers with),
    // and when its preview was made (0: it has none).
    qint64 key = 0;
    qint64 thumbAt = 0;

    bool operator==(const DocSummary&) const = default;
    QJsonObject toJson() const;
};

DocSummary summarise(const Document& doc);

// What search looks in: title, file name and subject, lower-cased.
QString searchText(const QString& title, const QString& name, const QString& category);

} // namespace wn
