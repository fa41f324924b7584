/*
 * Assembles a PDF from pages of other files, blank pages, pictures and drawn content. One output
 * document lasts as long as the writer, beside at most one open source, whose objects are copied
 * over through a graft map. Images and forms are kept in lists, and their indices are the ids a
 * PdfContent draws by. draw resolves those ids into a resource dictionary, wraps the operators in
 * a form and adds that form to a page. A source must be open before its pages can be appended or
 * turned into forms, and opening another replaces it.
 */
#include "pdfio/pdf_writer.h"

#include "pdfio/annotation_copy.h"
#include "pdfio/mupdf.h"
#include "pdfio/page_space.h"

#include "pdfio/pdf_font_impl.h"

#include <QMap>
#include <cstdio>

namespace wn {

using namespace mupdf;

struct PdfWriter::Impl {
    Context ctx;
    pdf_document* doc = nullptr;
    // Null until openSource succeeds; sourcePageObj tests for that before any page is read.
    pdf_document* source = nullptr;
    // Remembers which source objects already have a copy in doc, so something several pages share,
    // such as a font, is copied once. It only makes sense together with the current source.
    pdf_graft_map* sourceMap = nullptr;
    QMap<int, pdf_obj*> sourceForms; // by source page index
    QVector<pdf_obj*> images;        // by image id
    QVector<pdf_obj*> forms;         // by form id
    // Embedded faces, written once each; the fonts are kept so that their identity stays valid.
    QVector<PdfFont> embeddedFonts;
    // Runs parallel to embeddedFonts: entry i is the written resource of font i, with one
    // reference held here.
    QVector<pdf_obj*> embeddedFontRefs;

    ~Impl() {
        // These objects are released before the documents they belong to. ctx is a member, so it
        // is still alive throughout this body.
        for (pdf_obj* o : images)
            pdf_drop_obj(ctx, o);
        for (pdf_obj* o : forms)
            pdf_drop_obj(ctx, o);
        for (pdf_obj* o : embeddedFontRefs)
            pdf_drop_obj(ctx, o);
        pdf_drop_graft_map(ctx, sourceMap);
        pdf_drop_document(ctx, source);
        pdf_drop_document(ctx, doc);
    }

    // The font resource for `font`: a standard face referenced by name, an embedded face written once.
    pdf_obj* fontRef(const PdfFont& font);
    // Checks that a source is open and the index is in range, then returns a borrowed object that
    // callers must not drop.
    pdf_obj* sourcePageObj(int index) const {
        if (!source) throw PdfError("No source file is open.");
        int count = 0;
        guarded(ctx, [&] { count = pdf_count_pages(ctx, source); });
        if (index < 0 || index >= count)
            throw PdfError(QStringLiteral("The source file has no page %1.").arg(index + 1).toStdString());
        pdf_obj* obj = nullptr;
        guarded(ctx, [&] { obj = pdf_lookup_page_obj(ctx, source, index); });
        return obj;
    }

    pdf_obj* pageObj(int index) const {
        // Counted afresh on each call because appending and adding pages changes the number.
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
    // Replaces whatever source was open before. The new one stays open afterwards, so its pages
    // can still be used for forms.
    const int count = openSource(bytes);
    for (int i = 0; i < count; ++i)
        appendSourcePage(i);
    return count;
}

void PdfWriter::setInfo(const QString& title, const QString& creator, const QString& producer) {
    // MuPDF reports errors by longjmp, which skips C++ destructors, so the strings are built out
    // here, where they also outlive the calls that read them.
    const QByteArray t = title.toUtf8(), c = creator.toUtf8(), p = producer.toUtf8();
    fz_context* ctx = d->ctx;
    OwnedObj info(ctx);
    guarded(ctx, [&] {
        // The dictionary is added as an object of its own because the trailer has to refer to Info
        // indirectly. A second call puts a new one in its place.
        info.p = pdf_add_new_dict(ctx, d->doc, 3);
        pdf_dict_put_text_string(ctx, info.p, PDF_NAME(Title), t.constData());
        pdf_dict_put_text_string(ctx, info.p, PDF_NAME(Creator), c.constData());
        pdf_dict_put_text_string(ctx, info.p, PDF_NAME(Producer), p.constData());
        pdf_dict_put(ctx, pdf_trailer(ctx, d->doc), PDF_NAME(Info), info.p);
    });
}

int PdfWriter::openSource(const QByteArray& bytes) {
    fz_context* ctx = d->ctx;
    // The new source and its map are completed before the old ones are touched. If the file cannot
    // be read, the local owners clean up and the previous source stays open.
    OwnedDocument source(ctx, openPdf(ctx, bytes));
    OwnedGraftMap map(ctx);
    int count = 0;
    guarded(ctx, [&] {
        count = pdf_count_pages(ctx, source.p);
        map.p = pdf_new_graft_map(ctx, d->doc);
    });
    // The cached forms are keyed by page index in the old source, so index 0 would otherwise
    // return a page of the wrong file. Ids already handed out keep working, as the forms list has
    // references of its own.
    for (pdf_obj* form : std::as_const(d->sourceForms))
        pdf_drop_obj(ctx, form);
    d->sourceForms.clear();
    pdf_drop_graft_map(ctx, d->sourceMap);
    pdf_drop_document(ctx, d->source);
    // Ownership passes from the local owners to Impl, which now has to drop both.
    d->source = source.release();
    d->sourceMap = map.release();
    return count;
}

int PdfWriter::appendSourcePage(int sourceIndex) {
    fz_context* ctx = d->ctx;
    // Called only for its checks, so a missing source or a bad index fails with a clear message
    // before anything is copied.
    d->sourcePageObj(sourceIndex);
    // A target of -1 means after the last page, which is why the new page's index is the count
    // less one.
    guarded(ctx, [&] { pdf_graft_mapped_page(ctx, d->sourceMap, -1, d->source, sourceIndex); });
    const int index = pageCount() - 1;
    // Grafting a page does not bring its annotations along, so they are copied in a separate step
    // using the same map.
    copyAnnotations(ctx, d->sourceMap, d->source, sourceIndex, d->pageObj(index));
    return index;
}

QSizeF PdfWriter::sourcePageSize(int sourceIndex) const {
    return pageSpace(d->ctx, d->sourcePageObj(sourceIndex)).size;
}

int PdfWriter::sourceForm(int sourceIndex) {
    fz_context* ctx = d->ctx;
    pdf_obj* page = d->sourcePageObj(sourceIndex);
    // A page already converted is reused, so drawing it many times stores its content once and
    // gives back the same id.
    pdf_obj* form = d->sourceForms.value(sourceIndex);
    if (!form) {
        const PageSpace space = pageSpace(ctx, page);
        OwnedBuffer contents(ctx);
        OwnedBuffer part(ctx);
        OwnedObj resources(ctx);
        guarded(ctx, [&] {
            // The page's content streams, joined, become the form's one stream.
            contents.p = fz_new_buffer(ctx, 1024);
            pdf_obj* list = pdf_dict_get(ctx, page, PDF_NAME(Contents));
            // Contents may be one stream, an array of streams or absent; a page without any
            // becomes an empty form.
            const int n = pdf_is_array(ctx, list) ? pdf_array_len(ctx, list) : (list ? 1 : 0);
            for (int i = 0; i < n; ++i) {
                pdf_obj* stream = pdf_is_array(ctx, list) ? pdf_array_get(ctx, list, i) : list;
                part.p = pdf_load_stream(ctx, stream);
                fz_append_buffer(ctx, contents.p, part.p);
                // Keeps the last token of one stream apart from the first of the next: Q followed
                // directly by q would read as Qq.
                fz_append_byte(ctx, contents.p, '\n');
                fz_drop_buffer(ctx, part.p);
                // Cleared because part would otherwise drop the same buffer again if the next load
                // failed.
                part.p = nullptr;
            }
            // A page may take its resources from a parent in the page tree, so looking at the
            // page's own dictionary alone could miss them.
            pdf_obj* inherited = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
            // The form lives in the output document and cannot point at source objects, so the
            // resources are copied through the shared map.
            resources.p = inherited ? pdf_graft_mapped_object(ctx, d->sourceMap, inherited)
                                    : pdf_new_dict(ctx, d->doc, 1);
            fz_rect box{};
            fz_matrix ignored{};
            pdf_page_obj_transform(ctx, page, &box, &ignored);
            // The box is given in the form's own coordinates, which are raw user space; the matrix
            // then takes them to page space. Drawn untransformed, the form therefore has the
            // visible page's lower left corner at (0, 0), unrotated and in points.
            form = pdf_new_xobject(ctx, d->doc, box, space.fromUser, resources.p, contents.p);
        });
        d->sourceForms.insert(sourceIndex, form);
    }
    const qsizetype id = d->forms.indexOf(form);
    if (id >= 0) return int(id);
    // The list takes its own reference beside the one in sourceForms, so the id outlives a change
    // of source.
    d->forms.append(pdf_keep_obj(ctx, form));
    return int(d->forms.size() - 1);
}

int PdfWriter::addImage(const QByteArray& bytes) {
    fz_context* ctx = d->ctx;
    OwnedBuffer buffer(ctx);
    Owned<fz_image, fz_drop_image> image(ctx);
    pdf_obj* ref = nullptr;
    try {
        guarded(ctx, [&] {
            buffer.p = fz_new_buffer_from_copied_data(
                ctx, reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
            image.p = fz_new_image_from_buffer(ctx, buffer.p);
            ref = pdf_add_image(ctx, d->doc, image.p);
        });
    } catch (const PdfError& e) {
        qCDebug(lcMupdf, "image failed: %s", e.what());
        throw PdfError("A picture could not be read.");
    }
    // The list takes over the reference. It only grows, so ids stay valid, and adding the same
    // bytes twice gives two ids.
    d->images.append(ref);
    return int(d->images.size() - 1);
}

int PdfWriter::addPage(QSizeF size) {
    fz_context* ctx = d->ctx;
    OwnedObj page(ctx);
    OwnedObj resources(ctx);
    OwnedBuffer contents(ctx);
    guarded(ctx, [&] {
        resources.p = pdf_new_dict(ctx, d->doc, 1);
        contents.p = fz_new_buffer(ctx, 1);
        // With its corner at the origin and no rotation, the new page's user space and page space
        // coincide.
        const fz_rect box = fz_make_rect(0, 0, float(size.width()), float(size.height()));
        page.p = pdf_add_page(ctx, d->doc, box, 0, resources.p, contents.p);
        // pdf_add_page only creates the page object; this puts it into the page tree, after the
        // last page.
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

// Puts the subset tag before each of the names a Type 0 font carries: "TAG+Name".
void tagSubset(fz_context* ctx, pdf_obj* type0, const char* tag) {
    const auto tagName = [&](pdf_obj* dict, pdf_obj* key) {
        // Tag, plus sign and name share 255 characters; snprintf cuts off the rest of a longer
        // name.
        char name[256];
        std::snprintf(name, sizeof name, "%s+%s", tag, pdf_to_name(ctx, pdf_dict_get(ctx, dict, key)));
        pdf_dict_put_name(ctx, dict, key, name);
    };
    // A Type 0 font has exactly one descendant, so the first entry is the one. Its BaseFont, the
    // outer BaseFont and the descriptor's FontName all get the tag, to keep them in agreement.
    pdf_obj* descendant = pdf_array_get(ctx, pdf_dict_get(ctx, type0, PDF_NAME(DescendantFonts)), 0);
    tagName(type0, PDF_NAME(BaseFont));
    tagName(descendant, PDF_NAME(BaseFont));
    tagName(pdf_dict_get(ctx, descendant, PDF_NAME(FontDescriptor)), PDF_NAME(FontName));
}

} // namespace

// On each path the caller receives a reference it must drop, whether the resource was just made or
// found in the list.
pdf_obj* PdfWriter::Impl::fontRef(const PdfFont& font) {
    pdf_obj* ref = nullptr;
    if (font.isStandard()) {
        guarded(ctx,
                [&] { ref = pdf_add_simple_font(ctx, doc, font.impl().font, PDF_SIMPLE_ENCODING_LATIN); });
        return ref;
    }
    for (qsizetype i = 0; i < embeddedFonts.size(); ++i) {
        // sameFace compares file faces by their shared Impl, so copies of one PdfFont meet in a
        // single embedded font, while loading the file again would embed it again.
        if (embeddedFonts[i].sameFace(font)) return pdf_keep_obj(ctx, embeddedFontRefs[i]);
    }
    const QByteArray& tag = font.impl().subsetTag;
    guarded(ctx, [&] {
        ref = pdf_add_cid_font(ctx, doc, font.impl().font);
        // Has to follow pdf_add_cid_font, which writes the names that the tag is put in front of.
        if (!tag.isEmpty()) tagSubset(ctx, ref, tag.constData());
    });
    embeddedFonts.append(font);
    embeddedFontRefs.append(ref);
    // The list keeps the reference that came from MuPDF; the caller gets one more.
    return pdf_keep_obj(ctx, ref);
}

namespace {

void putNamed(fz_context* ctx, pdf_obj* dict, char prefix, qsizetype i, pdf_obj* value) {
    char key[16];
    // Prefix F with index 2 gives the key F2, matching the name PdfContent wrote. The dictionary
    // takes its own reference to the value, and the caller keeps its own.
    std::snprintf(key, sizeof key, "%c%d", prefix, int(i));
    pdf_dict_puts(ctx, dict, key, value);
}

// The content's own resources: its fonts, opacities, images and forms, under the names the operators use.
pdf_obj* contentResources(PdfWriter::Impl& w, const PdfContent& content) {
    fz_context* ctx = w.ctx;
    pdf_document* doc = w.doc;
    const QVector<double>& opacities = content.opacities();
    QVector<pdf_obj*> fonts;
    // Releases the font references on every way out. It refers to the list instead of copying it,
    // so fonts appended later are covered even if a following fontRef throws.
    struct Drop {
        fz_context* ctx;
        QVector<pdf_obj*>& list;
        ~Drop() {
            for (pdf_obj* o : list)
                pdf_drop_obj(ctx, o);
        }
    } dropFonts{ctx, fonts};
    for (const PdfFont& f : content.fonts())
        fonts.append(w.fontRef(f));

    OwnedObj resources(ctx);
    guarded(ctx, [&] {
        resources.p = pdf_new_dict(ctx, doc, 4);
        pdf_obj* fontDict = pdf_dict_put_dict(ctx, resources.p, PDF_NAME(Font), fonts.size());
        for (qsizetype i = 0; i < fonts.size(); ++i)
            putNamed(ctx, fontDict, 'F', i, fonts[i]);
        pdf_obj* xobjects = pdf_dict_put_dict(ctx, resources.p, PDF_NAME(XObject), 2);
        // The position in the content's list gives the name and the value stored there picks the
        // object: if images()[0] is 7, I0 is the writer's image 7. The ids must therefore come
        // from this same writer.
        for (qsizetype i = 0; i < content.images().size(); ++i)
            putNamed(ctx, xobjects, 'I', i, w.images[content.images()[i]]);
        for (qsizetype i = 0; i < content.forms().size(); ++i)
            putNamed(ctx, xobjects, 'X', i, w.forms[content.forms()[i]]);
        pdf_obj* states = pdf_dict_put_dict(ctx, resources.p, PDF_NAME(ExtGState), opacities.size());
        for (qsizetype i = 0; i < opacities.size(); ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "G%d", int(i));
            pdf_obj* state = pdf_new_dict(ctx, doc, 2);
            // Handing the dictionary over before filling it means an error in the lines below
            // cannot leak it; the pointer stays valid because states holds it.
            pdf_dict_puts_drop(ctx, states, key, state);
            pdf_dict_put(ctx, state, PDF_NAME(Type), PDF_NAME(ExtGState));
            // ca governs fills and CA strokes, so both are set for one opacity to apply to either.
            pdf_dict_put_real(ctx, state, PDF_NAME(ca), opacities[i]);
            pdf_dict_put_real(ctx, state, PDF_NAME(CA), opacities[i]);
        }
    });
    return resources.release();
}

// A name for a new entry of `dict` that nothing on the page uses yet.
void freeName(fz_context* ctx, pdf_obj* dict, char* out, size_t size) {
    // Each drawing on a page takes the next number: with WnDraw0 and WnDraw1 present, the result
    // is WnDraw2.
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
    // An error here jumps past C++ destructors up to the enclosing guarded call, so the buffer is
    // released by fz_always and not by an owner object.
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
    // Without operators the page is left untouched.
    if (content.isEmpty()) return;
    fz_context* ctx = d->ctx;
    pdf_document* doc = d->doc;
    pdf_obj* page = d->pageObj(index);
    const PageSpace space = pageSpace(ctx, page);
    const QByteArray& ops = content.operators();

    // Built before the page is changed, so a font that cannot be written leaves the page as it
    // was.
    OwnedObj resources(ctx, contentResources(*d, content));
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
        // In page space the visible page runs from (0, 0) to its unrotated size, so the form is
        // clipped to exactly that area.
        pdf_dict_put_rect(ctx, formDict.p, PDF_NAME(BBox),
                          fz_make_rect(0, 0, float(space.size.width()), float(space.size.height())));
        // The page's content runs in raw user space, so the form has to undo fromUser. For a box
        // starting at (10, 20) with a unit of 1, a point drawn at (0, 0) lands on (10, 20).
        pdf_dict_put_matrix(ctx, formDict.p, PDF_NAME(Matrix), fz_invert_matrix(space.fromUser));
        pdf_dict_put(ctx, formDict.p, PDF_NAME(Resources), resources.p);
        form.p = addStream(ctx, doc, ops.constData(), size_t(ops.size()), formDict.p);

        // The page gets its own copies of the dictionaries it changes, which other pages may share.
        pdf_obj* inherited = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        // The copy is shallow: its entries are still shared, and only the dictionaries altered
        // below are the page's own. It starts from the inherited resources because a Resources
        // entry on the page hides those of its parents entirely.
        pageResources.p =
            pdf_is_dict(ctx, inherited) ? pdf_copy_dict(ctx, inherited) : pdf_new_dict(ctx, doc, 1);
        pdf_obj* oldXObjects = pdf_dict_get(ctx, pageResources.p, PDF_NAME(XObject));
        xobjects.p =
            pdf_is_dict(ctx, oldXObjects) ? pdf_copy_dict(ctx, oldXObjects) : pdf_new_dict(ctx, doc, 1);
        char name[32];
        // Chosen from the copied dictionary before the new entry goes in, so an XObject the page
        // already has is not replaced.
        freeName(ctx, xobjects.p, name, sizeof name);
        pdf_dict_puts(ctx, xobjects.p, name, form.p);
        pdf_dict_put(ctx, pageResources.p, PDF_NAME(XObject), xobjects.p);
        pdf_dict_put(ctx, page, PDF_NAME(Resources), pageResources.p);

        // The page's own drawing is fenced in q … Q, so whatever state it leaves cannot move the form.
        char tail[64];
        // The leading line break separates Q from whatever token the old content ends with. Do
        // comes after it, so the new drawing lies on top.
        const int tailSize = std::snprintf(tail, sizeof tail, "\nQ\n/%s Do\n", name);
        contents.p = pdf_new_array(ctx, doc, 3);
        // The array takes over the stream's only reference, so nothing is left to drop here.
        pdf_array_push_drop(ctx, contents.p, addStream(ctx, doc, "q\n", 2, nullptr));
        pdf_obj* old = pdf_dict_get(ctx, page, PDF_NAME(Contents));
        if (pdf_is_array(ctx, old)) {
            // Contents cannot hold an array inside an array, so the old streams are added one by
            // one. A second drawing encloses the first one's streams in another q and Q, and its
            // form follows them.
            for (int i = 0; i < pdf_array_len(ctx, old); ++i)
                pdf_array_push(ctx, contents.p, pdf_array_get(ctx, old, i));
        } else if (old) {
            pdf_array_push(ctx, contents.p, old);
        }
        pdf_array_push_drop(ctx, contents.p, addStream(ctx, doc, tail, size_t(tailSize), nullptr));
        // The old Contents stays in place until the whole array is ready, so an error on the way
        // does not lose the page's drawing.
        pdf_dict_put(ctx, page, PDF_NAME(Contents), contents.p);
    });
}

QByteArray PdfWriter::save() const {
    return saveToBytes(d->ctx, d->doc);
}

} // namespace wn
