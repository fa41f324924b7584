/*
 * Cuts a font file down to the characters of a text, or lists the characters it can show, both
 * through HarfBuzz. Both functions start from `faceOf`, which rejects data without glyphs, and
 * keep HarfBuzz objects in owning pointers, so a throw on the way releases them.
 */
#include "pdfio/font_subset.h"

#include "pdfio/pdf_error.h"

#include <QList>
#include <hb-subset.h>
#include <hb.h>
#include <memory>

namespace wn {

namespace {

template <class T, void (*Destroy)(T*)> struct Destroyer {
    void operator()(T* p) const { Destroy(p); }
};
template <class T, void (*Destroy)(T*)> using Hb = std::unique_ptr<T, Destroyer<T, Destroy>>;
using Blob = Hb<hb_blob_t, hb_blob_destroy>;
using Face = Hb<hb_face_t, hb_face_destroy>;

// The face of `file`, which must outlive it. Throws PdfError with `failure` when the file holds no glyphs.
Face faceOf(const QByteArray& file, const char* failure) {
    const Blob blob{
        hb_blob_create(file.constData(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr)};
    // The face takes its own reference on the blob, so `blob` may go at return. Unreadable data
    // gives an empty face rather than null, which is why the glyph count is tested.
    Face face{hb_face_create(blob.get(), 0)};
    if (hb_face_get_glyph_count(face.get()) == 0) throw PdfError(failure);
    return face;
}

} // namespace

QByteArray subsetFont(const QByteArray& file, const QString& text) {
    const char* const failed = "The font could not be prepared for the file.";
    const Face face = faceOf(file, failed);
    const Hb<hb_subset_input_t, hb_subset_input_destroy> input{hb_subset_input_create_or_fail()};
    if (!input) throw PdfError(failed);
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    // UCS-4 joins surrogate pairs, so a character beyond U+FFFF is added as one code point.
    for (char32_t c : text.toUcs4())
        hb_set_add(unicodes, c);
    const Face subset{hb_subset_or_fail(face.get(), input.get())};
    if (!subset) throw PdfError(failed);
    const Blob out{hb_face_reference_blob(subset.get())};
    unsigned length = 0;
    const char* data = hb_blob_get_data(out.get(), &length);
    if (!data || length == 0) throw PdfError(failed);
    // `data` points into `out`, so the bytes are copied before `out` is released.
    return QByteArray(data, qsizetype(length));
}

QSet<char32_t> fontCharacters(const QByteArray& file) {
    const Face face = faceOf(file, "The font file could not be read.");
    const Hb<hb_set_t, hb_set_destroy> mapped{hb_set_create()};
    hb_face_collect_unicodes(face.get(), mapped.get());
    QSet<char32_t> out;
    out.reserve(qsizetype(hb_set_get_population(mapped.get())));
    // Starting from the invalid value makes the first step land on the lowest member.
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(mapped.get(), &c);)
        out.insert(c);
    return out;
}

} // namespace wn
