#pragma once
// MuPDF glue shared by the pdfio sources; never included outside src/pdfio.
//
// Every MuPDF call that can throw runs inside `guarded`, whose body must not create C++ objects with
// destructors (MuPDF unwinds with longjmp). Resources are held by `Owned` in the enclosing C++ scope, so they
// are released whether the body finished or not.
#include "pdfio/pdf_error.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <QLoggingCategory>
#include <QString>

namespace wn::mupdf {

Q_DECLARE_LOGGING_CATEGORY(lcMupdf)

// A context of its own for one thread at a time, cloned from the process-wide one (shared caches, locked).
class Context {
  public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    fz_context* get() const { return ctx; }
    operator fz_context*() const { return ctx; }

  private:
    fz_context* ctx;
};

// The message of the error just caught, as a PdfError.
[[noreturn]] void throwCaught(fz_context* ctx);

// Runs `body` under fz_try; a MuPDF error becomes a PdfError carrying MuPDF's message.
template <class Body> void guarded(fz_context* ctx, Body&& body) {
    bool failed = false;
    fz_try(ctx) {
        body();
    }
    fz_catch(ctx) {
        failed = true;
    }
    if (failed) throwCaught(ctx);
}

// Drops a MuPDF object when the scope ends.
template <class T, void (*Drop)(fz_context*, T*)> struct Owned {
    fz_context* ctx;
    T* p = nullptr;
    explicit Owned(fz_context* c, T* value = nullptr) : ctx(c), p(value) {}
    ~Owned() { Drop(ctx, p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* release() {
        T* v = p;
        p = nullptr;
        return v;
    }
};

inline void dropPage(fz_context* ctx, pdf_page* page) {
    fz_drop_page(ctx, page ? &page->super : nullptr);
}

using OwnedBuffer = Owned<fz_buffer, fz_drop_buffer>;
using OwnedStream = Owned<fz_stream, fz_drop_stream>;
using OwnedObj = Owned<pdf_obj, pdf_drop_obj>;
using OwnedPage = Owned<pdf_page, dropPage>;
using OwnedDocument = Owned<pdf_document, pdf_drop_document>;
using OwnedPixmap = Owned<fz_pixmap, fz_drop_pixmap>;
using OwnedDevice = Owned<fz_device, fz_drop_device>;
using OwnedOutput = Owned<fz_output, fz_drop_output>;
using OwnedFont = Owned<fz_font, fz_drop_font>;
using OwnedStext = Owned<fz_stext_page, fz_drop_stext_page>;
using OwnedGraftMap = Owned<pdf_graft_map, pdf_drop_graft_map>;

// Opens PDF bytes (copied into MuPDF's own buffer). Fails with a readable message for a file that is not a
// PDF, is damaged beyond repair, has no pages, or needs a password.
pdf_document* openPdf(fz_context* ctx, const QByteArray& bytes);

// The bytes of a document written out whole, streams compressed.
QByteArray saveToBytes(fz_context* ctx, pdf_document* doc);

inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8 ? utf8 : "");
}

} // namespace wn::mupdf
