#pragma once
// Adding, removing, moving and turning pages. Each leaves every page's `n` equal to its position plus 1.
#include "model/document.h"

namespace wn {

struct PageDims {
    double width;
    double height;
};

// A new template page after page `afterN` (first when there is none), sized by `size`, else its neighbour, else A4.
Page& insertTemplatePage(Document& doc, int afterN, const QString& paper, std::optional<PageDims> size = {});
Page& insertScanPage(Document& doc, int afterN, const QString& assetId, double width, double height);
// False, changing nothing, when the document would be emptied or has no page n.
bool removePage(Document& doc, int n);
// False, changing nothing, when there is no page n or the target lies outside the document.
bool movePage(Document& doc, int n, int delta);
// A quarter turn clockwise with everything on the page; false when there is no page n.
bool rotatePage(Document& doc, int n);
void renumber(Document& doc);

} // namespace wn
