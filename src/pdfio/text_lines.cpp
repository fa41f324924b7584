#include "pdfio/text_lines.h"

extern "C" {
#include <mupdf/ucdn.h>
}

#include <cfloat>
#include <cmath>

namespace wn::mupdf {

namespace {

// Distances along and off the baseline, in font sizes, as MuPDF's structured text measures them. The
// comparisons below are written as MuPDF writes them, in single precision, so that borderline and
// not-a-number cases fall the same way.
constexpr float SPACE_DIST = 0.15f;
constexpr float SPACE_MAX_DIST = 0.8f;
constexpr float BASELINE_DIST = 0.8f;

// The letters a ligature is read as, or null.
const char* ligatureLetters(int c) {
    switch (c) {
    case 0xFB00:
        return "ff";
    case 0xFB01:
        return "fi";
    case 0xFB02:
        return "fl";
    case 0xFB03:
        return "ffi";
    case 0xFB04:
        return "ffl";
    case 0xFB05:
    case 0xFB06:
        return "st";
    default:
        return nullptr;
    }
}

// Tabs and the Unicode spaces all read as a plain space.
bool isSpace(int c) {
    switch (c) {
    case 0x0009:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x180E:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// The running text direction after character `c`: strong characters set it, weak and neutral ones keep it,
// explicit embeddings and isolates make it neither.
int directionAfter(int c, int direction) {
    switch (ucdn_get_bidi_class(uint32_t(c))) {
    case UCDN_BIDI_CLASS_L:
        return 1;
    case UCDN_BIDI_CLASS_R:
    case UCDN_BIDI_CLASS_AL:
        return -1;
    case UCDN_BIDI_CLASS_EN:
    case UCDN_BIDI_CLASS_ES:
    case UCDN_BIDI_CLASS_ET:
    case UCDN_BIDI_CLASS_AN:
    case UCDN_BIDI_CLASS_CS:
    case UCDN_BIDI_CLASS_NSM:
    case UCDN_BIDI_CLASS_BN:
    case UCDN_BIDI_CLASS_B:
    case UCDN_BIDI_CLASS_S:
    case UCDN_BIDI_CLASS_WS:
    case UCDN_BIDI_CLASS_ON:
        return direction;
    default:
        return 0;
    }
}

} // namespace

void LineBuilder::beginRun(fz_context* ctx, fz_font* font, fz_matrix trm, int wmode) {
    run.trm = trm;
    run.wmode = wmode;
    run.dir = fz_transform_vector(wmode == 0 ? fz_make_point(1, 0) : fz_make_point(0, -1), trm);
    run.unit = fz_normalize_vector(run.dir);
    run.size = fz_matrix_expansion(trm);
    run.ascent = fz_transform_vector(fz_make_point(0, fz_font_ascender(ctx, font)), trm);
    run.descent = fz_transform_vector(fz_make_point(0, fz_font_descender(ctx, font)), trm);
}

void LineBuilder::add(int c, int glyph, float x, float y, float advance, bool runStart) {
    if (c == -1) return;
    // A ligature reads as its letters: the first takes the glyph, the others sit on it.
    if (const char* letters = ligatureLetters(c)) {
        place(letters[0], glyph, x, y, advance, runStart);
        for (const char* l = letters + 1; *l; ++l)
            place(*l, -1, x, y, 0, false);
        return;
    }
    place(isSpace(c) ? ' ' : c, glyph, x, y, advance, runStart);
}

void LineBuilder::place(int c, int glyph, float x, float y, float advance, bool runStart) {
    direction = directionAfter(c, direction);

    const fz_point dir = run.dir, unit = run.unit;
    const float size = run.size;
    // Where the glyph starts (p) and ends (q) along the baseline.
    fz_point p, q;
    if (run.wmode == 0) {
        p = fz_make_point(x, y);
        q = fz_make_point(x + advance * dir.x, y + advance * dir.y);
    } else {
        p = fz_make_point(x - advance * dir.x, y - advance * dir.y);
        q = fz_make_point(x, y);
    }

    CharLine* line = lines.empty() ? nullptr : &lines.back();
    if (line && glyph < 0) {
        // A further character of the glyph before: it neither moves the pen nor breaks the line.
        append(c, pen, pen);
        lastChar = c;
        return;
    }

    bool newLine = true;
    bool addSpace = false;
    if (line && line->wmode == run.wmode && !(unit.x * line->dir.x + unit.y * line->dir.y < 0.999f)) {
        // The same glyph printed again on itself is fake bold: read it once.
        if (std::fabs(q.x - pen.x) < FLT_EPSILON && std::fabs(q.y - pen.y) < FLT_EPSILON && c == lastChar)
            return;
        const float dx = p.x - pen.x, dy = p.y - pen.y;
        const float along = unit.x * dx + unit.y * dy;
        const float off = -unit.y * dx + unit.x * dy;
        if (std::fabs(off) < size * BASELINE_DIST) {
            if (direction < 0) {
                newLine = false; // right-to-left text keeps its line whatever the motion
            } else if (std::fabs(along) < size * SPACE_DIST) {
                newLine = false;
            } else if (std::fabs(along) > size * SPACE_MAX_DIST) {
                newLine = true; // a jump along the line: another column
            } else if (along < 0) {
                newLine = false;
            } else {
                addSpace = lastChar != ' ' && run.wmode == 0; // a gap left for a space the text did not show
                newLine = false;
            }
        }
    }

    if (newLine || !line || runStart) lines.push_back({unit, run.wmode, {}});
    if (addSpace) append(' ', pen, p);
    append(c, p, q);
    lastChar = c;
    pen = q;
}

void LineBuilder::append(int c, fz_point p, fz_point q) {
    CharLine& line = lines.back();
    fz_point a = run.ascent, d = run.descent;
    if (line.wmode != 0) {
        a = fz_transform_vector(fz_make_point(1, 0), run.trm);
        d = fz_transform_vector(fz_make_point(0, 0), run.trm);
    }
    fz_quad quad;
    quad.ll = fz_make_point(p.x + d.x, p.y + d.y);
    quad.ul = fz_make_point(p.x + a.x, p.y + a.y);
    quad.lr = fz_make_point(q.x + d.x, q.y + d.y);
    quad.ur = fz_make_point(q.x + a.x, q.y + a.y);
    line.chars.push_back({c, p, quad, run.size});
}

std::vector<CharLine> linesOf(const fz_stext_page* page) {
    std::vector<CharLine> lines;
    for (const fz_stext_block* block = page->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
        for (const fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
            if (!line->first_char) continue;
            CharLine out{line->dir, line->wmode, {}};
            for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next)
                out.chars.push_back({ch->c, ch->origin, ch->quad, ch->size});
            lines.push_back(std::move(out));
        }
    }
    return lines;
}

} // namespace wn::mupdf
