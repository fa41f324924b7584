#pragma once
// The words on a document card and around the grid, computed from the record alone.
#include "store/visible_docs.h"

#include <QDateTime>
#include <QLocale>
#include <optional>

namespace wn {

// "s" unless n is exactly one.
QString plural(qint64 n);
// Whole days since `time` (rounded down): "today", "yesterday", "{n} days ago" up to six, else the short
// date.
QString relativeWhen(qint64 time, const QDateTime& now, const QLocale& locale = QLocale());
// "Locked · {when}", "{pages} page{s} · Handed in {when}" or "{pages} page{s} · {answers} answer{s} ·
// {when}"; a page count of zero reads "?".
QString metaLine(const DocSummary& doc, const QDateTime& now, const QLocale& locale = QLocale());

struct DueLine {
    enum Tone { Muted, Accent, Danger };
    QString text;
    Tone tone = Muted;
};
// "{n} to review" in the danger colour, else the due wording; nothing for a locked document or nothing to act
// on.
std::optional<DueLine> dueLine(const DocSummary& doc, const QDateTime& now, const QLocale& locale = QLocale());

// The label under the fallback icon: "NOTES", "SCAN", the file's extension in capitals, or "PDF".
QString kindLabel(const DocSummary& doc);
// Why the document is filed where it is; empty when there is nothing to explain.
QString subjectTooltip(const DocSummary& doc);

QString favouriteTooltip(bool favourite);
QString syncTooltip(bool sync);

// "{n} document{s}", empty for none.
QString documentCount(qint64 n);
// The category's name, "Favourites", "Recent", "To review" or "All documents".
QString headingFor(const LibraryQuery& query);

} // namespace wn
