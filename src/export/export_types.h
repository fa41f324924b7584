#pragma once
// What an export is asked for and what it hands back.
#include "model/settings.h"
#include "pdfio/pdf_error.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <optional>

namespace wn {

struct Numbering {
    QString position = QStringLiteral("bottom-centre"); // bottom-/top- and -centre/-left/-right
    QString family = QStringLiteral("sans");            // "sans", "serif" or "mono"
    std::optional<double> size;                         // 9 when absent; held to 6 … 16
    std::optional<double> start;                        // 1 when absent
    QString format = QStringLiteral("plain");           // "plain", "page-n" or "n-of-m"
    bool operator==(const Numbering&) const = default;
};

struct ExportAsset {
    QByteArray bytes;
    QString mime;
};

struct ExportOptions {
    std::optional<QVector<int>> pageNumbers; // page numbers `n`, in this order; every page when absent
    bool includePaper = true;
    bool numberPages = false;
    Numbering numbering;
    bool watermark = true;
    QMap<QString, ExportAsset> assets; // pictures and scan photos by asset id
    // The student's own fonts, and the folder their files are cached in (see customFontFile).
    QVector<CustomFont> customFonts;
    QString customFontDir;
};

struct ExportResult {
    QByteArray bytes;
    int answers = 0;
    int images = 0;
    int audioTranscribed = 0;
    int audioSkipped = 0;
    int pages = 0;
    QStringList fontFallbackWarnings;
};

// The export refused the student's text: `characters` lists what no face can write, each once, in order.
struct UnsupportedCharactersError : PdfError {
    explicit UnsupportedCharactersError(const QStringList& chars);
    static constexpr const char* CODE = "unsupported-characters";
    QStringList characters;
};

} // namespace wn
