/*
 * Builds the processor that MuPDF calls for each operator it interprets, and sends those calls two
 * ways. Path, clip and matrix operators are recorded in `ops` with their numbers, while text,
 * colour and state operators drive a `TextShow`; either target may be null. Embedded forms run
 * through the same path, wrapped in a save and restore. Once the text is marked unsupported,
 * `followedText` returns null and the text callbacks do nothing, but recording goes on.
 */
#include "pdfio/page_processor.h"

#include "pdfio/content_scan.h"

#include <cstring>

namespace wn::mupdf {

// MuPDF calls the processor from inside its own error handling, so the callbacks hold no C++ objects while
// they call back into MuPDF.

PageProcessor* pageProcessor(pdf_processor* proc) {
    // The cast relies on `super` being the first member of `PageProcessor`, and on `proc` having
    // been made by `newPageProcessor`.
    return reinterpret_cast<PageProcessor*>(proc);
}

// Null both when no text was asked for and after following was given up. Ask again after running
// nested content, since that content may have changed the answer.
TextShow* followedText(pdf_processor* proc) {
    TextShow* text = pageProcessor(proc)->text;
    return text && !text->unsupported() ? text : nullptr;
}

namespace {

// Forms nested deeper than this are not read.
constexpr int MAX_FORM_DEPTH = 16;

// A count rather than a flag, because hidden content can nest.
bool hidden(pdf_processor* proc) {
    return proc->hidden > 0;
}

// Values are stored in operand order and the unused places stay zero. Visibility is not consulted,
// so operators in hidden content are recorded too.
void add(pdf_processor* proc, PdfOp op, std::initializer_list<float> args = {}) {
    if (!pageProcessor(proc)->ops) return;
    PdfOperator record{op, {}};
    int i = 0;
    for (float v : args)
        record.args[size_t(i++)] = v;
    pageProcessor(proc)->ops->push_back(record);
}

void flush(pdf_processor* proc) {
    if (TextShow* t = followedText(proc)) t->flush(hidden(proc));
}

template <PdfOp Op> void plain(fz_context*, pdf_processor* proc) {
    add(proc, Op);
}

// Operators that only end the pending text object.
void flushOnly(fz_context*, pdf_processor* p) {
    flush(p);
}
template <class T> void flushOnly(fz_context*, pdf_processor* p, T) {
    flush(p);
}
void onDash(fz_context*, pdf_processor* p, pdf_obj*, float) {
    flush(p);
}

void onQ(fz_context*, pdf_processor* p) {
    add(p, PdfOp::Save);
    if (TextShow* t = followedText(p)) t->save();
}
void onRestore(fz_context*, pdf_processor* p) {
    add(p, PdfOp::Restore);
    if (TextShow* t = followedText(p)) t->restore(hidden(p));
}
void onCm(fz_context*, pdf_processor* p, float a, float b, float c, float d, float e, float f) {
    add(p, PdfOp::Transform, {a, b, c, d, e, f});
    if (TextShow* t = followedText(p)) t->concat(fz_matrix{a, b, c, d, e, f}, hidden(p));
}
void onW(fz_context*, pdf_processor* p, float w) {
    add(p, PdfOp::LineWidth, {w});
    flush(p);
}
// The path callbacks from here to `onRe` only record; they leave pending text alone.
void onM(fz_context*, pdf_processor* p, float x, float y) {
    add(p, PdfOp::MoveTo, {x, y});
}
void onL(fz_context*, pdf_processor* p, float x, float y) {
    add(p, PdfOp::LineTo, {x, y});
}
void onC(fz_context*, pdf_processor* p, float a, float b, float c, float d, float e, float f) {
    add(p, PdfOp::CurveTo, {a, b, c, d, e, f});
}
void onV(fz_context*, pdf_processor* p, float a, float b, float c, float d) {
    add(p, PdfOp::CurveToV, {a, b, c, d});
}
void onY(fz_context*, pdf_processor* p, float a, float b, float c, float d) {
    add(p, PdfOp::CurveToY, {a, b, c, d});
}
void onRe(fz_context*, pdf_processor* p, float x, float y, float w, float h) {
    add(p, PdfOp::Rect, {x, y, w, h});
}

// A soft mask draws its own group wherever anything is painted; its text is not followed.
void onSoftMask(fz_context*, pdf_processor* p, pdf_obj* mask, pdf_obj*, float*, int) {
    // The flush has to come first: after `setUnsupported`, `followedText` returns null and the
    // pending text could no longer be finished. A null mask switches masking off, so following
    // goes on.
    flush(p);
    if (mask && pageProcessor(p)->text) pageProcessor(p)->text->setUnsupported();
}

void onColourSpace(pdf_processor* p, bool stroke, const char* name) {
    // The pattern colour space paints nothing until a pattern is chosen.
    if (TextShow* t = followedText(p)) t->setPaint(stroke, std::strcmp(name, "Pattern") != 0, hidden(p));
}
void onCS(fz_context*, pdf_processor* p, const char* name, fz_colorspace*) {
    onColourSpace(p, true, name);
}
void onCs(fz_context*, pdf_processor* p, const char* name, fz_colorspace*) {
    onColourSpace(p, false, name);
}
void onColour(fz_context*, pdf_processor* p, int, float*) {
    // Only the colour values change here. Whether the colour paints at all was settled when its
    // colour space was chosen.
    flush(p);
}
// A pattern draws its own content wherever it paints; its text is not followed.
void onPattern(fz_context*, pdf_processor* p, const char*, pdf_pattern*, int, float*) {
    flush(p);
    if (pageProcessor(p)->text) pageProcessor(p)->text->setUnsupported();
}
template <bool Stroke> void onShading(fz_context*, pdf_processor* p, const char*, fz_shade*) {
    if (TextShow* t = followedText(p)) t->setPaint(Stroke, true, hidden(p));
}
// One template serves grey, RGB and CMYK. The values go unused, because `setPaint` is told only
// that the colour paints.
template <bool Stroke, class... Values> void onDeviceColour(fz_context*, pdf_processor* p, Values...) {
    if (TextShow* t = followedText(p)) t->setPaint(Stroke, true, hidden(p));
}

void onBT(fz_context*, pdf_processor* p) {
    if (TextShow* t = followedText(p)) t->beginText();
}
void onTc(fz_context*, pdf_processor* p, float v) {
    if (TextShow* t = followedText(p)) t->setCharSpace(v);
}
void onTw(fz_context*, pdf_processor* p, float v) {
    if (TextShow* t = followedText(p)) t->setWordSpace(v);
}
void onTz(fz_context*, pdf_processor* p, float v) {
    if (TextShow* t = followedText(p)) t->setScale(v);
}
void onTL(fz_context*, pdf_processor* p, float v) {
    if (TextShow* t = followedText(p)) t->setLeading(v);
}
void onTf(fz_context*, pdf_processor* p, const char*, pdf_font_desc* font, float size) {
    if (TextShow* t = followedText(p)) t->setFont(font, size);
}
void onTr(fz_context*, pdf_processor* p, int mode) {
    if (TextShow* t = followedText(p)) t->setRender(mode);
}
void onTs(fz_context*, pdf_processor* p, float v) {
    if (TextShow* t = followedText(p)) t->setRise(v);
}
void onTd(fz_context*, pdf_processor* p, float x, float y) {
    if (TextShow* t = followedText(p)) t->translate(x, y);
}
void onTD(fz_context*, pdf_processor* p, float x, float y) {
    if (TextShow* t = followedText(p)) {
        // The leading is the negated y: `0 -12 TD` sets it to 12 and moves down 12, so a following
        // `T*` repeats the same step.
        t->setLeading(-y);
        t->translate(x, y);
    }
}
void onTm(fz_context*, pdf_processor* p, float a, float b, float c, float d, float e, float f) {
    if (TextShow* t = followedText(p)) t->setMatrix(fz_matrix{a, b, c, d, e, f});
}
void onTstar(fz_context*, pdf_processor* p) {
    if (TextShow* t = followedText(p)) t->nextLine();
}
void onTJ(fz_context*, pdf_processor* p, pdf_obj* array) {
    if (TextShow* t = followedText(p)) t->showArray(array, hidden(p));
}
void onTj(fz_context*, pdf_processor* p, char* s, size_t n) {
    if (TextShow* t = followedText(p)) t->showString(reinterpret_cast<unsigned char*>(s), n, hidden(p));
}
void onQuote(fz_context*, pdf_processor* p, char* s, size_t n) {
    if (TextShow* t = followedText(p)) {
        // This operator is `T*` followed by `Tj`, so the line must advance before the string is
        // shown.
        t->nextLine();
        t->showString(reinterpret_cast<unsigned char*>(s), n, hidden(p));
    }
}
void onDoubleQuote(fz_context*, pdf_processor* p, float wordSpace, float charSpace, char* s, size_t n) {
    if (TextShow* t = followedText(p)) {
        // Both spacings are set before the string is shown, and they remain in force for later
        // strings.
        t->setWordSpace(wordSpace);
        t->setCharSpace(charSpace);
        t->nextLine();
        t->showString(reinterpret_cast<unsigned char*>(s), n, hidden(p));
    }
}

// An embedded form: its operators run inline under its own matrix. A form that contains itself is drawn once.
void onForm(fz_context* ctx, pdf_processor* proc, const char*, pdf_obj* form, pdf_obj* pageResources) {
    PageProcessor* r = pageProcessor(proc);
    // A mark already present means this form is still being run further up the call chain. That
    // outer call owns the mark, so it is not removed here.
    if (pdf_mark_obj(ctx, form)) return;
    // Sixteen forms may be open at once; a seventeenth is skipped. Following text stops as well,
    // because the skipped form could hold text that would be missing. The mark is removed by hand,
    // as this return comes before the `fz_always` block.
    if (r->depth >= MAX_FORM_DEPTH) {
        pdf_unmark_obj(ctx, form);
        if (r->text) r->text->setUnsupported();
        return;
    }
    fz_try(ctx) {
        const fz_matrix m = pdf_xobject_matrix(ctx, form);
        pdf_obj* resources = pdf_xobject_resources(ctx, form);
        ++r->depth;
        // The recorded list reads as if the form were written in place: save, the form's matrix,
        // its operators, restore. The matrix therefore does not reach what follows the form.
        add(proc, PdfOp::Save);
        add(proc, PdfOp::Transform, {m.a, m.b, m.c, m.d, m.e, m.f});
        if (TextShow* t = followedText(proc)) t->beginForm(m);
        // With a scan set, the scan runs the form's content; otherwise MuPDF interprets it with
        // this same processor. A form without resources of its own uses those of the page.
        if (r->scan)
            r->scan->run(resources ? resources : pageResources, form);
        else
            pdf_process_contents(ctx, proc, r->doc, resources ? resources : pageResources, form, nullptr);
        // Fetched anew, because the form's content may have marked the text unsupported.
        if (TextShow* t = followedText(proc)) t->endForm();
        add(proc, PdfOp::Restore);
    }
    fz_always(ctx) {
        --r->depth;
        // Unmarking on success and on failure lets the page draw the same form again later.
        pdf_unmark_obj(ctx, form);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
}

} // namespace

// `ops` and `text` are borrowed: the caller keeps them alive while the processor runs. `ops` may
// be null to record nothing, `text` to follow none.
pdf_processor* newPageProcessor(fz_context* ctx, pdf_document* doc, std::vector<PdfOperator>* ops,
                                TextShow* text) {
    // The memory comes zeroed, so the depth starts at 0, no scan is set, and callbacks not
    // assigned below stay null, which MuPDF skips.
    auto* r = static_cast<PageProcessor*>(pdf_new_processor(ctx, sizeof(PageProcessor)));
    r->ops = ops;
    r->text = text;
    r->doc = doc;
    pdf_processor& p = r->super;
    // The usage under which MuPDF decides whether optional content is visible.
    p.usage = "View";
    p.op_q = onQ;
    p.op_Q = onRestore;
    p.op_cm = onCm;
    p.op_w = onW;
    p.op_m = onM;
    p.op_l = onL;
    p.op_c = onC;
    p.op_v = onV;
    p.op_y = onY;
    p.op_h = plain<PdfOp::ClosePath>;
    p.op_re = onRe;
    p.op_S = plain<PdfOp::Stroke>;
    p.op_s = plain<PdfOp::CloseStroke>;
    p.op_f = plain<PdfOp::Fill>;
    // `F` is the older spelling of `f`, so both record the same operator.
    p.op_F = plain<PdfOp::Fill>;
    p.op_fstar = plain<PdfOp::FillEvenOdd>;
    p.op_B = plain<PdfOp::FillStroke>;
    p.op_Bstar = plain<PdfOp::FillStrokeEvenOdd>;
    p.op_b = plain<PdfOp::CloseFillStroke>;
    p.op_bstar = plain<PdfOp::CloseFillStrokeEvenOdd>;
    p.op_n = plain<PdfOp::EndPath>;
    p.op_W = plain<PdfOp::Clip>;
    p.op_Wstar = plain<PdfOp::ClipEvenOdd>;
    p.op_Do_form = onForm;
    // Without text the remaining callbacks stay null, which spares loading the fonts and colour
    // resources they would need.
    if (!text) return &p;

    // The operators the drawing interpreter acts on for text. Naming them also makes MuPDF's interpreter
    // load the fonts, colour spaces, patterns and shadings they refer to, as it does when drawing.
    p.op_j = flushOnly<int>;
    p.op_J = flushOnly<int>;
    p.op_M = flushOnly<float>;
    p.op_d = onDash;
    p.op_ri = flushOnly<const char*>;
    p.op_gs_BM = flushOnly<const char*>;
    p.op_gs_ca = flushOnly<float>;
    p.op_gs_CA = flushOnly<float>;
    p.op_gs_SMask = onSoftMask;
    p.op_gs_OP = flushOnly<int>;
    p.op_gs_op = flushOnly<int>;
    p.op_gs_OPM = flushOnly<int>;
    p.op_gs_UseBlackPtComp = flushOnly<pdf_obj*>;
    p.op_BT = onBT;
    // The member's type selects the overload without an operand; the entries above name theirs.
    p.op_ET = flushOnly;
    p.op_Tc = onTc;
    p.op_Tw = onTw;
    p.op_Tz = onTz;
    p.op_TL = onTL;
    p.op_Tf = onTf;
    p.op_Tr = onTr;
    p.op_Ts = onTs;
    p.op_Td = onTd;
    p.op_TD = onTD;
    p.op_Tm = onTm;
    p.op_Tstar = onTstar;
    p.op_TJ = onTJ;
    p.op_Tj = onTj;
    p.op_squote = onQuote;
    p.op_dquote = onDoubleQuote;
    p.op_CS = onCS;
    p.op_cs = onCs;
    p.op_SC_color = onColour;
    p.op_sc_color = onColour;
    p.op_SC_pattern = onPattern;
    p.op_sc_pattern = onPattern;
    p.op_SC_shade = onShading<true>;
    p.op_sc_shade = onShading<false>;
    p.op_G = onDeviceColour<true, float>;
    p.op_g = onDeviceColour<false, float>;
    p.op_RG = onDeviceColour<true, float, float, float>;
    p.op_rg = onDeviceColour<false, float, float, float>;
    p.op_K = onDeviceColour<true, float, float, float, float>;
    p.op_k = onDeviceColour<false, float, float, float, float>;
    // Text still pending at the end has no later operator to finish it, so the end itself flushes
    // it.
    p.op_END = flushOnly;
    return &p;
}

void dropProcessor(fz_context* ctx, pdf_processor* proc) {
    pdf_drop_processor(ctx, proc);
}

} // namespace wn::mupdf
