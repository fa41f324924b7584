#include "pdfio/font_subset.h"

#include "pdfio/pdf_error.h"

#include <QList>
#include <hb-subset.h>
#include <hb.h>

namespace wn {

namespace {

template <class T, void (*Destroy)(T*)> struct Hb {
    T* p;
    ~Hb() { Destroy(p); }
};

} // namespace

QByteArray subsetFont(const QByteArray& file, const QString& text) {
    const char* const failed = "The font could not be prepared for the file.";
    Hb<hb_blob_t, hb_blob_destroy> blob{
        hb_blob_create(file.constData(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr)};
    Hb<hb_face_t, hb_face_destroy> face{hb_face_create(blob.p, 0)};
    Hb<hb_subset_input_t, hb_subset_input_destroy> input{hb_subset_input_create_or_fail()};
    if (!input.p || hb_face_get_glyph_count(face.p) == 0) throw PdfError(failed);
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.p);
    for (char32_t c : text.toUcs4())
        hb_set_add(unicodes, c);
    Hb<hb_face_t, hb_face_destroy> subset{hb_subset_or_fail(face.p, input.p)};
    if (!subset.p) throw PdfError(failed);
    Hb<hb_blob_t, hb_blob_destroy> out{hb_face_reference_blob(subset.p)};
    unsigned length = 0;
    const char* data = hb_blob_get_data(out.p, &length);
    if (!data || length == 0) throw PdfError(failed);
    return QByteArray(data, qsizetype(length));
}

} // namespace wn
