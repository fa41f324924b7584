#pragma once
// The text a page's content shows, followed operator by operator as MuPDF's drawing interpreter
// (version 1.21) follows it on its way to the structured text device: the graphics and text state, the glyphs
// each string shows and where, the runs they form and the points where a text object is handed on. Only what
// decides the text is kept: no paths, no colours beyond whether a fill or stroke paints at all, no clipping.
//
// What this does not follow (pattern paints, soft masks, Type 3 fonts, forms nested too deep) marks the read
// unsupported; the caller then builds MuPDF's structured text after all.
#include "pdfio/text_lines.h"

namespace wn::mupdf {

// One element of a text-showing array: a string's bytes, or (bytes null) a position adjustment in thousandths
// of the font size.
struct TextPiece {
    const unsigned char* bytes;
    size_t length;
    float adjustment;
};

class TextShow {
  public:
    // `ctm` maps the content's user space to MuPDF's page space.
    TextShow(fz_context* ctx, fz_matrix ctm);
    ~TextShow();
    TextShow(const TextShow&) = delete;
    TextShow& operator=(const TextShow&) = delete;

    bool unsupported() const { return failed; }
    void setUnsupported() { failed = true; }
    // The lines, once the content has run to its end.
    std::vector<CharLine> takeLines() { return lines.take(); }

    // Graphics state. `hidden`: whether optional content hides what is drawn now.
    void save();
    void restore(bool hidden);
    void concat(fz_matrix m, bool hidden);
    // Any other change of the graphics state: it ends the pending text object.
    void flush(bool hidden);
    // A new fill or stroke paint; `paints` is false for the pattern colour space before a pattern is chosen.
    void setPaint(bool stroke, bool paints, bool hidden);

    // An embedded form: its content runs between beginForm and endForm.
    void beginForm(fz_matrix matrix);
    void endForm();

    // Text objects, state and positioning.
    void beginText();
    void setCharSpace(float v) { top().charSpace = v; }
    void setWordSpace(float v) { top().wordSpace = v; }
    void setScale(float percent) { top().scale = percent / 100; }
    void setLeading(float v) { top().leading = v; }
    void setFont(pdf_font_desc* font, float size);
    void setRender(int mode) { top().render = mode; }
    void setRise(float v) { top().rise = v; }
    void translate(float tx, float ty);
    void setMatrix(fz_matrix m);
    void nextLine();

    // Showing a string, or an array of strings and adjustments (as PDF objects or as pieces).
    void showString(const unsigned char* bytes, size_t length, bool hidden);
    void showArray(pdf_obj* array, bool hidden);
    void showPieces(const TextPiece* pieces, size_t count, bool hidden);

  private:
    struct State {
        fz_matrix ctm;
        float charSpace = 0, wordSpace = 0, scale = 1, leading = 0;
        pdf_font_desc* font = nullptr;
        float size = -1;
        int render = 0;
        float rise = 0;
        bool fillPaints = true, strokePaints = true;
    };
    // Glyphs of one font, writing mode and glyph matrix (its translation aside).
    struct Span {
        fz_font* font;
        int wmode;
        float a, b, c, d;
        size_t first, count;
    };
    struct Glyph {
        int ucs, gid;
        float x, y;
    };

    State& top() { return states.back(); }
    void showChars(const unsigned char* bytes, size_t length, bool hidden);
    void showChar(int cid, bool hidden);
    void addGlyph(fz_font* font, fz_matrix trm, int gid, int ucs, int wmode);
    void space(float by);
    void adjust(float thousandths) { space(-thousandths * top().size * 0.001f); }
    bool painted(bool hidden) const;

    fz_context* ctx;
    std::vector<State> states;
    size_t bottom = 0; // the lowest state a restore may return to
    struct Form {
        size_t top, bottom; // as they were when the form began
    };
    std::vector<Form> forms;
    fz_matrix tm = fz_identity, tlm = fz_identity;
    bool textOpen = false; // a text object is pending
    int textMode = 0;      // the render mode it was started with
    std::vector<Span> spans;
    std::vector<Glyph> glyphs;
    std::vector<pdf_font_desc*> held; // every font shown, kept until the read ends
    LineBuilder lines;
    bool failed = false;
};

} // namespace wn::mupdf
