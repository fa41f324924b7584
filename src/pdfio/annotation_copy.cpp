#include "pdfio/annotation_copy.h"

namespace wn::mupdf {

namespace {

// Keys that describe an annotation's look and content and refer to nothing else in the file.
const char* const OWN_KEYS[] = {"Type", "Subtype",    "Rect",    "Contents", "NM", "M",        "F",
                                "AP",   "AS",         "Border",  "BS",       "BE", "C",        "IC",
                                "CA",   "QuadPoints", "InkList", "L",        "LE", "Vertices", "RD",
                                "Name", "MK",         "DA",      "Q",        "DS", "RC"};

// Field keys a widget may inherit from its parent field; the copy holds them itself.
pdf_obj* const FIELD_KEYS[] = {PDF_NAME(FT), PDF_NAME(Ff), PDF_NAME(V), PDF_NAME(DA), PDF_NAME(Q)};

bool worthCopying(fz_context* ctx, pdf_obj* annot) {
    pdf_obj* subtype = pdf_dict_get(ctx, annot, PDF_NAME(Subtype));
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Popup))) return false;
    // A link inside the file points at a page of the source; only links to the web still mean something.
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Link)))
        return pdf_name_eq(ctx, pdf_dict_getp(ctx, annot, "A/S"), PDF_NAME(URI));
    return true;
}

} // namespace

void copyAnnotations(fz_context* ctx, pdf_graft_map* map, pdf_document* source, int index, pdf_obj* target) {
    guarded(ctx, [&] {
        pdf_obj* annots = pdf_dict_get(ctx, pdf_lookup_page_obj(ctx, source, index), PDF_NAME(Annots));
        const int count = pdf_is_array(ctx, annots) ? pdf_array_len(ctx, annots) : 0;
        if (count == 0) return;
        pdf_obj* copies = pdf_dict_put_array(ctx, target, PDF_NAME(Annots), count);
        for (int i = 0; i < count; ++i) {
            pdf_obj* annot = pdf_array_get(ctx, annots, i);
            if (!pdf_is_dict(ctx, annot) || !worthCopying(ctx, annot)) continue;
            pdf_obj* copy = pdf_add_new_dict(ctx, pdf_get_bound_document(ctx, target), 12);
            pdf_array_push_drop(ctx, copies, copy);
            for (const char* key : OWN_KEYS)
                if (pdf_obj* value = pdf_dict_gets(ctx, annot, key))
                    pdf_dict_puts_drop(ctx, copy, key, pdf_graft_mapped_object(ctx, map, value));
            if (pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Widget)))
                for (pdf_obj* key : FIELD_KEYS)
                    if (pdf_obj* value = pdf_dict_get_inheritable(ctx, annot, key))
                        pdf_dict_put_drop(ctx, copy, key, pdf_graft_mapped_object(ctx, map, value));
            if (pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Link)))
                pdf_dict_put_drop(ctx, copy, PDF_NAME(A),
                                  pdf_graft_mapped_object(ctx, map, pdf_dict_get(ctx, annot, PDF_NAME(A))));
            pdf_dict_put(ctx, copy, PDF_NAME(P), target);
        }
    });
}

} // namespace wn::mupdf
