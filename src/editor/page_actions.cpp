/*
 * Carries out the page commands on the current page and keeps their buttons enabled to match. Each
 * command stops if no document is open, makes its change inside one Editor::edit call and then
 * goes to the page to be seen, since page numbers may have shifted. Moving, turning and deleting
 * also clear the selection before the edit. Page numbers count from 1 here, while doc->pages is
 * indexed from 0, hence the "current - 1" lookups.
 */
#include "editor/page_actions.h"

#include "editor/answer_areas.h"
#include "editor/editor.h"
#include "editor/editor_controls.h"
#include "editor/selection.h"
#include "model/page_ops.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QScrollArea>

namespace wn {

PageActions::PageActions(Editor& editor, const EditorControls& controls)
    : QObject(&editor), editor_(editor), c_(controls) {
    confirm = [this](const QString& question) { return askYesNo(editor_.canvas(), question); };
    connect(c_.addPage, &QAbstractButton::clicked, this, &PageActions::addBlankPage);
    connect(c_.addScan, &QAbstractButton::clicked, this, &PageActions::scanRequested);
    connect(c_.movePageUp, &QAbstractButton::clicked, this, [this] { movePage(-1); });
    connect(c_.movePageDown, &QAbstractButton::clicked, this, [this] { movePage(1); });
    connect(c_.rotatePage, &QAbstractButton::clicked, this, &PageActions::rotatePage);
    connect(c_.deletePage, &QAbstractButton::clicked, this, &PageActions::deletePage);
    connect(&editor, &Editor::pageChanged, this, &PageActions::refresh);
    refresh();
}

void PageActions::refresh() {
    const Document* doc = editor_.currentDoc();
    const int total = doc ? int(doc->pages.size()) : 0;
    const int page = editor_.currentPageNumber();
    for (QAbstractButton* b : {c_.addPage, c_.addScan, c_.rotatePage})
        b->setEnabled(doc);
    // On page 1 of 3 only moving down is possible, on page 3 only moving up. A document's single
    // page can be neither moved nor deleted.
    c_.movePageUp->setEnabled(doc && page > 1);
    c_.movePageDown->setEnabled(doc && page < total);
    c_.deletePage->setEnabled(doc && total > 1);
}

void PageActions::addBlankPage() {
    Document* doc = editor_.document();
    if (!doc) return;
    const int current = editor_.currentPageNumber();
    const Page& here = doc->pages[current - 1];
    // The page's own paper on a paper page; else the document's, or ruled.
    const QString paper = isTemplatePage(here)
                              ? (here.from->paper.isEmpty() ? QStringLiteral("plain") : here.from->paper)
                              : (doc->source && !doc->source->paper.isEmpty() ? doc->source->paper
                                                                              : QStringLiteral("ruled"));
    // Copied out of the page before the edit, because inserting may reallocate the page list and
    // leave the reference `here` dangling.
    const PageDims size{here.width, here.height};
    editor_.edit([&](QVector<Page>&) { insertTemplatePage(*doc, current, paper, size); });
    editor_.goToPage(current + 1);
}

void PageActions::movePage(int delta) {
    Document* doc = editor_.document();
    const int current = editor_.currentPageNumber();
    const int target = current + delta;
    // Moving page 3 of 3 down gives target 4 and stops here, before the selection is cleared or an
    // edit begins.
    if (!doc || target < 1 || target > doc->pages.size()) return;
    editor_.selection().clearAll();
    // The wn:: prefix reaches the free function that changes the document; without it the name
    // would mean this class's own method.
    editor_.edit([&](QVector<Page>&) { wn::movePage(*doc, current, delta); });
    editor_.goToPage(target, false);
}

void PageActions::rotatePage() {
    Document* doc = editor_.document();
    if (!doc) return;
    const int current = editor_.currentPageNumber();
    const bool upright = pageHasUprightObjects(doc->pages[current - 1]);
    editor_.selection().clearAll();
    // The areas were found in the page's old frame.
    editor_.areas().clear();
    editor_.edit([&](QVector<Page>&) { wn::rotatePage(*doc, current); });
    editor_.goToPage(current, false);
    if (upright) emit editor_.toast(PAGE_ROTATED, QStringLiteral("ok"));
}

void PageActions::deletePage() {
    Document* doc = editor_.document();
    // The count is checked here too, since this can be called without the button, and a document
    // must keep at least one page.
    if (!doc || doc->pages.size() < 2) return;
    const int current = editor_.currentPageNumber();
    const qsizetype items = doc->pages[current - 1].objects.size();
    // A page without objects goes without a question. Refusing returns before anything has
    // changed, the selection included.
    if (items > 0 &&
        !confirm(QStringLiteral("This page holds %1 %2. Delete it?")
                     .arg(items)
                     .arg(items == 1 ? QStringLiteral("item") : QStringLiteral("items"))))
        return;
    editor_.selection().clearAll();
    editor_.edit([&](QVector<Page>&) { removePage(*doc, current); });
    // The following page takes over the deleted one's number, so staying on that number shows it.
    // Deleting page 5 of 5 leaves four pages, and the smaller of 5 and 4 goes to page 4.
    editor_.goToPage(std::min(current, int(doc->pages.size())), false);
    emit editor_.toast(PAGE_DELETED, QStringLiteral("ok"));
}

QString PageActions::insertScanPage(const QString& assetId, double width, double height) {
    Document* doc = editor_.document();
    // An empty id tells the caller that nothing was inserted.
    if (!doc) return {};
    const int current = editor_.currentPageNumber();
    QString id;
    editor_.edit([&](QVector<Page>&) { id = wn::insertScanPage(*doc, current, assetId, width, height).id; });
    editor_.goToPage(current + 1);
    return id;
}

} // namespace wn
