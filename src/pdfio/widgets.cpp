/*
 * Lists the form widgets of one page as plain values in page space. Each widget is read from its
 * PDF object inside a guarded call, which fills locals declared outside it, and is then converted
 * to Qt types.
 */
#include "pdfio/document_impl.h"

namespace wn {

using namespace mupdf;

QVector<WidgetInfo> PdfDocument::widgets(int index) const {
    fz_context* ctx = d->ctx;
    OwnedPage page(ctx, d->loadPage(index));
    const PageSpace space = pageSpace(ctx, page.p->obj);

    QVector<WidgetInfo> out;
    pdf_annot* widget = nullptr;
    guarded(ctx, [&] { widget = pdf_first_widget(ctx, page.p); });
    for (; widget;) {
        const char* type = nullptr;
        char* name = nullptr;
        int fieldFlags = 0, annotFlags = 0;
        float corners[4] = {};
        bool hasRect = false;
        guarded(ctx, [&] {
            pdf_obj* obj = pdf_annot_obj(ctx, widget);
            type = pdf_to_name(ctx, pdf_dict_get_inheritable(ctx, obj, PDF_NAME(FT)));
            fieldFlags = pdf_field_flags(ctx, obj);
            annotFlags = pdf_annot_flags(ctx, widget);
            pdf_obj* rect = pdf_dict_get(ctx, obj, PDF_NAME(Rect));
            // A longer array passes too, and its first four entries are used.
            hasRect = pdf_is_array(ctx, rect) && pdf_array_len(ctx, rect) >= 4;
            for (int i = 0; hasRect && i < 4; ++i) {
                pdf_obj* v = pdf_array_get(ctx, rect, i);
                // One entry that is not a number ends the loop and leaves the widget without a
                // rectangle.
                hasRect = pdf_is_number(ctx, v);
                corners[i] = pdf_to_real(ctx, v);
            }
            name = pdf_field_name(ctx, obj);
        });
        WidgetInfo info;
        info.fieldType = text(type);
        info.fieldFlags = fieldFlags;
        info.annotFlags = annotFlags;
        if (name && *name) info.name = text(name);
        // The name is a string allocated by MuPDF and owned here, so it is freed once copied.
        fz_free(ctx, name);
        if (hasRect) {
            const QPointF a = space.mapUser(corners[0], corners[1]),
                          b = space.mapUser(corners[2], corners[3]);
            // The corners may come in either order; normalizing keeps width and height from being
            // negative.
            const QRectF r = QRectF(a, b).normalized();
            info.rect = QRectF(clean(r.x()), clean(r.y()), clean(r.width()), clean(r.height()));
        }
        out.append(info);
        guarded(ctx, [&] { widget = pdf_next_widget(ctx, widget); });
    }
    return out;
}

} // namespace wn
