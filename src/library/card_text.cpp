/*
 * Turns a document's summary into the short texts shown on its card and around the grid. The
 * functions keep no state of their own between calls and take the current time and the locale as
 * parameters, so the caller decides what "now" means. metaLine() builds on pagesText() and
 * relativeWhen(), while dueLine() takes its wording from dueLabel() and adds a tone. Where several
 * cases could apply, they are tested in order of priority and the first match decides.
 */
#include "library/card_text.h"

#include "model/due.h"

#include <QRegularExpression>
#include <cmath>

namespace wn {

static constexpr qint64 DAY_MS = 86'400'000;

QString plural(qint64 n) {
    return n == 1 ? QString() : QStringLiteral("s");
}

QString relativeWhen(qint64 time, const QDateTime& now, const QLocale& locale) {
    // Counts full spans of 24 hours, not calendar dates: a change at 23:00 seen two hours later
    // gives 0, so "today", and one 47 hours old gives 1. A time in the future gives a negative
    // number, which also reads "today".
    const qint64 days = qint64(std::floor(double(now.toMSecsSinceEpoch() - time) / DAY_MS));
    if (days <= 0) return QStringLiteral("today");
    if (days == 1) return QStringLiteral("yesterday");
    if (days <= 6) return QStringLiteral("%1 days ago").arg(days);
    return locale.toString(QDateTime::fromMSecsSinceEpoch(time).date(), QLocale::ShortFormat);
}

static QString pagesText(const DocSummary& doc) {
    const int pages = doc.pageCount;
    // plural(0) yields "s", so an unknown count reads "? pages".
    return QStringLiteral("%1 page%2")
        .arg(pages == 0 ? QStringLiteral("?") : QString::number(pages), plural(pages));
}

QString metaLine(const DocSummary& doc, const QDateTime& now, const QLocale& locale) {
    static const QString dot = QStringLiteral(" · ");
    if (doc.locked) return QStringLiteral("Locked") + dot + relativeWhen(doc.updatedAt, now, locale);
    if (doc.handedInAt)
        return pagesText(doc) + dot + QStringLiteral("Handed in ") +
               relativeWhen(*doc.handedInAt, now, locale);
    const int answers = doc.answeredCount;
    return pagesText(doc) + dot + QStringLiteral("%1 answer%2").arg(answers).arg(plural(answers)) + dot +
           relativeWhen(doc.updatedAt, now, locale);
}

std::optional<DueLine> dueLine(const DocSummary& doc, const QDateTime& now, const QLocale& locale) {
    if (doc.locked) return std::nullopt;
    // Wrong answers outrank the due date: with 3 of them the line is "3 to review" and dueLabel()
    // is not asked.
    if (const int wrong = doc.wrongCount; wrong > 0)
        return DueLine{QStringLiteral("%1 to review").arg(wrong), DueLine::Danger};
    const std::optional<DueLabel> due = dueLabel(doc, now, locale);
    if (!due) return std::nullopt;
    // Late is tested before soon, so a label with both flags set gets the danger tone.
    return DueLine{due->text, due->late ? DueLine::Danger : due->soon ? DueLine::Accent : DueLine::Muted};
}

QString kindLabel(const DocSummary& doc) {
    if (doc.sourceKind == SourceKind::Blank) return QStringLiteral("NOTES");
    if (doc.sourceKind == SourceKind::Scan) return QStringLiteral("SCAN");
    // Anchored at the end, so "essay.final.docx" gives "DOCX"; a name without a dot, or ending in
    // one, falls through to "PDF".
    static const QRegularExpression extension(QStringLiteral("\\.([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch m = extension.match(doc.name);
    return m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("PDF");
}

QString subjectTooltip(const DocSummary& doc) {
    if (doc.categoryLocked) return QStringLiteral("You filed this here yourself.");
    const QString& confidence = doc.confidence;
    // Any other confidence, an empty one included, has no explanation to offer.
    if (confidence != QLatin1String("high") && confidence != QLatin1String("low")) return {};
    const QStringList& phrases = doc.phrases;
    QString text = confidence == QLatin1String("high") ? QStringLiteral("Filed here automatically")
                                                       : QStringLiteral("Best guess only");
    text += phrases.isEmpty()
                ? QStringLiteral(".")
                : QStringLiteral(" — the page kept mentioning %1.").arg(phrases.join(QStringLiteral(", ")));
    return text + QStringLiteral(" Open it and change the subject if this is wrong.");
}

QString favouriteTooltip(bool favourite) {
    return favourite ? QStringLiteral("Remove from favourites") : QStringLiteral("Add to favourites");
}

QString syncTooltip(bool sync) {
    return sync ? QStringLiteral("Syncing to your Drive — click to stop")
                : QStringLiteral("Keep this worksheet in step across your devices");
}

QString documentCount(qint64 n) {
    return n == 0 ? QString() : QStringLiteral("%1 document%2").arg(n).arg(plural(n));
}

QString headingFor(const LibraryQuery& query) {
    if (query.view == LibraryViewId::Category) return query.category;
    if (query.view == LibraryViewId::Favourites) return QStringLiteral("Favourites");
    if (query.view == LibraryViewId::Recent) return QStringLiteral("Recent");
    if (query.view == LibraryViewId::Wrong) return QStringLiteral("To review");
    return QStringLiteral("All documents");
}

} // namespace wn
