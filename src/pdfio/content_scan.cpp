/*
 * Reads a whole content stream into memory, gathers operands token by token and turns each
 * operator word into calls on the processor. run() holds the loop and the operands, keyword()
 * picks the callback, and showText() hands text arrays over as plain pieces. A false result
 * anywhere means that the scan must not go on; run() then sets a flag that is not cleared again,
 * so later runs on the same object refuse at once. Operands, text state and save count belong to
 * one run, while the string and piece buffers are shared by all runs of the object.
 */
#include "pdfio/content_scan.h"

#include "pdfio/page_processor.h"

#include <cstring>
#include <iterator>

namespace wn::mupdf {

// Everything here follows MuPDF's pdf_process_stream, pdf_process_keyword and the helpers they call. Where
// MuPDF raises a minor error (a resource that is missing), the operator does nothing, as it does there. Any
// MuPDF error raised on the way ends the scan as a PdfError, and MuPDF's interpreter reads the page instead.

using Token = ContentLexer::Token;

namespace {

// An operator's key as MuPDF computes it: up to three bytes, longer words being none.
constexpr int key(char a, char b = 0, char c = 0) {
    // The first letter lies in the lowest byte, so order counts: "re" gives 114 + 101 * 256 =
    // 25970, and "cs" differs from "sc". Being constexpr, the same packing serves for the case
    // labels in keyword().
    return int(a) | int(b) << 8 | int(c) << 16;
}
int key(std::string_view w) {
    // No case label is 0, so an overlong word ends in the default branch of keyword() and stops
    // the scan.
    if (w.empty() || w.size() > 3) return 0;
    return key(w[0], w.size() > 1 ? w[1] : 0, w.size() > 2 ? w[2] : 0);
}

fz_buffer* readContents(fz_context* ctx, pdf_document* doc, pdf_obj* contents) {
    fz_stream* stream = nullptr;
    fz_buffer* buffer = nullptr;
    // MuPDF's try and catch jump with longjmp. Locals changed inside the try and read after it
    // must be marked, or their values could be stale.
    fz_var(stream);
    fz_var(buffer);
    fz_try(ctx) {
        stream = pdf_open_contents_stream(ctx, doc, contents);
        buffer = fz_read_all(ctx, stream, 0);
    }
    // The stream is dropped on success and on failure alike. The buffer passes to the caller, who
    // has to drop it.
    fz_always(ctx) {
        fz_drop_stream(ctx, stream);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
    return buffer;
}

} // namespace

ContentScan::ContentScan(fz_context* c, pdf_document* d, pdf_processor* p) : ctx(c), doc(d), proc(p) {}

ContentScan::~ContentScan() {
    // The buffers are dropped only here because the lexers read straight from their memory.
    for (fz_buffer* buffer : buffers)
        fz_drop_buffer(ctx, buffer);
}

bool ContentScan::stop() {
    stopped = true;
    return false;
}

bool ContentScan::run(pdf_obj* resources, pdf_obj* contents) {
    if (stopped) return false;
    if (!contents) return true;
    // Room is made before the content is read. Otherwise a failed allocation in push_back would
    // lose the only pointer to the new buffer.
    buffers.reserve(buffers.size() + 1);
    buffers.push_back(readContents(ctx, doc, contents));
    unsigned char* data = nullptr;
    // The storage is not copied: data points into the buffer just stored, which therefore has to
    // outlive the lexer.
    const size_t size = fz_buffer_storage(ctx, buffers.back(), &data);

    ContentLexer lexer(data, size, lexed);
    // These are locals so that a run started from within a callback has operands and a save count
    // of its own.
    Operands o;
    bool inText = false, inArray = false;
    int saves = 0;
    // The pieces are offsets into strings, so both are emptied together; clearing one alone would
    // leave pieces pointing at the wrong bytes.
    const auto dropObject = [&] {
        o.object = Operands::Object::None;
        strings.clear();
        pieces.clear();
    };
    for (bool more = true; more;) {
        const Token token = lexer.next();
        if (inArray) {
            // The array of a text-showing operator inside a text object.
            if (token == Token::CloseArray) {
                inArray = false;
            } else if (token == Token::Number) {
                pieces.push_back({false, 0, 0, lexer.number()});
            } else if (token == Token::String) {
                // An offset is kept instead of a pointer because strings may move as it grows. For
                // [(AB) -120 (C)] the bytes are "ABC" and the pieces are 0 with length 2, the
                // number -120, and 2 with length 1.
                pieces.push_back({true, strings.size(), lexer.bytes().size(), 0});
                strings.insert(strings.end(), lexer.bytes().begin(), lexer.bytes().end());
            } else if (token == Token::End) {
                // The array was never closed. No operator follows to use it, so the stream simply
                // ends.
                more = false;
            } else {
                return stop();
            }
            continue;
        }
        switch (token) {
        case Token::End:
            more = false;
            break;
        case Token::OpenArray:
            // A new array replaces any earlier object. Inside a text object the loop above
            // collects its elements; elsewhere readArray() consumes it in one go.
            dropObject();
            if (inText)
                inArray = true;
            else if (!readArray(lexer))
                return stop();
            o.object = Operands::Object::Array;
            break;
        case Token::Name:
            // In "/OC /MC0 BDC" the first name is OC and the object is the name MC0. A third name
            // would replace MC0, not OC.
            if (o.name.empty()) {
                o.name = lexer.text();
            } else {
                dropObject();
                o.object = Operands::Object::Name;
                o.objectName = lexer.text();
            }
            break;
        case Token::Number:
            // The stack has 32 places; a 33rd number before an operator stops the scan instead of
            // writing past the end.
            if (o.top >= int(std::size(o.stack))) return stop();
            o.stack[o.top++] = lexer.number();
            break;
        case Token::String:
            // A string of 256 bytes still fits and leaves the current object as it is. One of 257
            // bytes becomes the object and displaces an earlier array or name.
            if (lexer.bytes().size() <= sizeof o.shortString) {
                std::memcpy(o.shortString, lexer.bytes().data(), lexer.bytes().size());
                o.shortLength = lexer.bytes().size();
            } else {
                dropObject();
                o.object = Operands::Object::String;
                strings = lexer.bytes();
            }
            break;
        case Token::Keyword:
            // Callbacks return nothing, so a run nested inside one can report its failure only
            // through the flag. It is checked here even when keyword() returned true.
            if (!keyword(lexer.text(), resources, inText, saves, o) || stopped) return stop();
            // Operators read fixed places whatever the number of operands given, so used places go
            // back to 0. After "5 w", a bare "w" sets the width to 0 and not to 5 again.
            for (int i = 0; i < o.top; ++i)
                o.stack[i] = 0;
            o.top = 0;
            o.name = {};
            o.shortLength = 0;
            dropObject();
            break;
        default:
            return stop();
        }
    }
    // The end of the stream restores what it saved.
    for (; saves > 0; --saves)
        if (proc->op_Q) proc->op_Q(ctx, proc);
    // The end callback comes after the restores, so the processor is told of the end with its
    // saves balanced.
    if (proc->op_END) proc->op_END(ctx, proc);
    return !stopped;
}

// An array operand outside a text object: numbers and strings only.
bool ContentScan::readArray(ContentLexer& lexer) {
    for (;;) {
        switch (lexer.next()) {
        case Token::CloseArray:
            return true;
        case Token::Number:
            pieces.push_back({false, 0, 0, lexer.number()});
            break;
        case Token::String:
            pieces.push_back({true, strings.size(), lexer.bytes().size(), 0});
            strings.insert(strings.end(), lexer.bytes().begin(), lexer.bytes().end());
            break;
        // A nested array, a name or the end of the stream also lands here. Unlike an open array
        // inside a text object, one cut short here stops the scan.
        default:
            return false;
        }
    }
}

// The result tells whether the scan may go on, not whether the operator did anything: a missing
// callback or resource still gives true. inText and saves are the caller's own variables, changed
// here for the tokens that follow.
bool ContentScan::keyword(std::string_view word, pdf_obj* resources, bool& inText, int& saves, Operands& o) {
    pdf_processor* p = proc;
    const float* s = o.stack;
    // The name is a view without a closing zero, so it is copied into a C string for the lookups
    // and callbacks below.
    const ScanName name(o.name);
    // Calls the callback if the processor has one, as MuPDF does.
    const auto call = [&](auto op, auto... args) {
        if (op) op(ctx, p, args...);
        return true;
    };
    // A string operator's operand: the last short string, else a long one, else an empty one.
    const auto withString = [&](auto op, auto... args) {
        if (!op) return true;
        if (o.shortLength > 0)
            op(ctx, p, args..., reinterpret_cast<char*>(o.shortString), o.shortLength);
        else if (o.object == Operands::Object::String)
            op(ctx, p, args..., reinterpret_cast<char*>(strings.data()), strings.size());
        else
            op(ctx, p, args..., const_cast<char*>(""), size_t(0));
        return true;
    };
    switch (key(word)) {
    // graphics state
    case key('w'):
        return call(p->op_w, s[0]);
    case key('j'):
        // The operand is cut to a whole number and held to the three valid styles: 7 becomes 2 and
        // -1 becomes 0.
        return call(p->op_j, fz_clampi(int(s[0]), 0, 2));
    case key('J'):
        return call(p->op_J, fz_clampi(int(s[0]), 0, 2));
    case key('M'):
        return call(p->op_M, s[0]);
    case key('d'): // the page processor does not read the dash array
        return call(p->op_d, static_cast<pdf_obj*>(nullptr), s[0]);
    case key('r', 'i'):
        return call(p->op_ri, static_cast<const char*>(name));
    case key('i'):
        return call(p->op_i, s[0]);
    case key('g', 's'):
        return extGState(resources, name);
    case key('q'):
        ++saves;
        return call(p->op_q);
    case key('Q'):
        // A restore with nothing saved in this run is dropped, so content cannot undo a save made
        // outside it. In "q Q Q" the last Q does nothing.
        if (saves == 0) return true;
        --saves;
        return call(p->op_Q);
    case key('c', 'm'):
        return call(p->op_cm, s[0], s[1], s[2], s[3], s[4], s[5]);

    // paths
    case key('m'):
        return call(p->op_m, s[0], s[1]);
    case key('l'):
        return call(p->op_l, s[0], s[1]);
    case key('c'):
        return call(p->op_c, s[0], s[1], s[2], s[3], s[4], s[5]);
    case key('v'):
        return call(p->op_v, s[0], s[1], s[2], s[3]);
    case key('y'):
        return call(p->op_y, s[0], s[1], s[2], s[3]);
    case key('h'):
        return call(p->op_h);
    case key('r', 'e'):
        return call(p->op_re, s[0], s[1], s[2], s[3]);
    case key('S'):
        return call(p->op_S);
    case key('s'):
        return call(p->op_s);
    case key('F'):
        return call(p->op_F);
    case key('f'):
        return call(p->op_f);
    case key('f', '*'):
        return call(p->op_fstar);
    case key('B'):
        return call(p->op_B);
    case key('B', '*'):
        return call(p->op_Bstar);
    case key('b'):
        return call(p->op_b);
    case key('b', '*'):
        return call(p->op_bstar);
    case key('n'):
        return call(p->op_n);
    case key('W'):
        return call(p->op_W);
    case key('W', '*'):
        return call(p->op_Wstar);

    // text
    case key('B', 'T'):
        // Set even when there is no callback, because run() uses it to decide how the next array
        // is collected.
        inText = true;
        return call(p->op_BT);
    case key('E', 'T'):
        inText = false;
        return call(p->op_ET);
    case key('T', 'c'):
        return call(p->op_Tc, s[0]);
    case key('T', 'w'):
        return call(p->op_Tw, s[0]);
    case key('T', 'z'):
        return call(p->op_Tz, s[0]);
    case key('T', 'L'):
        return call(p->op_TL, s[0]);
    case key('T', 'r'):
        return call(p->op_Tr, int(s[0]));
    case key('T', 's'):
        return call(p->op_Ts, s[0]);
    case key('T', 'f'):
        // The lookup may find nothing; font() is still called and then uses a replacement, so the
        // text that follows has a font.
        if (p->op_Tf)
            font(resources, pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(Font)), name), name,
                 s[0]);
        return true;
    case key('T', 'd'):
        return call(p->op_Td, s[0], s[1]);
    case key('T', 'D'):
        return call(p->op_TD, s[0], s[1]);
    case key('T', 'm'):
        return call(p->op_Tm, s[0], s[1], s[2], s[3], s[4], s[5]);
    case key('T', '*'):
        return call(p->op_Tstar);
    case key('T', 'J'):
        // The callback is only tested, not called: it would need a PDF array object, and avoiding
        // that object is the point of showText().
        if (p->op_TJ) showText(o);
        return true;
    case key('T', 'j'):
        return withString(p->op_Tj);
    case key('\''):
        return withString(p->op_squote);
    case key('"'):
        return withString(p->op_dquote, s[0], s[1]);
    case key('d', '0'):
        return call(p->op_d0, s[0], s[1]);
    case key('d', '1'):
        return call(p->op_d1, s[0], s[1], s[2], s[3], s[4], s[5]);

    // colour
    case key('C', 'S'):
        return colourSpace(true, resources, o);
    case key('c', 's'):
        return colourSpace(false, resources, o);
    case key('S', 'C'):
    case key('S', 'C', 'N'):
        return colour(true, resources, o);
    case key('s', 'c'):
    case key('s', 'c', 'n'):
        return colour(false, resources, o);
    case key('G'):
        return call(p->op_G, s[0]);
    case key('g'):
        return call(p->op_g, s[0]);
    case key('R', 'G'):
        return call(p->op_RG, s[0], s[1], s[2]);
    case key('r', 'g'):
        return call(p->op_rg, s[0], s[1], s[2]);
    case key('K'):
        return call(p->op_K, s[0], s[1], s[2], s[3]);
    case key('k'):
        return call(p->op_k, s[0], s[1], s[2], s[3]);

    // shadings, external objects and marked content
    case key('s', 'h'):
        // The scan does not load shadings. It can pass over the operator only when the processor
        // has no callback for it; otherwise it stops.
        return !p->op_sh;
    case key('D', 'o'):
        return xObject(resources, name);
    case key('M', 'P'):
        return call(p->op_MP, static_cast<const char*>(name));
    case key('D', 'P'):
        return !p->op_DP;
    case key('B', 'M', 'C'):
        call(p->op_BMC, static_cast<const char*>(name));
        // Inside hidden content each nested mark deepens the count, so its own end does not
        // uncover the rest. From 1, BMC gives 2, the first EMC 1 and the second 0.
        if (p->hidden > 0) ++p->hidden;
        return true;
    case key('B', 'D', 'C'):
        return beginMarked(resources, o);
    case key('E', 'M', 'C'):
        call(p->op_EMC);
        // An end mark without hidden content leaves the count at 0, so stray marks cannot make it
        // negative.
        if (p->hidden > 0) --p->hidden;
        return true;

    // inline images, compatibility sections and anything else
    default:
        return false;
    }
}

void ContentScan::showText(const Operands& o) {
    TextShow* text = followedText(proc);
    // Without text to follow, the operator has no effect and the scan goes on.
    if (!text) return;
    const bool hidden = proc->hidden > 0;
    if (o.object == Operands::Object::Array) {
        // Offsets become pointers only now that strings is complete. They stay valid until strings
        // next changes, so the pieces must be used before the operands are dropped.
        shown.clear();
        for (const Piece& piece : pieces)
            shown.push_back(piece.isString ? TextPiece{strings.data() + piece.at, piece.length, 0}
                                           : TextPiece{nullptr, 0, piece.number});
        text->showPieces(shown.data(), shown.size(), hidden);
    } else if (o.object == Operands::Object::String) {
        text->showString(strings.data(), strings.size(), hidden);
    }
}

} // namespace wn::mupdf
