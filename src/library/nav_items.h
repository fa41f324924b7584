#pragma once
// The sidebar's navigation list, worked out from the documents and categories: the fixed views with their
// counts, then the subjects that hold documents, then "Unsorted" under "Other".
#include "model/category.h"
#include "store/visible_docs.h"

namespace wn {

struct NavItem {
    enum Kind { Entry, Heading };
    Kind kind = Entry;
    QString label;
    QString view;     // a LibraryViewId; entries only
    QString category; // in the category view
    int count = 0;    // shown only when not zero
    bool hasDot = false;
    QString dotColour; // "#rrggbb" for this theme; empty: a ghost dot
};

QVector<NavItem> navItems(const QVector<DocSummary>& docs, const QVector<Category>& cats, const QString& theme);

// A document's subject colour for `theme`: its category's colour, or "slate" when no such category exists.
QString categoryColour(const QString& categoryName, const QVector<Category>& cats, const QString& theme);

} // namespace wn
