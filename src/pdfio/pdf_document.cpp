/*
 * Opens a PDF, answers questions about its pages and draws them. The page count is read once on
 * opening, and the index checks rely on it. Size and rotation queries build a fresh PageSpace from
 * the page object; render builds one from the loaded page and joins it with the view's mapping
 * into a single matrix for MuPDF. An abort from another thread reaches the engine through the
 * cookie that render passes along.
 */
#include "pdfio/document_impl.h"
#include "pdfio/page_view.h"

#include <atomic>
#include <cmath>

namespace wn {

using namespace mupdf;

RenderControl::RenderControl() : d(std::make_unique<Cookie>()) {}
RenderControl::~RenderControl() = default;
// The engine polls the cookie's plain int while another thread may set it.
void RenderControl::abort() {
    std::atomic_ref<int>(d->c.abort).store(1);
}
bool RenderControl::aborted() const {
    return std::atomic_ref<int>(d->c.abort).load() != 0;
}
RenderControl::Cookie& RenderControl::cookie() const {
    return *d;
}

void PdfDocument::Impl::checkIndex(int index) const {
    // Indices count from 0 but the message counts from 1, so a bad index 3 is reported as page 4.
    if (index < 0 || index >= pages)
        throw PdfError(QStringLiteral("There is no page %1.").arg(index + 1).toStdString());
}

// The object returned is borrowed from the document, so callers do not drop it.
pdf_obj* PdfDocument::Impl::pageObj(int index) const {
    checkIndex(index);
    pdf_obj* obj = nullptr;
    guarded(ctx, [&] { obj = pdf_lookup_page_obj(ctx, doc, index); });
    return obj;
}

PageSpace PdfDocument::Impl::space(int index) const {
    return pageSpace(ctx, pageObj(index));
}

// Unlike pageObj, this hands the caller a reference to release; render puts it in an OwnedPage at
// once.
pdf_page* PdfDocument::Impl::loadPage(int index) const {
    checkIndex(index);
    pdf_page* page = nullptr;
    guarded(ctx, [&] { page = pdf_load_page(ctx, doc, index); });
    return page;
}

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::open(const QByteArray& bytes) {
    auto impl = std::make_unique<Impl>();
    impl->doc = openPdf(impl->ctx, bytes);
    guarded(impl->ctx, [&] { impl->pages = pdf_count_pages(impl->ctx, impl->doc); });
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(impl)));
}

int PdfDocument::pageCount() const {
    return d->pages;
}

QSizeF PdfDocument::pageSize(int index) const {
    const QSizeF size = d->space(index).rotatedSize();
    return {clean(size.width()), clean(size.height())};
}

QSizeF PdfDocument::pageSpaceSize(int index) const {
    const QSizeF size = d->space(index).size;
    return {clean(size.width()), clean(size.height())};
}

int PdfDocument::pageRotation(int index) const {
    return d->space(index).rotation;
}

QImage PdfDocument::render(int index, double scale, std::optional<int> rotation, QSize pixels,
                           const RenderControl* control, QPoint origin) const {
    fz_context* ctx = d->ctx;
    OwnedPage page(ctx, d->loadPage(index));
    const PageSpace space = pageSpace(ctx, page.p->obj);
    // A given rotation replaces the page's own; it is not added to it.
    const int turn = rotation ? normaliseRotation(*rotation) : space.rotation;
    if (pixels.isEmpty()) {
        const QSizeF view = viewSize(space.size, scale, turn);
        // The small allowance keeps rounding noise from adding a row or column: 612.0000001 gives
        // 612, while 612.3 still gives 613.
        pixels = QSize(int(std::ceil(view.width() - 1e-6)), int(std::ceil(view.height() - 1e-6)));
    }
    // The limit is 268,435,456 pixels, one GiB at four bytes each. The product is taken in 64 bits
    // because 65536 by 65536 would overflow an int.
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > (qint64(1) << 28))
        throw PdfError(
            QStringLiteral("Page %1 is too large to draw at this size.").arg(index + 1).toStdString());

    // Drawn straight into the screen's own format (B, G, R and an opaque alpha in memory), so painting it
    // never converts it.
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) throw PdfError("There is not enough memory to draw this page.");
    image.fill(Qt::white);

    // Applied from left to right: MuPDF's space to page space, page space to the view, then the
    // shift to the tile. With an origin of (256, 0), view point (300, 40) falls on pixel (44, 40).
    const fz_matrix ctm = fz_concat(fz_concat(space.fromFitz, toFz(pageToView(space.size, scale, turn))),
                                    fz_translate(-origin.x(), -origin.y()));
    fz_cookie* cookie = control ? &control->cookie().c : nullptr;
    OwnedPixmap pixmap(ctx);
    OwnedDevice device(ctx);
    guarded(ctx, [&] {
        // The pixmap draws into the QImage's own memory using its row stride, so the image must
        // stay alive and unshared until drawing has ended.
        pixmap.p = fz_new_pixmap_with_data(ctx, fz_device_bgr(ctx), image.width(), image.height(), nullptr, 1,
                                           int(image.bytesPerLine()), image.bits());
        device.p = fz_new_draw_device(ctx, fz_identity, pixmap.p);
        fz_run_page(ctx, &page.p->super, device.p, ctm, cookie);
        // Closing completes the drawing; the owner's destructor only releases the device.
        fz_close_device(ctx, device.p);
    });
    // An aborted run leaves a partly drawn picture, so it is discarded and a null image returned.
    if (control && control->aborted()) return {};
    return image;
}

} // namespace wn
