/*
 * Makes the picture of one page on another thread and hands it back as a future. The painters fill
 * a PagePicture and finish in withExtras(), so the night view and preview are made on that thread
 * too. Only worksheet pages get text, page space and areas; these stay unrotated, and
 * sheetTransform() maps them onto the turned picture.
 */
#include "editor/page_picture.h"

#include "detect/page_areas.h"
#include "editor/night.h"
#include "editor/page_rail.h"
#include "paper/draw_paper.h"
#include "pdfio/render_worker.h"
#include "store/document_store.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

namespace {

PagePicture withExtras(PagePicture picture, PictureExtras extras) {
    if (extras.night) picture.night = nightImage(picture.image);
    // The preview comes from the day picture even when a night view was made.
    if (extras.preview) picture.preview = railPreview(picture.image);
    return picture;
}

} // namespace

QFuture<PagePicture> paintPdfPage(RenderWorker& worker, quint64 generation, int pdfIndex, double scale,
                                  int rotation, bool wantAreas, PictureExtras extras) {
    return worker.run<PagePicture>(generation, [=](PdfDocument& doc) {
        PagePicture out;
        out.image = doc.render(pdfIndex, scale, rotation);
        out.text = doc.textLayer(pdfIndex);
        out.space = doc.pageSpaceSize(pdfIndex);
        if (wantAreas) out.areas = detectPdfPageAreas(doc, pdfIndex);
        return withExtras(out, extras);
    });
}

QFuture<PagePicture> paintScanPage(QThreadPool& workers, DocumentStore& store, const Page& page,
                                   QSize pixels, PictureExtras extras) {
    // The asset id and rotation are copied, so the job does not depend on the page staying alive.
    // The store is held by reference and must outlive the job.
    return QtConcurrent::run(&workers, [&store, assetId = page.from->assetId, rotation = page.rotation,
                                        pixels, extras] {
        PagePicture out;
        out.image = QImage(pixels, QImage::Format_RGB32);
        out.image.fill(Qt::white);
        QImage photo;
        const std::optional<Asset> asset = store.getAsset(assetId);
        // Bytes that do not decode end like a missing asset: the white fill stands, and any extras
        // are made from it.
        if (!asset || !photo.loadFromData(asset->blob)) {
            qWarning("[Wispel Notes] the photo of a scanned page is missing");
            return withExtras(out, extras);
        }
        // A turned scan is drawn turned about the centre; the stored photo is never encoded again.
        QPainter p(&out.image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(pixels.width() / 2.0, pixels.height() / 2.0);
        p.rotate(rotation);
        // A quarter turn swaps the sides, so the photo is drawn with them swapped beforehand. On a
        // sheet of 800 by 600 pixels turned by 90, it is drawn 600 by 800 and covers 800 by 600
        // once turned.
        const bool sideways = rotation % 180 != 0;
        const QSizeF upright = sideways ? QSizeF(pixels.height(), pixels.width()) : QSizeF(pixels);
        p.drawImage(QRectF(-upright.width() / 2, -upright.height() / 2, upright.width(), upright.height()),
                    photo);
        p.end();
        return withExtras(out, extras);
    });
}

QFuture<PagePicture> paintPaperPage(const Page& page, QSize pixels, double scale, PictureExtras extras) {
    const QString paper =
        page.from && !page.from->paper.isEmpty() ? page.from->paper : QStringLiteral("plain");
    return QtConcurrent::run([paper, pixels, scale, w = page.effectiveWidth(), h = page.effectiveHeight(), extras] {
        PagePicture out;
        out.image = QImage(pixels, QImage::Format_RGB32);
        out.image.fill(Qt::white);
        QPainter p(&out.image);
        drawPaper(p, paper, w, h, scale);
        p.end();
        return withExtras(out, extras);
    });
}

QTransform sheetTransform(QSizeF space, int rotation, double scale) {
    const double w = space.width(), h = space.height();
    // The page upright in pixels (y down), then turned clockwise within the turned sheet.
    QTransform upright(1, 0, 0, -1, 0, h);
    QTransform turn;
    // Brings any rotation into 0 to 359, negative ones included: -90 becomes 270 and 450 becomes
    // 90. Anything but a quarter, half or three-quarter turn is treated as upright.
    switch ((rotation % 360 + 360) % 360) {
    case 90:
        turn = QTransform(0, 1, -1, 0, h, 0);
        break;
    case 180:
        turn = QTransform(-1, 0, 0, -1, w, h);
        break;
    case 270:
        turn = QTransform(0, -1, 1, 0, 0, w);
        break;
    default:
        break;
    }
    // The product applies from left to right: flip, turn, scale. With a space of 600 by 800,
    // rotation 90 and scale 2, the point (100, 700) becomes (100, 100), then (700, 100), then
    // (1400, 200).
    return upright * turn * QTransform::fromScale(scale, scale);
}

} // namespace wn
