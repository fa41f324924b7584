/*
 * Resolves the names used by operators in the resource dictionary and passes what it finds to the
 * processor's callbacks. A missing entry makes the operator do nothing and the scan goes on,
 * except for a font, which gets a replacement. A false result means that the scan must stop, even
 * if some callbacks have already been made. Loaded fonts and colour spaces are released here after
 * their callback, on success and on error.
 */
#include "pdfio/content_scan.h"

// The operators that look resources up: graphics states, colour spaces, patterns, fonts, external objects
// and optional content, as MuPDF's interpreter looks them up.

namespace wn::mupdf {

namespace {

// A font resource, or MuPDF's stand-in where it cannot be loaded.
pdf_font_desc* loadFont(fz_context* ctx, pdf_document* doc, pdf_obj* resources, pdf_obj* fontObj) {
    pdf_font_desc* desc = nullptr;
    // A missing entry is no dictionary either, so it goes straight to the replacement below.
    if (pdf_is_dict(ctx, fontObj)) {
        fz_try(ctx) {
            desc = pdf_load_font(ctx, doc, resources, fontObj);
        }
        // The error ends here instead of ending the scan, since a font that fails to load has a
        // replacement. An error from loading the replacement does go on to the caller.
        fz_catch(ctx) {
            desc = nullptr;
        }
    }
    return desc ? desc : pdf_load_hail_mary_font(ctx, doc);
}

} // namespace

// Replays the entries of the dictionary as if they were single operators: an LW of 2 has the
// effect of "2 w". An entry that is absent or of the wrong type fails its type test and leaves
// that setting unchanged.
bool ContentScan::extGState(pdf_obj* resources, const char* name) {
    pdf_processor* p = proc;
    pdf_obj* dict = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ExtGState)), name);
    if (!dict) return true;
    if (p->op_gs_begin) p->op_gs_begin(ctx, p, name, dict);
    pdf_obj* obj = pdf_dict_get(ctx, dict, PDF_NAME(LW));
    if (pdf_is_number(ctx, obj) && p->op_w) p->op_w(ctx, p, pdf_to_real(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(LC));
    if (pdf_is_int(ctx, obj) && p->op_J) p->op_J(ctx, p, fz_clampi(pdf_to_int(ctx, obj), 0, 2));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(LJ));
    if (pdf_is_int(ctx, obj) && p->op_j) p->op_j(ctx, p, fz_clampi(pdf_to_int(ctx, obj), 0, 2));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(ML));
    if (pdf_is_number(ctx, obj) && p->op_M) p->op_M(ctx, p, pdf_to_real(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(D));
    // The entry holds the dash array and then the phase: [[3 2] 1] passes [3 2] and 1.
    if (pdf_is_array(ctx, obj) && p->op_d)
        p->op_d(ctx, p, pdf_array_get(ctx, obj, 0), pdf_to_real(ctx, pdf_array_get(ctx, obj, 1)));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(RI));
    if (pdf_is_name(ctx, obj) && p->op_ri) p->op_ri(ctx, p, pdf_to_name(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(FL));
    if (pdf_is_number(ctx, obj) && p->op_i) p->op_i(ctx, p, pdf_to_real(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(Font));
    // The array holds the font itself and its size, not a resource name, so a fixed text stands in
    // for the name.
    if (pdf_is_array(ctx, obj) && p->op_Tf)
        font(resources, pdf_array_get(ctx, obj, 0), "ExtGState",
             pdf_to_real(ctx, pdf_array_get(ctx, obj, 1)));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(OP));
    if (pdf_is_bool(ctx, obj) && p->op_gs_OP) p->op_gs_OP(ctx, p, pdf_to_bool(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(op));
    if (pdf_is_bool(ctx, obj) && p->op_gs_op) p->op_gs_op(ctx, p, pdf_to_bool(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(OPM));
    if (pdf_is_int(ctx, obj) && p->op_gs_OPM) p->op_gs_OPM(ctx, p, pdf_to_int(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(UseBlackPtComp));
    if (pdf_is_name(ctx, obj) && p->op_gs_UseBlackPtComp) p->op_gs_UseBlackPtComp(ctx, p, obj);
    obj = pdf_dict_get(ctx, dict, PDF_NAME(CA));
    if (pdf_is_number(ctx, obj) && p->op_gs_CA) p->op_gs_CA(ctx, p, pdf_to_real(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(ca));
    if (pdf_is_number(ctx, obj) && p->op_gs_ca) p->op_gs_ca(ctx, p, pdf_to_real(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(BM));
    // Of a list of blend modes just the first counts: [/Multiply /Normal] is taken as Multiply.
    if (pdf_is_array(ctx, obj)) obj = pdf_array_get(ctx, obj, 0);
    if (pdf_is_name(ctx, obj) && p->op_gs_BM) p->op_gs_BM(ctx, p, pdf_to_name(ctx, obj));
    obj = pdf_dict_get(ctx, dict, PDF_NAME(SMask));
    if (p->op_gs_SMask) {
        // The begin callback and earlier entries may have been sent by now, and the end callback
        // will not follow. That is bearable only because false makes the caller discard everything
        // fed so far.
        if (pdf_is_dict(ctx, obj)) return false; // a soft mask: MuPDF reads it
        if (pdf_is_name(ctx, obj) && pdf_name_eq(ctx, obj, PDF_NAME(None)))
            p->op_gs_SMask(ctx, p, nullptr, nullptr, nullptr, 0);
    }
    if (p->op_gs_end) p->op_gs_end(ctx, p);
    return true;
}

bool ContentScan::colourSpace(bool stroke, pdf_obj* resources, const Operands& o) {
    pdf_processor* p = proc;
    // Both callbacks are required although just one is used, so a processor with only one of them
    // gets no colour space calls.
    if (!p->op_CS || !p->op_cs) return true;
    const auto set = [&](const char* name, fz_colorspace* cs) {
        (stroke ? p->op_CS : p->op_cs)(ctx, p, name, cs);
    };
    const ScanName name(o.name);
    // The built-in names are tested before the resources, so a resource entry called DeviceRGB is
    // not looked at.
    if (o.name == "Pattern") {
        set("Pattern", nullptr);
    } else if (o.name == "DeviceGray") {
        set(name, fz_device_gray(ctx));
    } else if (o.name == "DeviceRGB") {
        set(name, fz_device_rgb(ctx));
    } else if (o.name == "DeviceCMYK") {
        set(name, fz_device_cmyk(ctx));
    } else {
        pdf_obj* obj = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), name);
        if (!obj) return true;
        // An array holding only the name Pattern means the same as the plain name and has no
        // colour space to load.
        if (pdf_is_array(ctx, obj) && pdf_array_len(ctx, obj) == 1 &&
            pdf_name_eq(ctx, pdf_array_get(ctx, obj, 0), PDF_NAME(Pattern))) {
            set("Pattern", nullptr);
            return true;
        }
        // Loading stays outside the try: if it fails, there is nothing to release yet. Once it
        // succeeds, the reference must be dropped even if the callback fails.
        fz_colorspace* cs = pdf_load_colorspace(ctx, obj);
        fz_try(ctx) {
            set(name, cs);
        }
        fz_always(ctx) {
            fz_drop_colorspace(ctx, cs);
        }
        fz_catch(ctx) {
            fz_rethrow(ctx);
        }
    }
    return true;
}

bool ContentScan::colour(bool stroke, pdf_obj* resources, const Operands& o) {
    pdf_processor* p = proc;
    // Without a name the numbers are colour components, and their count goes along: "0.1 0.2 0.3
    // sc" passes 3 values.
    if (o.name.empty()) {
        if (p->op_SC_color && p->op_sc_color)
            (stroke ? p->op_SC_color : p->op_sc_color)(ctx, p, o.top, const_cast<float*>(o.stack));
        return true;
    }
    const ScanName name(o.name);
    pdf_obj* pattern = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Pattern)), name);
    if (!pattern) return true;
    // A tiling pattern or a shading: MuPDF reads those.
    switch (pdf_to_int(ctx, pdf_dict_get(ctx, pattern, PDF_NAME(PatternType)))) {
    case 1:
        // The scan stops only if the processor has both pattern callbacks; otherwise the pattern
        // would have no effect and is passed over. Shadings below follow the same rule.
        return !(p->op_SC_pattern && p->op_sc_pattern);
    case 2:
        return !(p->op_SC_shade && p->op_sc_shade);
    // A missing or unknown type is ignored.
    default:
        return true;
    }
}

// The callback is not tested here, so callers must check op_Tf first, as the Tf operator and
// extGState() do.
void ContentScan::font(pdf_obj* resources, pdf_obj* fontObj, const char* name, float size) {
    pdf_font_desc* desc = loadFont(ctx, doc, resources, fontObj);
    fz_try(ctx) {
        proc->op_Tf(ctx, proc, name, desc, size);
    }
    // The reference from loadFont() is released whether or not the callback fails; a processor
    // that keeps the font needs a reference of its own.
    fz_always(ctx) {
        pdf_drop_font(ctx, desc);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
}

bool ContentScan::xObject(pdf_obj* resources, const char* name) {
    pdf_obj* xobj = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(XObject)), name);
    if (!xobj) return true;
    pdf_obj* subtype = pdf_dict_get(ctx, xobj, PDF_NAME(Subtype));
    // A second subtype overrides Form. If it is neither Form nor Image, the object is skipped
    // without stopping the scan.
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Form)))
        if (pdf_obj* second = pdf_dict_get(ctx, xobj, PDF_NAME(Subtype2))) subtype = second;
    if (!pdf_is_name(ctx, subtype)) return true;
    // Visibility is tested before the kind, so a hidden image does not stop the scan even when the
    // processor wants images.
    if (pdf_is_ocg_hidden(ctx, doc, resources, proc->usage, pdf_dict_get(ctx, xobj, PDF_NAME(OC))))
        return true;
    if (pdf_name_eq(ctx, subtype, PDF_NAME(Form))) {
        if (proc->op_Do_form) proc->op_Do_form(ctx, proc, name, xobj, resources);
    } else if (pdf_name_eq(ctx, subtype, PDF_NAME(Image))) {
        return !proc->op_Do_image;
    }
    return true;
}

// Marked content: content marked as a hidden optional content group is hidden until its end.
bool ContentScan::beginMarked(pdf_obj* resources, const Operands& o) {
    pdf_processor* p = proc;
    // The callback expects the property object, which the scan does not build, so a processor that
    // has one needs the full interpreter.
    if (p->op_BDC) return false;
    // Already hidden content is only counted, without a lookup, so that each end mark finds its
    // partner: from 2 the count goes to 3 and back.
    if (p->hidden > 0) {
        ++p->hidden;
        return true;
    }
    // Other tags do not raise the count, and when nothing is hidden their end mark leaves it at 0
    // too.
    if (o.name != "OC") return true;
    if (o.object != Operands::Object::None && o.object != Operands::Object::Name) return false;
    pdf_obj* group = nullptr;
    int hidden = 0;
    fz_var(group);
    fz_var(hidden);
    fz_try(ctx) {
        // The name is wrapped in an object of its own, which the visibility test can resolve
        // through the resources. Without a name, group stays null.
        if (o.object == Operands::Object::Name) group = pdf_new_name(ctx, ScanName(o.objectName));
        hidden = pdf_is_ocg_hidden(ctx, doc, resources, p->usage, group);
    }
    fz_always(ctx) {
        pdf_drop_obj(ctx, group);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
    // Raised only after the test has succeeded, so an error leaves the count unchanged.
    if (hidden) ++p->hidden;
    return true;
}

} // namespace wn::mupdf
