/*
 * Condenses a document into a DocSummary, taking the counts from the readers, and writes that
 * summary as JSON. It also builds the lower-cased text used for searching.
 */
#include "model/summary.h"

#include "model/readers.h"

#include <QJsonArray>

namespace wn {

static constexpr int SUMMARY_PHRASES = 3;

// key and thumbAt stay 0 here. Equality compares them too, so a fresh summary differs from one
// read from the store with its row number set.
DocSummary summarise(const Document& doc) {
    DocSummary s;
    s.id = doc.id;
    s.title = doc.title;
    s.name = doc.name;
    s.category = doc.category;
    if (doc.source) s.sourceKind = doc.source->kind;
    s.favourite = doc.favourite;
    s.sync = doc.sync;
    s.locked = doc.locked;
    s.categoryLocked = doc.categoryLocked;
    s.updatedAt = doc.updatedAt;
    s.dueOn = doc.dueOn;
    s.handedInAt = doc.handedInAt;
    s.confidence = doc.detected.confidence;
    for (const QString& p : doc.detected.topics.phrases) {
        // Simplifying comes before the blank test, so a phrase of spaces uses up none of the three
        // places: "  ", "a", "b", "c", "d" gives a, b and c.
        const QString phrase = p.simplified(); // one line each, as the tooltip shows them
        if (!phrase.isEmpty() && s.phrases.size() < SUMMARY_PHRASES) s.phrases.append(phrase);
    }
    s.pageCount = pageCount(doc);
    s.answeredCount = answeredCount(doc);
    s.wrongCount = wrongCount(doc);
    return s;
}

// A default QJsonValue is null, so an empty source kind, due date or hand-in time keeps its key
// with a null value. key and thumbAt are left out.
QJsonObject DocSummary::toJson() const {
    QJsonObject o{{"id", id},
                  {"title", title},
                  {"name", name},
                  {"category", category},
                  {"sourceKind", sourceKind.isEmpty() ? QJsonValue() : QJsonValue(sourceKind)},
                  {"favourite", favourite},
                  {"sync", sync},
                  {"locked", locked},
                  {"categoryLocked", categoryLocked},
                  {"updatedAt", updatedAt},
                  {"dueOn", dueOn ? QJsonValue(*dueOn) : QJsonValue()},
                  {"handedInAt", handedInAt ? QJsonValue(*handedInAt) : QJsonValue()},
                  {"confidence", confidence},
                  {"phrases", QJsonArray::fromStringList(phrases)},
                  {"pageCount", pageCount},
                  {"answeredCount", answeredCount},
                  {"wrongCount", wrongCount}};
    return o;
}

QString searchText(const QString& title, const QString& name, const QString& category) {
    // The spaces stop the end of one field from matching together with the start of the next. A
    // case-sensitive search must lower-case its query first.
    return (title + QLatin1Char(' ') + name + QLatin1Char(' ') + category).toLower();
}

} // namespace wn
