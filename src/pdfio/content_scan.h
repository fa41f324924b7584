#pragma once
// Reads content streams into a PageProcessor the way MuPDF's content interpreter (version 1.21) would feed
// it: the same callbacks, in the same order, with the same operands, the same resources looked up and the
// same optional content hidden. It reads from memory and keeps text arrays as plain pieces instead of
// building PDF objects for them, which reads text-heavy content two to three times faster.
//
// It follows common, well-formed content only. Whatever it meets that MuPDF reads in some way it does not
// repeat (inline images, dictionaries, patterns, soft masks, syntax errors, …) stops it: the caller then
// throws away what it fed and lets MuPDF's interpreter read the page.
#include "pdfio/content_lexer.h"
#include "pdfio/text_show.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace wn::mupdf {

// A name as the C string MuPDF's lookups take (names read are at most 126 bytes).
struct ScanName {
    char text[128];
    explicit ScanName(std::string_view v) {
        if (!v.empty()) std::memcpy(text, v.data(), v.size());
        text[v.size()] = 0;
    }
    operator const char*() const { return text; }
};

class ContentScan {
  public:
    ContentScan(fz_context* ctx, pdf_document* doc, pdf_processor* proc);
    ~ContentScan();
    ContentScan(const ContentScan&) = delete;
    ContentScan& operator=(const ContentScan&) = delete;

    // Feeds `contents` (a stream, or an array of streams read as one) read with `resources`, as
    // pdf_process_contents does. Returns false, and returns false from then on, when it stopped.
    bool run(pdf_obj* resources, pdf_obj* contents);

  private:
    // The operands read since the last operator, kept as MuPDF keeps them.
    struct Operands {
        float stack[32] = {};
        int top = 0;
        std::string_view name; // the first name
        enum class Object { None, Name, String, Array } object = Object::None;
        std::string_view objectName;         // a later name
        unsigned char shortString[256] = {}; // the last string of up to 256 bytes; a longer one is the object
        size_t shortLength = 0;
    };
    struct Piece {
        bool isString;
        size_t at, length; // of a string's bytes in `strings`
        float number;
    };

    bool stop();
    bool readArray(ContentLexer& lexer);
    bool keyword(std::string_view word, pdf_obj* resources, bool& inText, int& saves, Operands& o);
    void showText(const Operands& o);
    bool extGState(pdf_obj* resources, const char* name);
    bool colourSpace(bool stroke, pdf_obj* resources, const Operands& o);
    bool colour(bool stroke, pdf_obj* resources, const Operands& o);
    void font(pdf_obj* resources, pdf_obj* fontObj, const char* name, float size);
    bool xObject(pdf_obj* resources, const char* name);
    bool beginMarked(pdf_obj* resources, const Operands& o);

    fz_context* ctx;
    pdf_document* doc;
    pdf_processor* proc;
    bool stopped = false;
    std::vector<fz_buffer*> buffers; // the content read, held until the scan ends
    std::vector<unsigned char> lexed;
    std::vector<unsigned char> strings; // the bytes of the long string or the array being collected
    std::vector<Piece> pieces;          // the array being collected
    std::vector<TextPiece> shown;
};

} // namespace wn::mupdf
