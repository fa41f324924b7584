// Recently deleted: each deleted document with the days it has left, to restore or delete for good.
#include "model/catalogues.h"
#include "model/ids.h"
#include "settings/deleted_days.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "store/document_store.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace wn {

// Builds one row. The click handlers run long after this call, when the list that doc belongs to
// is gone, so they hold copies of the context, id and title. doc.deletedAt must be set, as it is
// read without a check.
static QWidget* deletedRow(SectionContext& ctx, const Document& doc, qint64 now) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("deleted-") + doc.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // An untitled document is shown by its name, both here and in the question asked before
    // purging.
    const QString title = doc.title.isEmpty() ? doc.name : doc.title;
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    QLabel* name = makeLabel(QStringLiteral("deletedTitle"), title, QStringLiteral("rowTitle"), row);
    // The title is shown letter for letter; automatic detection could read a title with tags as
    // rich text.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    words->addWidget(name);
    words->addWidget(makeLabel(QStringLiteral("daysLeft"), daysLeftText(*doc.deletedAt, now), QStringLiteral("hint"), row));
    line->addLayout(words, 1);
    QPushButton* restore = makeButton(QStringLiteral("restore"), QStringLiteral("Restore"), {}, row);
    QPushButton* purge = makeButton(QStringLiteral("deleteForever"), QStringLiteral("Delete forever"),
                                    QStringLiteral("danger"), row);
    line->addWidget(restore);
    line->addWidget(purge);
    QObject::connect(restore, &QPushButton::clicked, restore, [ctx, id = doc.id]() mutable {
        // When changeStore returns false the row stays and nobody is told; the library hears of a
        // restore only once it has happened.
        if (!ctx.changeStore([&] { ctx.store.restoreDoc(id); })) return;
        ctx.libraryChanged();
        ctx.repaint();
    });
    QObject::connect(purge, &QPushButton::clicked, purge, [ctx, id = doc.id, title]() mutable {
        // Purging can't be undone, so the store is touched only after a yes.
        if (!ctx.confirm(QStringLiteral("Permanently delete \"%1\"? This cannot be undone.").arg(title))) return;
        if (ctx.changeStore([&] { ctx.store.purgeDoc(id); })) ctx.repaint();
    });
    return row;
}

SectionPage* buildRecentlyDeleted(SectionContext& ctx) {
    auto* page = new SectionPage(
        QStringLiteral("Recently deleted"),
        QStringLiteral("A document stays here for %1 days after you delete it, then it's removed for good on its own.")
            .arg(RECENTLY_DELETED_DAYS));
    QVBoxLayout* list = page->addSection({}, {}, QStringLiteral("deletedList"));
    // An exception from the store becomes a line of text on the page, so the caller still gets a
    // page to show.
    try {
        QVector<Document> docs = ctx.store.listDeletedDocs();
        // Latest deletion first. The comparison reads deletedAt directly, so each listed document
        // must have one.
        std::sort(docs.begin(), docs.end(),
                  [](const Document& a, const Document& b) { return *a.deletedAt > *b.deletedAt; });
        if (docs.isEmpty())
            list->addWidget(makeLabel(QStringLiteral("nothingDeleted"), QStringLiteral("Nothing here."),
                                      QStringLiteral("muted"), nullptr));
        // The clock is read once, so all rows count their days from the same moment.
        const qint64 now = nowMs();
        for (const Document& doc : docs) list->addWidget(deletedRow(ctx, doc, now));
    } catch (const std::exception& e) {
        list->addWidget(makeLabel({}, QString::fromUtf8(e.what()), QStringLiteral("hint"), nullptr));
    }
    return page;
}

} // namespace wn
