#pragma once
// A page's text as lines of characters, grouped the way MuPDF's structured text groups it when spans are kept
// apart: a line is one run of one font, size and direction on one baseline, in the order the page shows
// them. Coordinates are MuPDF's page space.
//
// LineBuilder makes the lines from the glyphs a content read shows, by the same rules as MuPDF's structured
// text device (version 1.21), so that it gives the same lines without building a structured text page;
// linesOf reads them from such a page where one is built after all.
#include "pdfio/mupdf.h"

#include <vector>

namespace wn::mupdf {

struct LineChar {
    int c;           // the Unicode character
    fz_point origin; // where the character's baseline starts
    fz_quad quad;    // its outline: from the font's ascender to its descender, over its advance
    float size;      // the font size as drawn
};

struct CharLine {
    fz_point dir; // the baseline's direction, of length 1
    int wmode;    // 0 horizontal, 1 vertical
    std::vector<LineChar> chars;
};

class LineBuilder {
  public:
    // Starts a run of glyphs of one font and writing mode drawn with the same glyph matrix `trm` (glyph space
    // to page space), its translation aside.
    void beginRun(fz_context* ctx, fz_font* font, fz_matrix trm, int wmode);
    // One glyph of the run, its origin at (x, y): `c` its character (−1 for a glyph that shows none), `glyph`
    // its index in the font (−1 for a further character of the glyph before), `advance` its width in glyph
    // space. `runStart` marks the run's first glyph.
    void add(int c, int glyph, float x, float y, float advance, bool runStart);

    std::vector<CharLine> take() { return std::move(lines); }

  private:
    // What stays the same over a run.
    struct Run {
        fz_matrix trm;
        int wmode;
        fz_point dir, unit; // the advance direction, and as a unit vector
        float size;
        fz_point ascent, descent; // the font's ascender and descender over the baseline, for horizontal lines
    };
    void place(int c, int glyph, float x, float y, float advance, bool runStart);
    void append(int c, fz_point p, fz_point q);

    Run run{};
    std::vector<CharLine> lines;
    fz_point pen{0, 0}; // where the last glyph ended
    int lastChar = ' ';
    int direction = 1; // of the last strongly directed character: 1 left to right, −1 right to left, 0 other
};

std::vector<CharLine> linesOf(const fz_stext_page* page);

} // namespace wn::mupdf
