#pragma once
// The fixed lists that records choose from: colours, subjects, paper, page sizes, themes and options.
#include <QString>
#include <QVector>

namespace wn {

inline constexpr int SCHEMA_VERSION = 4;
inline constexpr int MAX_CUSTOM_FONTS = 5;
inline constexpr int RECENTLY_DELETED_DAYS = 30;
inline constexpr double A4_WIDTH = 595.28;
inline constexpr double A4_HEIGHT = 841.89;
inline const QString UNSORTED = QStringLiteral("Unsorted");

struct CatalogueEntry {
    QString id;
    QString name;
    QString hint;
};

struct ColourPair {
    QString id;
    QString light;
    QString dark;
};

struct DefaultCategory {
    int order;
    QString name;
    QString colour;
};

struct PaperType {
    QString id;
    QString name;
    QString hint;
    double pitch; // 0 for paper without lines
};

struct PageSize {
    QString id;
    QString name;
    double width;
    double height;
};

struct GradeMark {
    QString id;
    QString name;
    double score;
    QString colour;
};

struct ThemePalette {
    QString id;
    QString background, surface, surface2, border, text, text2, accent, danger, success;
    double accentBackgroundAlpha; // the accent laid over the background at this opacity
};

const QVector<ColourPair>& CATEGORY_COLOURS();
const QVector<DefaultCategory>& DEFAULT_CATEGORIES();
const QVector<PaperType>& PAPER_TYPES();
const QVector<PageSize>& PAGE_SIZES();
const QVector<CatalogueEntry>& THEMES();
const QVector<CatalogueEntry>& STAMP_POSITIONS();
const QVector<CatalogueEntry>& NOTE_VIEWS();
const QVector<CatalogueEntry>& AUTO_BACKUP_MODES();
const QVector<CatalogueEntry>& SHAPE_KINDS();
const QVector<GradeMark>& GRADE_MARKS();
const QStringList& STAMP_PRESETS();
const QVector<CatalogueEntry>& FONT_FAMILIES();
const QVector<ThemePalette>& THEME_PALETTES();

// The entry with that id, or the "blue" entry; its dark value for theme "dark", else its light value.
QString colourValue(const QString& colourId, const QString& theme);
// The entry with that id, or A4.
const PageSize& pageSize(const QString& sizeId);
// The entry with that id, or nullptr.
const PaperType* paperType(const QString& paperId);
// The entry with that id, or the first ("tick").
const GradeMark& gradeMark(const QString& kind);
// The palette of "light", "dark", "dark-blue" or "jet-black"; anything else gives "light".
const ThemePalette& themePalette(const QString& theme);

} // namespace wn
