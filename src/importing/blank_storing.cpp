/*
 * Checks a new notebook's settings, names it and puts it in the store. blankChoiceProblem returns
 * a sentence to show, or an empty string when the choice is usable; storeBlankDocument does not
 * call it, so the caller has to check first. stampTitle works on the title just before the
 * document is stored.
 */
#include "importing/blank_storing.h"

#include "model/catalogues.h"
#include "store/document_store.h"
#include "thumbs/thumbnail.h"

namespace wn {

namespace {
const QString PREFIX = QStringLiteral("prefix"), SUFFIX = QStringLiteral("suffix");
const QString DASH = QStringLiteral(" — ");
} // namespace

// Date stands before time on either side, and a setting other than "prefix" or "suffix" adds
// nothing. With only the time as suffix, "Maths" at 09:05 becomes "Maths — 09:05".
QString stampTitle(const QString& title, const decltype(Settings::documents)& settings, const QDateTime& now) {
    const QString date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = now.time().toString(QStringLiteral("HH:mm"));
    QStringList before, after;
    if (settings.dateStamp == PREFIX) before << date;
    if (settings.timeStamp == PREFIX) before << time;
    if (settings.dateStamp == SUFFIX) after << date;
    if (settings.timeStamp == SUFFIX) after << time;
    QString stamped = title;
    if (!before.isEmpty()) stamped = before.join(QLatin1Char(' ')) + DASH + stamped;
    if (!after.isEmpty()) stamped += DASH + after.join(QLatin1Char(' '));
    return stamped;
}

QString blankChoiceProblem(const BlankChoice& choice) {
    if (!paperType(choice.paper)) {
        QStringList ids;
        for (const PaperType& p : PAPER_TYPES())
            ids << p.id;
        return QStringLiteral("Unknown paper \"%1\": choose %2.").arg(choice.paper, ids.join(QStringLiteral(", ")));
    }
    const bool knownSize = std::any_of(PAGE_SIZES().begin(), PAGE_SIZES().end(),
                                       [&](const PageSize& s) { return s.id == choice.sizeId; });
    if (!knownSize) {
        QStringList ids;
        for (const PageSize& s : PAGE_SIZES())
            ids << s.id;
        return QStringLiteral("Unknown page size \"%1\": choose %2.").arg(choice.sizeId, ids.join(QStringLiteral(", ")));
    }
    // The sentence spells the counts out by hand, unlike the two above, so it must change together
    // with BLANK_PAGE_COUNTS.
    if (!BLANK_PAGE_COUNTS.contains(choice.pageCount))
        return QStringLiteral("A new notebook starts with 1, 2, 4, 8 or 16 pages.");
    return {};
}

Document storeBlankDocument(DocumentStore& store, const BlankChoice& choice, const QDateTime& now) {
    const QString title = choice.title.trimmed().isEmpty() ? QStringLiteral("Untitled") : choice.title.trimmed();
    Document doc = makeBlankDocument(title, choice.paper, choice.sizeId, choice.pageCount);
    doc.title = stampTitle(title, store.getSettings().documents, now);
    // Stored before the preview is drawn, so a preview that fails costs only the picture: the
    // exception is logged and the notebook is still returned.
    store.putDoc(doc);
    try {
        if (const std::optional<QByteArray> thumb = renderTemplateThumbnail(doc.pages.first()))
            store.putThumb(doc.id, thumbnailDataUrl(*thumb));
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the notebook's preview was not stored: %s", e.what());
    }
    return doc;
}

} // namespace wn
