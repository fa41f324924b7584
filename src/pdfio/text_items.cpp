#include "pdfio/document_impl.h"

#include <QJsonArray>

namespace wn {

using namespace mupdf;

QJsonObject TextItem::toJson() const {
    QJsonArray t;
    for (double v : transform)
        t.append(v);
    return {{"str", str}, {"transform", t}, {"width", width}, {"height", height}};
}

namespace {

// The page's text in MuPDF's structure: one line per run of one font and size.
fz_stext_page* readText(fz_context* ctx, pdf_page* page) {
    fz_stext_options options{};
    options.flags = FZ_STEXT_PRESERVE_SPANS;
    fz_stext_page* text = nullptr;
    guarded(ctx, [&] { text = fz_new_stext_page_from_page(ctx, &page->super, &options); });
    return text;
}

QString charText(int c) {
    const char32_t code = char32_t(c);
    return QString::fromUcs4(&code, 1);
}

// Calls `fn(line, space)` for every line of text on page `index`.
template <class Fn> void forEachLine(const PdfDocument::Impl& d, int index, Fn&& fn) {
    fz_context* ctx = d.ctx;
    OwnedPage page(ctx, d.loadPage(index));
    const PageSpace space = pageSpace(ctx, page.p->obj);
    OwnedStext text(ctx, readText(ctx, page.p));
    for (fz_stext_block* block = text.p->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
        for (fz_stext_line* line = block->u.t.first_line; line; line = line->next)
            if (line->first_char) fn(line, space);
    }
}

} // namespace

QVector<TextItem> PdfDocument::textItems(int index) const {
    QVector<TextItem> items;
    forEachLine(*d, index, [&](fz_stext_line* line, const PageSpace& space) {
        TextItem item;
        for (fz_stext_char* ch = line->first_char; ch; ch = ch->next)
            item.str += charText(ch->c);
        if (item.str.isEmpty()) return;

        const fz_stext_char* first = line->first_char;
        const fz_stext_char* last = line->last_char;
        // The baseline's direction and the run's extent along it, measured in MuPDF's space, then mapped.
        const fz_point dir = fz_transform_vector(line->dir, space.fromFitz);
        const double length = std::hypot(dir.x, dir.y);
        const double ux = length > 0 ? dir.x / length : 1, uy = length > 0 ? dir.y / length : 0;
        const QPointF origin = space.mapFitz(first->origin);
        const QPointF end = space.mapFitz(last->quad.lr);
        const double size = first->size;

        item.transform = {clean(size * ux), clean(size * uy),  clean(-size * uy),
                          clean(size * ux), clean(origin.x()), clean(origin.y())};
        item.width = clean(std::max(0.0, (end.x() - origin.x()) * ux + (end.y() - origin.y()) * uy));
        item.height = clean(size);
        items.append(item);
    });
    return items;
}

QVector<TextLine> PdfDocument::textLayer(int index) const {
    QVector<TextLine> lines;
    forEachLine(*d, index, [&](fz_stext_line* line, const PageSpace& space) {
        TextLine out;
        for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
            QPolygonF quad;
            for (fz_point p : {ch->quad.ul, ch->quad.ur, ch->quad.lr, ch->quad.ll})
                quad << space.mapFitz(p);
            out.chars.append({charText(ch->c), quad});
        }
        lines.append(out);
    });
    return lines;
}

} // namespace wn
