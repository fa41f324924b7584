#include "pdfio/content_reader.h"

#include "pdfio/content_scan.h"
#include "pdfio/page_processor.h"

#include <atomic>
#include <optional>

namespace wn {

namespace {
// The program's own content scanner and text following repeat MuPDF 1.21's interpreter, arithmetic and
// internals. With any other version every page is read by MuPDF's interpreter and structured text.
#if FZ_VERSION_MAJOR == 1 && FZ_VERSION_MINOR == 21
constexpr bool SCAN_MATCHES_ENGINE = true;
#else
constexpr bool SCAN_MATCHES_ENGINE = false;
#endif
std::atomic<bool> scanWanted{true};
} // namespace

void setFastContentRead(bool on) {
    scanWanted = on;
}

bool fastContentRead() {
    return SCAN_MATCHES_ENGINE && scanWanted;
}

} // namespace wn

namespace wn::mupdf {

namespace {

// Reads `parts` of the page into `out`, the page's content through ContentScan when `scan` is set and through
// MuPDF's interpreter otherwise. Returns false when the scan stopped short; `out` is then incomplete.
// `textFollowed` tells whether the text was followed to the end (it was not if not wanted or unsupported).
bool readContent(fz_context* ctx, pdf_document* doc, pdf_page* page, int parts, bool scan, PageRead& out,
                 bool& textFollowed) {
    std::optional<TextShow> text;
    if (parts & ReadText) {
        fz_rect box;
        fz_matrix ctm;
        guarded(ctx, [&] { pdf_page_transform(ctx, page, &box, &ctm); });
        text.emplace(ctx, ctm);
    }
    if (parts & ReadOperators) {
        // Content is written in raw user space; a page box that does not start at the origin moves it first.
        const fz_matrix m = pageSpace(ctx, page->obj).fromUser;
        if (!fz_is_identity(m)) out.operators.push_back({PdfOp::Transform, {m.a, m.b, m.c, m.d, m.e, m.f}});
    }

    OwnedProcessor proc(ctx);
    std::optional<ContentScan> scanner;
    bool scanned = true;
    guarded(ctx, [&] {
        proc.p = newPageProcessor(ctx, doc, parts & ReadOperators ? &out.operators : nullptr,
                                  text ? &*text : nullptr);
        pdf_obj* resources = pdf_page_resources(ctx, page);
        pdf_obj* contents = pdf_page_contents(ctx, page);
        if (scan) {
            pageProcessor(proc.p)->scan = &scanner.emplace(ctx, doc, proc.p);
            scanned = scanner->run(resources, contents);
            pageProcessor(proc.p)->scan = nullptr;
        } else {
            pdf_process_contents(ctx, proc.p, doc, resources, contents, nullptr);
        }
        // Annotations draw operators but are no part of the page's text.
        pageProcessor(proc.p)->text = nullptr;
        if (scanned && (parts & ReadOperators))
            for (pdf_annot* annot = pdf_first_annot(ctx, page); annot; annot = pdf_next_annot(ctx, annot))
                pdf_process_annot(ctx, proc.p, annot, nullptr);
    });
    if (!scanned) return false;
    textFollowed = text && !text->unsupported();
    if (textFollowed) out.lines = text->takeLines();
    return true;
}

// The text lines as MuPDF's structured text device builds them.
std::vector<CharLine> structuredLines(fz_context* ctx, pdf_page* page) {
    fz_stext_options options{};
    options.flags = FZ_STEXT_PRESERVE_SPANS;
    OwnedStext text(ctx);
    guarded(ctx, [&] { text.p = fz_new_stext_page_from_page(ctx, &page->super, &options); });
    return linesOf(text.p);
}

} // namespace

PageRead readPage(const PdfDocument::Impl& d, int index, int parts) {
    fz_context* ctx = d.ctx;
    OwnedPage page(ctx, d.loadPage(index));
    PageRead out;
    bool textFollowed = false;
    if (!fastContentRead()) {
        // MuPDF alone: its interpreter for the operators, its structured text for the text.
        if (parts & ReadOperators) readContent(ctx, d.doc, page.p, ReadOperators, false, out, textFollowed);
        if (parts & ReadText) out.lines = structuredLines(ctx, page.p);
        return out;
    }
    // The fast scan first; where it stops or fails, MuPDF's interpreter reads the page again.
    bool done = false;
    try {
        done = readContent(ctx, d.doc, page.p, parts, true, out, textFollowed);
    } catch (const PdfError& e) {
        qCDebug(lcMupdf, "page %d: content scan failed: %s", index + 1, e.what());
    }
    if (!done) {
        qCDebug(lcMupdf, "page %d: content read by MuPDF's interpreter", index + 1);
        out = PageRead{};
        try {
            readContent(ctx, d.doc, page.p, parts, false, out, textFollowed);
        } catch (const PdfError&) {
            if (!(parts & ReadText)) throw;
            // Following the text can fail where drawing does not; each part then reads, and fails, as it
            // does alone.
            out = PageRead{};
            textFollowed = false;
            if (parts & ReadOperators)
                readContent(ctx, d.doc, page.p, ReadOperators, false, out, textFollowed);
        }
    }
    if ((parts & ReadText) && !textFollowed) {
        qCDebug(lcMupdf, "page %d: text read through structured text", index + 1);
        out.lines = structuredLines(ctx, page.p);
    }
    return out;
}

} // namespace wn::mupdf
