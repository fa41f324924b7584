#pragma once
// How each kind of page paints itself, off the interface thread: a worksheet page is rendered by the render
// worker, a scanned page's photo is read and decoded, a paper page is drawn. Each gives the picture at the
// sheet's size in device pixels, and a worksheet page also its text layer and, when asked, its answer areas.
#include "model/answer_area.h"
#include "model/page.h"
#include "pdfio/text_item.h"

#include <QFuture>
#include <QImage>
#include <QThreadPool>
#include <QTransform>

namespace wn {

class DocumentStore;
class RenderWorker;

struct PagePicture {
    QImage image;
    QImage night;                             // the night view of `image`, when night mode asked for it
    QImage preview;                           // `image` at the thumbnail rail's size
    QVector<TextLine> text;                   // in the page's unrotated space
    std::optional<QVector<AnswerArea>> areas; // detected now; none when not asked for
    QSizeF space;                             // the unrotated page space the text and areas are in
};

// What the painting thread makes besides the picture, so the interface thread never has to.
struct PictureExtras {
    bool night = false;   // the night view
    bool preview = false; // the thumbnail rail's copy
};

// A worksheet page: PDF page `pdfIndex` turned clockwise by `rotation`, at `scale` device pixels per point.
QFuture<PagePicture> paintPdfPage(RenderWorker& worker, quint64 generation, int pdfIndex, double scale,
                                  int rotation, bool wantAreas, PictureExtras extras = {});
// A scanned page: its photo drawn over `pixels`, turned by the page's rotation; white when it is missing.
// Read and decoded on `workers`.
QFuture<PagePicture> paintScanPage(QThreadPool& workers, DocumentStore& store, const Page& page,
                                   QSize pixels, PictureExtras extras = {});
// A paper page (or a worksheet page whose file is not there): its paper at `scale`.
QFuture<PagePicture> paintPaperPage(const Page& page, QSize pixels, double scale, PictureExtras extras = {});

// Maps the unrotated page space (`space`, points, y up) onto a sheet's pixels for a page shown turned
// clockwise by `rotation` at `scale`.
QTransform sheetTransform(QSizeF space, int rotation, double scale);

} // namespace wn
