/*
 * Rebuilds the page list in two passes: the first goes through the existing pages in order and
 * notes which PDF indexes they cover, the second appends a page for each index not covered. The
 * result replaces doc.pages only at the end, followed by renumber.
 */
#include "model/reconcile.h"

#include "model/ids.h"

#include <QSet>

namespace wn {

// A label is kept only when it says something the position does not.
static std::optional<QString> keptLabel(const std::optional<QVector<std::optional<QString>>>& labels, int index) {
    // The inner optional allows a table with gaps, and the table may be shorter than the PDF.
    if (!labels || index >= labels->size() || !(*labels)[index]) return std::nullopt;
    const QString text = (*labels)[index]->trimmed();
    // Page numbers start at 1, so at index 2 the label "3" is dropped while "iii" is kept.
    if (text.isEmpty() || text == QString::number(index + 1)) return std::nullopt;
    return text;
}

bool reconcilePages(Document& doc, const QVector<PageDims>& sizes,
                    const std::optional<QVector<std::optional<QString>>>& labels) {
    bool changed = false;
    QVector<Page> kept;
    QSet<int> seen;
    for (Page page : doc.pages) {
        if (page.id.isEmpty()) {
            page.id = newId();
            changed = true;
        }
        // Template and scan pages do not depend on the PDF and keep their place among the others.
        if (!page.isPdf()) {
            kept.append(std::move(page));
            continue;
        }
        const int index = page.from->index;
        if (index < 0 || index >= sizes.size()) {
            // Beyond the file's current length: answers are never dropped with it.
            changed = true;
            if (!page.objects.isEmpty()) kept.append(std::move(page));
            continue;
        }
        const PageDims& size = sizes[index];
        if (page.width != size.width || page.height != size.height) {
            page.width = size.width;
            page.height = size.height;
            changed = true;
        }
        // Without a label table the stored labels stay as they are.
        if (labels) {
            const std::optional<QString> label = keptLabel(labels, index);
            if (page.from->label != label) {
                page.from->label = label;
                changed = true;
            }
        }
        seen.insert(index);
        kept.append(std::move(page));
    }
    for (int i = 0; i < sizes.size(); ++i) {
        if (seen.contains(i)) continue;
        // Appended after all kept pages, not at its PDF position. The 0 is a placeholder that
        // renumber replaces.
        kept.append(makePdfPage(0, sizes[i].width, sizes[i].height, i, keptLabel(labels, i)));
        changed = true;
    }
    doc.pages = std::move(kept);
    renumber(doc);
    return changed;
}

} // namespace wn
