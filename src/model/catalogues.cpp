/*
 * Holds the fixed lists behind the app's choices and the lookups that turn a stored id into an
 * entry. Each list is built on the first call of its function and lives until the program ends, so
 * references and pointers to entries may be kept. The lookups for colours, page sizes, grade marks
 * and palettes fall back to a default entry, so an id that is no longer known still gives
 * something usable; paperType alone reports a miss.
 */
#include "model/catalogues.h"

#include <QStringList>

namespace wn {

const QVector<ColourPair>& CATEGORY_COLOURS() {
    static const QVector<ColourPair> list = {
        {"amber", "#e08600", "#ffab2e"},  {"orange", "#c2571b", "#ff9159"}, {"red", "#c8402c", "#ff7a66"},
        {"rose", "#b3325a", "#ff7d9e"},   {"pink", "#a93a86", "#f082c8"},   {"violet", "#6b46c1", "#a98bee"},
        {"indigo", "#4048b8", "#8b93f5"}, {"blue", "#2563a8", "#5fa8f0"},   {"sky", "#0d7490", "#4cc4e0"},
        {"teal", "#0f7b74", "#4dc4ba"},   {"green", "#2f7d4f", "#5cc182"},  {"lime", "#5c7a1c", "#a8cf52"},
        {"olive", "#7a6a1e", "#ccb857"},  {"brown", "#8a5a3c", "#c99872"},  {"graphite", "#4a4a52", "#9a9aa6"},
        {"slate", "#5c6470", "#98a3b3"},
    };
    return list;
}

// The colours are ids from CATEGORY_COLOURS, not colour values, so they must match an id there;
// two subjects may share one, as Chemistry and Geography do.
const QVector<DefaultCategory>& DEFAULT_CATEGORIES() {
    static const QVector<DefaultCategory> list = {
        {0, UNSORTED, "slate"},      {1, "Mathematics", "blue"},  {2, "Biology", "green"},
        {3, "Chemistry", "teal"},    {4, "Physics", "violet"},    {5, "English", "amber"},
        {6, "Bahasa Melayu", "red"}, {7, "History", "pink"},      {8, "Geography", "teal"},
        {9, "Computing", "slate"},
    };
    return list;
}

// The last value is the line pitch in points: 8 mm is 8 / 25.4 x 72 = 22.68, and 5 mm is 14.17.
const QVector<PaperType>& PAPER_TYPES() {
    static const QVector<PaperType> list = {
        {"plain", "Plain", "Nothing at all", 0},    {"ruled", "Ruled", "8mm lines", 22.68},
        {"grid", "Grid", "5mm squares", 14.17},     {"dots", "Dotted", "5mm dot grid", 14.17},
        {"cornell", "Cornell", "Cue + summary", 22.68},
    };
    return list;
}

// Sizes are in points, so Letter's 8.5 by 11 inches become 612 by 792. A4 has to stay first,
// because pageSize returns the first entry for an unknown id.
const QVector<PageSize>& PAGE_SIZES() {
    static const QVector<PageSize> list = {
        {"a4", "A4", A4_WIDTH, A4_HEIGHT},
        {"letter", "Letter", 612, 792},
        {"a5", "A5", 419.53, 595.28},
    };
    return list;
}

// "system" is a choice without a palette of its own: passed to themePalette as it stands, it gives
// the light one.
const QVector<CatalogueEntry>& THEMES() {
    static const QVector<CatalogueEntry> list = {
        {"system", "Match system", {}}, {"light", "Light", {}},           {"dark", "Dark", {}},
        {"dark-blue", "Dark Blue", {}}, {"jet-black", "Jet Black", {}},
    };
    return list;
}

const QVector<CatalogueEntry>& STAMP_POSITIONS() {
    static const QVector<CatalogueEntry> list = {{"none", "None", {}}, {"prefix", "Prefix", {}}, {"suffix", "Suffix", {}}};
    return list;
}

const QVector<CatalogueEntry>& NOTE_VIEWS() {
    static const QVector<CatalogueEntry> list = {
        {"seamless", "Seamless", "Scroll straight through every page"},
        {"paged", "Single page", "One page at a time, arrow keys or swipe to move"},
    };
    return list;
}

const QVector<CatalogueEntry>& AUTO_BACKUP_MODES() {
    static const QVector<CatalogueEntry> list = {{"off", "Off", {}}, {"on-close", "When you close a document", {}}};
    return list;
}

const QVector<CatalogueEntry>& SHAPE_KINDS() {
    static const QVector<CatalogueEntry> list = {
        {"line", "Line", {}}, {"arrow", "Arrow", {}}, {"rect", "Box", {}}, {"ellipse", "Circle", {}}};
    return list;
}

// "tick" has to stay first, as it is what gradeMark returns for an unknown kind. The number is the
// share of the mark earned, from 0 to 1.
const QVector<GradeMark>& GRADE_MARKS() {
    static const QVector<GradeMark> list = {
        {"tick", "Correct", 1, "#248a3d"},
        {"half", "Half", 0.5, "#c2820a"},
        {"cross", "Wrong", 0, "#d1352a"},
    };
    return list;
}

const QStringList& STAMP_PRESETS() {
    static const QStringList list = {"Good work",          "Well done",      "See me",  "Check your working",
                                     "Show your working", "Check spelling", "Nearly", "Read the question"};
    return list;
}

const QVector<CatalogueEntry>& FONT_FAMILIES() {
    static const QVector<CatalogueEntry> list = {
        {"sans", "Helvetica", {}},        {"serif", "Times", {}},         {"mono", "Courier", {}},
        {"patrickhand", "Patrick Hand", {}}, {"comicneue", "Comic Neue", {}}, {"poppins", "Poppins", {}},
        {"lora", "Lora", {}},             {"playfair", "Playfair Display", {}}, {"lexend", "Lexend", {}},
    };
    return list;
}

// Values are matched to the struct's fields by position: id, background, two surfaces, border, two
// text colours, accent, danger, success and the accent's opacity. A field added in the middle of
// the struct shifts them all. "light" must stay first as the fallback of themePalette.
const QVector<ThemePalette>& THEME_PALETTES() {
    static const QVector<ThemePalette> list = {
        {"light", "#f2f2f7", "#ffffff", "#e9e9ee", "#d8d8dd", "#1c1c1e", "#6e6e73", "#ff9500", "#d1352a", "#248a3d", 0.12},
        {"dark", "#202024", "#2a2a2e", "#38383c", "#3f3f45", "#f2f2f7", "#b4b4ba", "#ff9f0a", "#ff6961", "#5cc182", 0.16},
        {"dark-blue", "#101a30", "#182339", "#22304c", "#2c3b58", "#eef2fb", "#a7b2cb", "#4d9fff", "#ff6f6a", "#5fd08a",
         0.18},
        {"jet-black", "#000000", "#0c0c0e", "#18181b", "#232326", "#f5f5f7", "#a8a8ae", "#ff9f0a", "#ff6961", "#5cc182",
         0.18},
    };
    return list;
}

// Works for any list whose entries have an `id`. The match is exact, including case, and the first
// one wins. The result points into the list itself, so the list must outlive it.
template <typename T> static const T* findById(const QVector<T>& list, const QString& id) {
    for (const T& e : list)
        if (e.id == id) return &e;
    return nullptr;
}

// "teal" with theme "dark" gives "#4dc4ba". An id missing from the list, with theme "light", gives
// blue's "#2563a8". "blue" must therefore stay in the list, because the second lookup has no
// fallback of its own.
QString colourValue(const QString& colourId, const QString& theme) {
    const ColourPair* pair = findById(CATEGORY_COLOURS(), colourId);
    if (!pair) pair = findById(CATEGORY_COLOURS(), QStringLiteral("blue"));
    return theme == QLatin1String("dark") ? pair->dark : pair->light;
}

const PageSize& pageSize(const QString& sizeId) {
    const PageSize* size = findById(PAGE_SIZES(), sizeId);
    return size ? *size : PAGE_SIZES().first();
}

// A null result lets the caller tell unknown paper from "plain", which is a real entry with pitch
// 0.
const PaperType* paperType(const QString& paperId) { return findById(PAPER_TYPES(), paperId); }

const GradeMark& gradeMark(const QString& kind) {
    const GradeMark* mark = findById(GRADE_MARKS(), kind);
    return mark ? *mark : GRADE_MARKS().first();
}

const ThemePalette& themePalette(const QString& theme) {
    const ThemePalette* p = findById(THEME_PALETTES(), theme);
    return p ? *p : THEME_PALETTES().first();
}

} // namespace wn
