/*
 * Starts MuPDF for use from several threads and turns bytes into an open document and back. A
 * single base context owns the locks and caches, and each `Context` is a clone of it. Opening and
 * saving run MuPDF calls through `guarded` and keep the results in `Owned` holders, so an error
 * releases what was made so far.
 */
#include "pdfio/mupdf.h"

#include <mutex>

namespace wn::mupdf {

// The threshold is warning, so the debug messages sent here stay silent until logging rules enable
// them.
Q_LOGGING_CATEGORY(lcMupdf, "wn.pdfio", QtWarningMsg)

namespace {

// MuPDF names a lock by its index, which selects the mutex here.
std::mutex locks[FZ_LOCK_MAX];

void lockFn(void*, int lock) {
    locks[lock].lock();
}
void unlockFn(void*, int lock) {
    locks[lock].unlock();
}

// MuPDF reports every repaired oddity of a file; those are diagnostics, not the user's business.
void warningFn(void*, const char* message) {
    qCDebug(lcMupdf, "%s", message);
}
void errorFn(void*, const char* message) {
    qCDebug(lcMupdf, "error: %s", message);
}

// Made on first need and kept for the rest of the run: it holds the caches every clone shares.
fz_context* baseContext() {
    // Static initialisation runs once even when threads arrive together. A null result is kept
    // too, so later calls throw again instead of retrying.
    static fz_context* base = [] {
        const fz_locks_context lockContext{nullptr, lockFn, unlockFn};
        fz_context* ctx = fz_new_context(nullptr, &lockContext, FZ_STORE_DEFAULT);
        if (ctx) {
            fz_set_warning_callback(ctx, warningFn, nullptr);
            fz_set_error_callback(ctx, errorFn, nullptr);
        }
        return ctx;
    }();
    if (!base) throw PdfError("The PDF engine could not start.");
    return base;
}

const char* const DAMAGED = "This file is damaged or is not a PDF.";
const char* const PASSWORD = "This PDF is protected with a password.";
const char* const NO_PAGES = "This PDF has no pages.";

} // namespace

Context::Context() : ctx(fz_clone_context(baseContext())) {
    if (!ctx) throw PdfError("The PDF engine could not start.");
    fz_set_warning_callback(ctx, warningFn, nullptr);
    fz_set_error_callback(ctx, errorFn, nullptr);
}

Context::~Context() {
    fz_drop_context(ctx);
}

void throwCaught(fz_context* ctx) {
    throw PdfError(fz_caught_message(ctx));
}

pdf_document* openPdf(fz_context* ctx, const QByteArray& bytes) {
    // The document holds its own reference on the stream, and the stream on the buffer, so
    // dropping these two at return leaves the document usable.
    OwnedBuffer buffer(ctx);
    OwnedStream stream(ctx);
    OwnedDocument doc(ctx);
    int pages = 0;
    try {
        guarded(ctx, [&] {
            buffer.p = fz_new_buffer_from_copied_data(
                ctx, reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
            stream.p = fz_open_buffer(ctx, buffer.p);
            doc.p = pdf_open_document_with_stream(ctx, stream.p);
        });
    } catch (const PdfError& e) {
        qCDebug(lcMupdf, "open failed: %s", e.what());
        throw PdfError(DAMAGED);
    }
    if (pdf_needs_password(ctx, doc.p)) throw PdfError(PASSWORD);
    try {
        guarded(ctx, [&] { pages = pdf_count_pages(ctx, doc.p); });
    } catch (const PdfError& e) {
        qCDebug(lcMupdf, "page tree unreadable: %s", e.what());
        throw PdfError(DAMAGED);
    }
    // A file that had to be rebuilt and still shows no page is a broken one, not an empty one.
    if (pages <= 0) throw PdfError(pdf_was_repaired(ctx, doc.p) ? DAMAGED : NO_PAGES);
    // Ownership passes to the caller; the holder then drops null.
    return doc.release();
}

QByteArray saveToBytes(fz_context* ctx, pdf_document* doc) {
    OwnedBuffer buffer(ctx);
    OwnedOutput out(ctx);
    pdf_write_options options{};
    options.do_compress = 1;
    options.do_compress_fonts = 1;
    options.do_compress_images = 1;
    options.do_garbage = 1;
    guarded(ctx, [&] {
        buffer.p = fz_new_buffer(ctx, 64 * 1024);
        out.p = fz_new_output_with_buffer(ctx, buffer.p);
        pdf_write_document(ctx, doc, out.p, &options);
        // Closing flushes what the output still holds; the buffer is complete only after this.
        fz_close_output(ctx, out.p);
    });
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, buffer.p, &data);
    // `data` points into the buffer, so it is copied before the holder drops it.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace wn::mupdf
