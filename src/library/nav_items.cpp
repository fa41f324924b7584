/*
 * Turns the documents and categories into the sidebar's rows. A single pass over the documents
 * tallies favourites, reviews and documents per category name, and the rows are then built from
 * those tallies, with subjects in the order the categories are passed. Colours are resolved here
 * for the given theme, so a change of theme needs a new list.
 */
#include "library/nav_items.h"

#include <QHash>

namespace wn {

static const Category* findCategory(const QVector<Category>& cats, const QString& name) {
    for (const Category& c : cats)
        if (c.name == name) return &c;
    return nullptr;
}

QString categoryColour(const QString& categoryName, const QVector<Category>& cats, const QString& theme) {
    const Category* cat = findCategory(cats, categoryName);
    return colourValue(cat ? cat->colour : QStringLiteral("slate"), theme);
}

static NavItem entry(const QString& label, const QString& view, int count) {
    NavItem item;
    item.label = label;
    item.view = view;
    item.count = count;
    return item;
}

static NavItem heading(const QString& label) {
    NavItem item;
    item.kind = NavItem::Heading;
    item.label = label;
    return item;
}

// An empty colour leaves `dotColour` empty, which shows as a ghost dot. A colour id that matches
// nothing still gets a filled dot, because colourValue falls back to blue.
static NavItem subject(const Category& cat, int count, const QString& theme) {
    NavItem item = entry(cat.name, LibraryViewId::Category, count);
    item.category = cat.name;
    item.hasDot = true;
    if (!cat.colour.isEmpty()) item.dotColour = colourValue(cat.colour, theme);
    return item;
}

QVector<NavItem> navItems(const QVector<DocSummary>& docs, const QVector<Category>& cats,
                          const QString& theme) {
    int favourites = 0, review = 0;
    QHash<QString, int> perCategory;
    for (const DocSummary& d : docs) {
        favourites += d.favourite ? 1 : 0;
        review += needsReview(d) ? 1 : 0;
        ++perCategory[d.category];
    }

    // "Recent" passes 0 so that no number is shown beside it.
    QVector<NavItem> items = {
        entry(QStringLiteral("All documents"), LibraryViewId::All, int(docs.size())),
        entry(QStringLiteral("Recent"), LibraryViewId::Recent, 0),
        entry(QStringLiteral("Favourites"), LibraryViewId::Favourites, favourites),
    };
    if (review > 0) items.append(entry(QStringLiteral("To review"), LibraryViewId::Wrong, review));

    bool subjectsHeading = false;
    for (const Category& c : cats) {
        // value() gives 0 for a name without documents and adds nothing to the hash. "Unsorted" is
        // skipped because it gets its own group below.
        if (c.name == UNSORTED || perCategory.value(c.name) == 0) continue;
        if (!subjectsHeading) items.append(heading(QStringLiteral("Subjects")));
        subjectsHeading = true;
        items.append(subject(c, perCategory.value(c.name), theme));
    }

    if (const int unsorted = perCategory.value(UNSORTED); unsorted > 0) {
        items.append(heading(QStringLiteral("Other")));
        if (const Category* c = findCategory(cats, UNSORTED)) {
            items.append(subject(*c, unsorted, theme));
        } else {
            // With no "Unsorted" category on record the row is still made, so its documents can be
            // reached; its dot stays a ghost.
            NavItem item = entry(UNSORTED, LibraryViewId::Category, unsorted);
            item.category = UNSORTED;
            item.hasDot = true;
            items.append(item);
        }
    }
    return items;
}

} // namespace wn
