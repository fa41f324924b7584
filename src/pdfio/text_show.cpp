/*
 * Follows the text operators of a page's content and works out which glyphs they show, where, and
 * as which characters. Strings are decoded through the font's encoding, each glyph is stored in
 * user space within a span, and flush either maps the spans to page space for the line builder or
 * drops them. concat, restore and setPaint flush before they change anything, because pending
 * glyphs are finished with the ctm and paints on top at that moment.
 */
#include "pdfio/text_show.h"

#include <algorithm>
#include <cmath>

namespace wn::mupdf {

// The arithmetic below is MuPDF's, in single precision and in its order, so that every glyph lands on the
// same float as it does there.

TextShow::TextShow(fz_context* c, fz_matrix ctm) : ctx(c) {
    states.push_back(State{ctm});
}

TextShow::~TextShow() {
    for (pdf_font_desc* font : held)
        pdf_drop_font(ctx, font);
}

// Needs no flush: the copy has the same ctm and paints, so pending text comes out alike.
void TextShow::save() {
    states.push_back(top());
}

void TextShow::restore(bool hidden) {
    flush(hidden);
    // With one state and bottom 0 nothing is popped, so a surplus restore leaves top() valid.
    if (states.size() - 1 > bottom) states.pop_back();
}

void TextShow::concat(fz_matrix m, bool hidden) {
    flush(hidden);
    // The new matrix applies first, then the old ctm.
    top().ctm = fz_concat(m, top().ctm);
}

void TextShow::setPaint(bool stroke, bool paints, bool hidden) {
    flush(hidden);
    (stroke ? top().strokePaints : top().fillPaints) = paints;
}

// A form runs on two saved states (the second holds its clip) and cannot restore below them.
void TextShow::beginForm(fz_matrix matrix) {
    // From one state and bottom 0 this records {0, 0}; the two saves then make three states and
    // bottom 2. endForm cuts back to three, whatever saves the form left open, then to one, with
    // bottom 0 again.
    forms.push_back({states.size() - 1, bottom});
    save();
    top().ctm = fz_concat(fz_concat(matrix, fz_identity), top().ctm);
    save();
    bottom = states.size() - 1;
}

void TextShow::endForm() {
    const Form form = forms.back();
    forms.pop_back();
    states.resize(bottom + 1);
    bottom = form.bottom;
    states.resize(form.top + 1);
}

void TextShow::beginText() {
    tm = tlm = fz_identity;
}

// Spans hold bare font pointers until flush, so each distinct font is kept once and dropped in the
// destructor. A null font is allowed and makes the showing calls do nothing.
void TextShow::setFont(pdf_font_desc* font, float size) {
    if (font && std::find(held.begin(), held.end(), font) == held.end())
        held.push_back(pdf_keep_font(ctx, font));
    top().font = font;
    top().size = size;
}

// Moves from the start of the current line, not from where the last string ended.
void TextShow::translate(float tx, float ty) {
    tlm = fz_pre_translate(tlm, tx, ty);
    tm = tlm;
}

void TextShow::setMatrix(fz_matrix m) {
    tm = tlm = m;
}

void TextShow::nextLine() {
    translate(0, -top().leading);
}

void TextShow::showString(const unsigned char* bytes, size_t length, bool hidden) {
    if (top().font) showChars(bytes, length, hidden);
}

void TextShow::showArray(pdf_obj* array, bool hidden) {
    if (!top().font) return;
    if (pdf_is_array(ctx, array)) {
        const int n = pdf_array_len(ctx, array);
        for (int i = 0; i < n && !failed; ++i) {
            pdf_obj* item = pdf_array_get(ctx, array, i);
            // Anything but a string counts as a number: 250 at size 12 and scale 1 moves
            // horizontal text back by 3.
            if (pdf_is_string(ctx, item))
                showChars(reinterpret_cast<const unsigned char*>(pdf_to_str_buf(ctx, item)),
                          pdf_to_str_len(ctx, item), hidden);
            else
                adjust(pdf_to_real(ctx, item));
        }
    } else if (pdf_is_string(ctx, array)) {
        showChars(reinterpret_cast<const unsigned char*>(pdf_to_str_buf(ctx, array)),
                  pdf_to_str_len(ctx, array), hidden);
    }
}

void TextShow::showPieces(const TextPiece* pieces, size_t count, bool hidden) {
    if (!top().font) return;
    for (size_t i = 0; i < count && !failed; ++i) {
        if (pieces[i].bytes)
            showChars(pieces[i].bytes, pieces[i].length, hidden);
        else
            adjust(pieces[i].adjustment);
    }
}

void TextShow::showChars(const unsigned char* bytes, size_t length, bool hidden) {
    pdf_cmap* encoding = top().font->encoding;
    unsigned char* at = const_cast<unsigned char*>(bytes);
    unsigned char* end = at + length;
    while (at < end && !failed) {
        unsigned int code = 0;
        const int width = pdf_decode_cmap(encoding, at, end, &code);
        at += width;
        const int cid = pdf_lookup_cmap(encoding, code);
        // A code without a cid shows nothing, yet its bytes are consumed and the word spacing
        // below still applies.
        if (cid >= 0) showChar(cid, hidden);
        // A single-byte space also moves by the word spacing.
        if (code == 32 && width == 1) space(top().wordSpace);
    }
}

void TextShow::showChar(int cid, bool hidden) {
    const State& s = top();
    pdf_font_desc* desc = s.font;
    fz_font* font = desc->font;
    // Checked before a glyph is stored or tm moves; the failure also ends the loops in the
    // callers.
    if (font->t3procs || (desc->wmode != 0 && desc->wmode != 1)) {
        failed = true;
        return;
    }

    // The glyph's matrix, and how far it moves the text position.
    fz_matrix tsm{s.size * s.scale, 0, 0, s.size, 0, s.rise};
    float tx, ty;
    if (desc->wmode == 0) {
        // Widths are in thousandths: 500 at size 12, with character spacing 1 and scale 1, gives
        // tx = 7.
        const pdf_hmtx h = pdf_lookup_hmtx(ctx, desc, cid);
        const float w0 = h.w * 0.001f;
        tx = (w0 * s.size + s.charSpace) * s.scale;
        ty = 0;
    } else {
        // Vertical glyphs are shifted back by their origin offset, and the horizontal scale does
        // not touch their advance.
        const pdf_vmtx v = pdf_lookup_vmtx(ctx, desc, cid);
        const float w1 = v.w * 0.001f;
        tsm.e -= v.x * std::fabs(s.size) * 0.001f;
        tsm.f -= v.y * s.size * 0.001f;
        tx = 0;
        ty = w1 * s.size + s.charSpace;
    }
    // The ctm is left out here and applied in flush.
    const fz_matrix trm = fz_concat(tsm, tm);
    const int gid = pdf_font_cid_to_gid(ctx, desc, cid);

    // A text object holds glyphs of one render mode.
    if (!textOpen || s.render != textMode) {
        // Must come before textMode changes, since painted() judges the old glyphs by it.
        flush(hidden);
        textOpen = true;
        textMode = top().render;
    }

    int ucs[8];
    int count = 0;
    // The font's to_unicode map goes first, then its cid table; a cid with neither, or with a lone
    // 0, reads as the replacement character.
    if (desc->to_unicode) count = pdf_lookup_cmap_full(desc->to_unicode, unsigned(cid), ucs);
    if (count == 0 && size_t(cid) < desc->cid_to_ucs_len) {
        ucs[0] = desc->cid_to_ucs[cid];
        count = 1;
    }
    if (count == 0 || (count == 1 && ucs[0] == 0)) {
        ucs[0] = FZ_REPLACEMENT_CHARACTER;
        count = 1;
    }
    // Only the first character carries the glyph; the rest get gid -1, which gives them no advance
    // and keeps them on the same line.
    addGlyph(font, trm, gid, ucs[0], desc->wmode);
    for (int i = 1; i < count; ++i)
        addGlyph(font, trm, -1, ucs[i], desc->wmode);

    tm = fz_pre_translate(tm, tx, ty);
}

// Starts a new span when the font, writing mode or matrix differs, compared exactly. The
// translation is stored per glyph, so moving along a line does not split a span.
void TextShow::addGlyph(fz_font* font, fz_matrix trm, int gid, int ucs, int wmode) {
    if (spans.empty() || spans.back().font != font || spans.back().wmode != wmode ||
        spans.back().a != trm.a || spans.back().b != trm.b || spans.back().c != trm.c ||
        spans.back().d != trm.d)
        spans.push_back({font, wmode, trm.a, trm.b, trm.c, trm.d, glyphs.size(), 0});
    glyphs.push_back({ucs, gid, trm.e, trm.f});
    ++spans.back().count;
}

// Reads the font without a check, so callers must have made sure that one is set.
void TextShow::space(float by) {
    if (top().font->wmode == 0)
        tm = fz_pre_translate(tm, by * top().scale, 0);
    else
        tm = fz_pre_translate(tm, 0, by);
}

// Whether the pending text object reaches the page's text: filled or stroked with a paint while visible, or
// drawn invisibly or as a clip whatever the optional content says.
bool TextShow::painted(bool hidden) const {
    const State& s = states.back();
    switch (textMode) {
    case 0:
        return !hidden && s.fillPaints;
    case 1:
        return !hidden && s.strokePaints;
    case 2:
        return !hidden && (s.fillPaints || s.strokePaints);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return true;
    default:
        return false;
    }
}

// Clearing textOpen first makes a repeated call do nothing.
void TextShow::flush(bool hidden) {
    if (!textOpen) return;
    textOpen = false;
    if (painted(hidden)) {
        const fz_matrix ctm = top().ctm;
        for (const Span& span : spans) {
            // The glyphs differ only in where they stand: their matrix but for the translation is the span's.
            const fz_matrix trm = fz_concat(fz_matrix{span.a, span.b, span.c, span.d, 0, 0}, ctm);
            lines.beginRun(ctx, span.font, trm, span.wmode);
            for (size_t i = 0; i < span.count; ++i) {
                const Glyph& g = glyphs[span.first + i];
                const float x = g.x * ctm.a + g.y * ctm.c + ctm.e;
                const float y = g.x * ctm.b + g.y * ctm.d + ctm.f;
                const float advance = g.gid >= 0 ? fz_advance_glyph(ctx, span.font, g.gid, span.wmode) : 0;
                // The first glyph of a span forces a new line in the builder, so spans never share
                // one.
                lines.add(g.ucs, g.gid, x, y, advance, i == 0);
            }
        }
    }
    // Emptied even when nothing was painted, or hidden glyphs would join the next text object;
    // both go together because spans index into glyphs.
    spans.clear();
    glyphs.clear();
}

} // namespace wn::mupdf
