/*
 * Walks the pages and their objects afresh on each call, without caching or changing the document.
 * The text counts share countText and differ only in the predicate they pass.
 */
#include "model/readers.h"

namespace wn {

QVector<PageObject> allObjects(const Document& doc) {
    QVector<PageObject> out;
    for (const Page& p : doc.pages) out.append(p.objects);
    return out;
}

// Ids are listed once per use, so an asset placed twice appears twice.
QStringList referencedAssetIds(const Document& doc) {
    QStringList ids;
    for (const Page& p : doc.pages) {
        for (const PageObject& o : p.objects)
            if (!o.assetId.isEmpty()) ids.append(o.assetId);
        if (p.from && !p.from->assetId.isEmpty()) ids.append(p.from->assetId);
    }
    if (doc.source && !doc.source->assetId.isEmpty()) ids.append(doc.source->assetId);
    return ids;
}

template <typename Pred> static int countText(const Document& doc, Pred pred) {
    int n = 0;
    for (const Page& p : doc.pages)
        for (const PageObject& o : p.objects)
            if (o.is(ObjectType::Text) && pred(o)) ++n;
    return n;
}

// Text made only of white space is not an answer.
int answeredCount(const Document& doc) {
    return countText(doc, [](const PageObject& o) { return !o.text.trimmed().isEmpty(); });
}

int pageCount(const Document& doc) { return int(doc.pages.size()); }

// Goes by the verdict alone, so a text object marked wrong counts even when it is blank.
int wrongCount(const Document& doc) {
    return countText(doc, [](const PageObject& o) { return o.verdict == QLatin1String("wrong"); });
}

GradeTally gradeTally(const Document& doc) {
    GradeTally t;
    for (const Page& p : doc.pages)
        for (const PageObject& o : p.objects)
            if (o.is(ObjectType::Grade)) {
                // Each grade object is worth one whatever its score: scores of 1, 0.5 and 0 give
                // 1.5 earned out of 3.
                t.earned += o.score;
                ++t.outOf;
            }
    t.marks = t.outOf;
    return t;
}

} // namespace wn
