#include "pdfio/document_impl.h"

#include <vector>

namespace wn {

using namespace mupdf;

QString pdfOpName(PdfOp op) {
    static const char* const names[] = {"q", "Q", "cm", "w",  "m", "l",  "c", "v",  "y", "h", "re",
                                        "S", "s", "f",  "f*", "B", "B*", "b", "b*", "n", "W", "W*"};
    return QLatin1String(names[int(op)]);
}

int pdfOpArity(PdfOp op) {
    switch (op) {
    case PdfOp::Transform:
    case PdfOp::CurveTo:
        return 6;
    case PdfOp::CurveToV:
    case PdfOp::CurveToY:
    case PdfOp::Rect:
        return 4;
    case PdfOp::MoveTo:
    case PdfOp::LineTo:
        return 2;
    case PdfOp::LineWidth:
        return 1;
    default:
        return 0;
    }
}

namespace {

// A pdf_processor that writes down the operators it is fed. MuPDF calls it from inside its own error
// handling, so the callbacks hold no C++ objects while they call back into MuPDF.
struct Collector {
    pdf_processor super;
    std::vector<PdfOperator>* out;
    pdf_document* doc;
    fz_cookie* cookie;
    int depth;
};

Collector* self(pdf_processor* proc) {
    return reinterpret_cast<Collector*>(proc);
}

void add(pdf_processor* proc, PdfOp op, std::initializer_list<float> args = {}) {
    PdfOperator record{op, {}};
    int i = 0;
    for (float v : args)
        record.args[size_t(i++)] = v;
    self(proc)->out->push_back(record);
}

template <PdfOp Op> void plain(fz_context*, pdf_processor* proc) {
    add(proc, Op);
}

void onCm(fz_context*, pdf_processor* p, float a, float b, float c, float d, float e, float f) {
    add(p, PdfOp::Transform, {a, b, c, d, e, f});
}
void onW(fz_context*, pdf_processor* p, float w) {
    add(p, PdfOp::LineWidth, {w});
}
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

// An embedded form: its operators run inline under its own matrix. A form that contains itself is drawn once.
void onForm(fz_context* ctx, pdf_processor* proc, const char*, pdf_obj* form, pdf_obj* pageResources) {
    Collector* c = self(proc);
    if (c->depth >= 16 || pdf_mark_obj(ctx, form)) return;
    fz_try(ctx) {
        const fz_matrix m = pdf_xobject_matrix(ctx, form);
        pdf_obj* resources = pdf_xobject_resources(ctx, form);
        ++c->depth;
        add(proc, PdfOp::Save);
        add(proc, PdfOp::Transform, {m.a, m.b, m.c, m.d, m.e, m.f});
        pdf_process_contents(ctx, proc, c->doc, resources ? resources : pageResources, form, c->cookie);
        add(proc, PdfOp::Restore);
    }
    fz_always(ctx) {
        --c->depth;
        pdf_unmark_obj(ctx, form);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
}

pdf_processor* newCollector(fz_context* ctx, pdf_document* doc, std::vector<PdfOperator>* out) {
    auto* c = static_cast<Collector*>(pdf_new_processor(ctx, sizeof(Collector)));
    c->out = out;
    c->doc = doc;
    c->super.usage = "View";
    c->super.op_q = plain<PdfOp::Save>;
    c->super.op_Q = plain<PdfOp::Restore>;
    c->super.op_cm = onCm;
    c->super.op_w = onW;
    c->super.op_m = onM;
    c->super.op_l = onL;
    c->super.op_c = onC;
    c->super.op_v = onV;
    c->super.op_y = onY;
    c->super.op_h = plain<PdfOp::ClosePath>;
    c->super.op_re = onRe;
    c->super.op_S = plain<PdfOp::Stroke>;
    c->super.op_s = plain<PdfOp::CloseStroke>;
    c->super.op_f = plain<PdfOp::Fill>;
    c->super.op_F = plain<PdfOp::Fill>;
    c->super.op_fstar = plain<PdfOp::FillEvenOdd>;
    c->super.op_B = plain<PdfOp::FillStroke>;
    c->super.op_Bstar = plain<PdfOp::FillStrokeEvenOdd>;
    c->super.op_b = plain<PdfOp::CloseFillStroke>;
    c->super.op_bstar = plain<PdfOp::CloseFillStrokeEvenOdd>;
    c->super.op_n = plain<PdfOp::EndPath>;
    c->super.op_W = plain<PdfOp::Clip>;
    c->super.op_Wstar = plain<PdfOp::ClipEvenOdd>;
    c->super.op_Do_form = onForm;
    return &c->super;
}

void dropProcessor(fz_context* ctx, pdf_processor* proc) {
    pdf_drop_processor(ctx, proc);
}
using OwnedProcessor = Owned<pdf_processor, dropProcessor>;

} // namespace

QVector<PdfOperator> PdfDocument::operators(int index) const {
    fz_context* ctx = d->ctx;
    OwnedPage page(ctx, d->loadPage(index));
    const PageSpace space = pageSpace(ctx, page.p->obj);

    std::vector<PdfOperator> ops;
    // Content is written in raw user space; a page box that does not start at the origin moves it first.
    const fz_matrix& m = space.fromUser;
    if (!fz_is_identity(m)) ops.push_back({PdfOp::Transform, {m.a, m.b, m.c, m.d, m.e, m.f}});

    OwnedProcessor proc(ctx);
    guarded(ctx, [&] {
        proc.p = newCollector(ctx, d->doc, &ops);
        pdf_process_contents(ctx, proc.p, d->doc, pdf_page_resources(ctx, page.p),
                             pdf_page_contents(ctx, page.p), nullptr);
        for (pdf_annot* annot = pdf_first_annot(ctx, page.p); annot; annot = pdf_next_annot(ctx, annot))
            pdf_process_annot(ctx, proc.p, annot, nullptr);
    });
    return QVector<PdfOperator>(ops.begin(), ops.end());
}

} // namespace wn
