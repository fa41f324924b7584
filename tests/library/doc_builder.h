/*
 * Builds wn::Document values by chained calls: the constructor derives defaults from one id, the
 * setters change the held document and return the builder, and the conversion operator ends the
 * chain with a copy. summaries() turns such documents into the short records that cards and the
 * sidebar are tested with.
 */
#pragma once
// Document records for the library's tests, built field by field.
#include "model/catalogues.h"
#include "model/document.h"
#include "model/page_object.h"
#include "model/summary.h"

struct DocBuilder {
    wn::Document d;

    explicit DocBuilder(const QString& id) {
        d.id = id;
        d.title = id;
        d.name = id + QStringLiteral(".pdf");
        d.category = wn::UNSORTED;
        d.updatedAt = 1000;
        d.source = wn::Source{};
    }
    DocBuilder& title(const QString& t) { return d.title = t, *this; }
    DocBuilder& name(const QString& n) { return d.name = n, *this; }
    DocBuilder& category(const QString& c) { return d.category = c, *this; }
    DocBuilder& updated(qint64 t) { return d.updatedAt = t, *this; }
    DocBuilder& favourite() { return d.favourite = true, *this; }
    DocBuilder& locked() { return d.locked = true, *this; }
    DocBuilder& due(const QString& day) { return d.dueOn = day, *this; }
    DocBuilder& handedIn(qint64 t) { return d.handedInAt = t, *this; }
    // Writes into the source the constructor set, so it must not come after noSource().
    DocBuilder& sourceKind(const QString& kind) { return d.source->kind = kind, *this; }
    DocBuilder& noSource() { return d.source.reset(), *this; }
    DocBuilder& detected(const QString& confidence, const QStringList& phrases = {}) {
        d.detected.confidence = confidence;
        d.detected.topics.phrases = phrases;
        return *this;
    }
    // `pages` blank pages; `answers` typed answers on the first, `wrong` of them marked wrong.
    DocBuilder& pages(int pages, int answers = 0, int wrong = 0) {
        // Starting from an empty list means a second call replaces the pages of the first.
        d.pages.clear();
        for (int i = 0; i < pages; ++i)
            d.pages.append(wn::makeTemplatePage(i + 1, wn::A4_WIDTH, wn::A4_HEIGHT));
        // Typed answers need a first page to sit on: with answers above 0, pages must be at least
        // 1. For pages(1, 3, 2), answers 1 and 2 are marked wrong and answer 3 has no verdict.
        for (int i = 0; i < answers; ++i) {
            wn::PageObject o = wn::makeTextObject(50, 700 - 30 * i, 200);
            o.text = QStringLiteral("answer %1").arg(i + 1);
            if (i < wrong) o.verdict = QStringLiteral("wrong");
            d.pages[0].objects.append(o);
        }
        return *this;
    }
    operator wn::Document() const { return d; }
};

inline QVector<wn::DocSummary> summaries(const QVector<wn::Document>& docs) {
    QVector<wn::DocSummary> out;
    for (const wn::Document& d : docs)
        out.append(wn::summarise(d));
    return out;
}
