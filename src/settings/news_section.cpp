// What's new: the changelog entries for this program, each with its tag and title.
#include "dialogs/whats_new.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "ui/widgets.h"

#include <QFile>
#include <QLabel>

namespace wn {

SectionPage* buildWhatsNew(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("What's new"));
    QVBoxLayout* list = page->addSection({}, {}, QStringLiteral("news"));
    // The path in the context comes first, which lets a caller show another file; an empty one
    // means the program's own changelog.
    QFile file(ctx.sources.changelog.isEmpty() ? changelogPath() : ctx.sources.changelog);
    // A file that cannot be opened gives an empty list, just like one without entries, so both
    // lead to the message below and neither is an error.
    const QList<QJsonObject> entries = file.open(QIODevice::ReadOnly) ? notesEntries(file.readAll()) : QList<QJsonObject>();
    if (entries.isEmpty()) {
        QLabel* none = makeLabel(QStringLiteral("nothingNew"),
                                 QStringLiteral("Nothing new to report — or you're offline and haven't loaded this "
                                                "before."),
                                 QStringLiteral("muted"), nullptr);
        none->setWordWrap(true);
        list->addWidget(none);
    }
    // Does nothing for an empty list, so the message and the rows are not shown together.
    for (const QJsonObject& entry : entries) list->addWidget(makeEntryRow(entry));
    return page;
}

} // namespace wn
