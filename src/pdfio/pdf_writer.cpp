#include "pdfio/pdf_writer.h"

#include "pdfio/annotation_copy.h"
#include "pdfio/mupdf.h"
#include "pdfio/page_space.h"

#include <cstdio>

namespace wn {

using namespace mupdf;

struct PdfWriter::Impl {
    Context ctx;
    pdf_document* doc = nullptr;
    ~Impl() { pdf_drop_document(ctx, doc); }

    pdf_obj* pageObj(int index) const {
        int count = 0;
        guarded(ctx, [&] { count = pdf_count_pages(ctx, doc); });
        if (index < 0 || index >= count)
            throw PdfError(QStringLiteral("There is no page %1.").arg(index + 1).toStdString());
        pdf_obj* obj = nullptr;
        guarded(ctx, [&] { obj = pdf_lookup_page_obj(ctx, doc, index); });
        return obj;
    }
};

PdfWriter::PdfWriter() : d(std::make_unique<Impl>()) {
    guarded(d->ctx, [&] { d->doc = pdf_create_document(d->ctx); });
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::appendPages(const QByteArray& bytes) {
    fz_context* ctx = d->ctx;
    OwnedDocument source(ctx, openPdf(ctx, bytes));
    OwnedGraftMap map(ctx);
    int count = 0;
    guarded(ctx, [&] {
        count = pdf_count_pages(ctx, source.p);
        map.p = pdf_new_graft_map(ctx, d->doc);
    });
    for (int i = 0; i < count; ++i) {
        guarded(ctx, [&] { pdf_graft_mapped_page(ctx, map.p, -1, source.p, i); });
        copyAnnotations(ctx, map.p, source.p, i, d->pageObj(pageCount() - 1));
    }
    return count;
}

int PdfWriter::addPage(QSizeF size) {
    fz_context* ctx = d->ctx;
    OwnedObj page(ctx);
    OwnedObj resources(ctx);
    OwnedBuffer contents(ctx);
    guarded(ctx, [&] {
        resources.p = pdf_new_dict(ctx, d->doc, 1);
        contents.p = fz_new_buffer(ctx, 1);
        const fz_rect box = fz_make_rect(0, 0, float(size.width()), float(size.height()));
        page.p = pdf_add_page(ctx, d->doc, box, 0, resources.p, contents.p);
        pdf_insert_page(ctx, d->doc, -1, page.p);
    });
    return pageCount() - 1;
}

int PdfWriter::pageCount() const {
    int count = 0;
    guarded(d->ctx, [&] { count = pdf_count_pages(d->ctx, d->doc); });
    return count;
}

QSizeF PdfWriter::pageSize(int index) const {
    return pageSpace(d->ctx, d->pageObj(index)).size;
}

namespace {

// The content's own resources: its standard fonts and opacities, under the names the operators use.
pdf_obj* contentResources(fz_context* ctx, pdf_document* doc, const PdfContent& content) {
    const QStringList& fonts = content.fonts();
    const QVector<double>& opacities = content.fillOpacities();
    QVector<QByteArray> fontNames;
    for (const QString& f : fonts)
        fontNames.append(f.toLatin1());

    OwnedObj resources(ctx);
    OwnedFont font(ctx);
    guarded(ctx, [&] {
        resources.p = pdf_new_dict(ctx, doc, 2);
        pdf_obj* fontDict = pdf_dict_put_dict(ctx, resources.p, PDF_NAME(Font), fontNames.size());
        for (qsizetype i = 0; i < fontNames.size(); ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "F%d", int(i));
            font.p = fz_new_base14_font(ctx, fontNames[i].constData());
            pdf_dict_puts_drop(ctx, fontDict, key,
                               pdf_add_simple_font(ctx, doc, font.p, PDF_SIMPLE_ENCODING_LATIN));
            fz_drop_font(ctx, font.p);
            font.p = nullptr;
        }
        pdf_obj* states = pdf_dict_put_dict(ctx, resources.p, PDF_NAME(ExtGState), opacities.size());
        for (qsizetype i = 0; i < opacities.size(); ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "G%d", int(i));
            pdf_obj* state = pdf_new_dict(ctx, doc, 2);
            pdf_dict_puts_drop(ctx, states, key, state);
            pdf_dict_put(ctx, state, PDF_NAME(Type), PDF_NAME(ExtGState));
            pdf_dict_put_real(ctx, state, PDF_NAME(ca), opacities[i]);
        }
    });
    return resources.release();
}

// A name for a new entry of `dict` that nothing on the page uses yet.
void freeName(fz_context* ctx, pdf_obj* dict, char* out, size_t size) {
    for (int i = 0;; ++i) {
        std::snprintf(out, size, "WnDraw%d", i);
        if (!pdf_dict_gets(ctx, dict, out)) return;
    }
}

// A new stream object holding `data`; to be called inside guarded code.
pdf_obj* addStream(fz_context* ctx, pdf_document* doc, const char* data, size_t size, pdf_obj* dict) {
    fz_buffer* buffer =
        fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(data), size);
    pdf_obj* ref = nullptr;
    fz_try(ctx) {
        ref = pdf_add_stream(ctx, doc, buffer, dict, 0);
    }
    fz_always(ctx) {
        fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
    return ref;
}

} // namespace

void PdfWriter::draw(int index, const PdfContent& content) {
    if (content.isEmpty()) return;
    fz_context* ctx = d->ctx;
    pdf_document* doc = d->doc;
    pdf_obj* page = d->pageObj(index);
    const PageSpace space = pageSpace(ctx, page);
    const QByteArray& ops = content.operators();

    OwnedObj resources(ctx, contentResources(ctx, doc, content));
    OwnedObj formDict(ctx);
    OwnedObj form(ctx);
    OwnedObj pageResources(ctx);
    OwnedObj xobjects(ctx);
    OwnedObj contents(ctx);
    guarded(ctx, [&] {
        // The content is a form of its own, drawn in page space whatever the page's box.
        formDict.p = pdf_new_dict(ctx, doc, 5);
        pdf_dict_put(ctx, formDict.p, PDF_NAME(Type), PDF_NAME(XObject));
        pdf_dict_put(ctx, formDict.p, PDF_NAME(Subtype), PDF_NAME(Form));
        pdf_dict_put_rect(ctx, formDict.p, PDF_NAME(BBox),
                          fz_make_rect(0, 0, float(space.size.width()), float(space.size.height())));
        pdf_dict_put_matrix(ctx, formDict.p, PDF_NAME(Matrix), fz_invert_matrix(space.fromUser));
        pdf_dict_put(ctx, formDict.p, PDF_NAME(Resources), resources.p);
        form.p = addStream(ctx, doc, ops.constData(), size_t(ops.size()), formDict.p);

        // The page gets its own copies of the dictionaries it changes, which other pages may share.
        pdf_obj* inherited = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        pageResources.p =
            pdf_is_dict(ctx, inherited) ? pdf_copy_dict(ctx, inherited) : pdf_new_dict(ctx, doc, 1);
        pdf_obj* oldXObjects = pdf_dict_get(ctx, pageResources.p, PDF_NAME(XObject));
        xobjects.p =
            pdf_is_dict(ctx, oldXObjects) ? pdf_copy_dict(ctx, oldXObjects) : pdf_new_dict(ctx, doc, 1);
        char name[32];
        freeName(ctx, xobjects.p, name, sizeof name);
        pdf_dict_puts(ctx, xobjects.p, name, form.p);
        pdf_dict_put(ctx, pageResources.p, PDF_NAME(XObject), xobjects.p);
        pdf_dict_put(ctx, page, PDF_NAME(Resources), pageResources.p);

        // The page's own drawing is fenced in q … Q, so whatever state it leaves cannot move the form.
        char tail[64];
        const int tailSize = std::snprintf(tail, sizeof tail, "\nQ\n/%s Do\n", name);
        contents.p = pdf_new_array(ctx, doc, 3);
        pdf_array_push_drop(ctx, contents.p, addStream(ctx, doc, "q\n", 2, nullptr));
        pdf_obj* old = pdf_dict_get(ctx, page, PDF_NAME(Contents));
        if (pdf_is_array(ctx, old)) {
            for (int i = 0; i < pdf_array_len(ctx, old); ++i)
                pdf_array_push(ctx, contents.p, pdf_array_get(ctx, old, i));
        } else if (old) {
            pdf_array_push(ctx, contents.p, old);
        }
        pdf_array_push_drop(ctx, contents.p, addStream(ctx, doc, tail, size_t(tailSize), nullptr));
        pdf_dict_put(ctx, page, PDF_NAME(Contents), contents.p);
    });
}

QByteArray PdfWriter::save() const {
    return saveToBytes(d->ctx, d->doc);
}

} // namespace wn
