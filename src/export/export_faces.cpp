/*
 * Turns a family key and two style flags into the PdfFont an answer is written with. File-based
 * families have to pass through loadFamilies first, which reads their files and stores four cuts
 * under the family key; face() looks there before it turns to the standard families, whose faces
 * are made on first request and kept by name. The CJK face stands apart: loadCjk builds it, and
 * cjk() throws until then. Faces are handed out as references into this object, so it must outlive
 * whatever draws with them.
 */
#include "export/export_faces.h"

#include "export/font_files.h"
#include "pdfio/font_subset.h"

#include <QFile>

namespace wn {

namespace {

struct StandardFamily {
    const char* key;
    const char* faces[4]; // regular, bold, italic, bold italic
};
// Sans has to stay first: standardCuts and face fall back to entry 0 for a key they do not find
// here.
const StandardFamily STANDARD_FAMILIES[] = {
    {"sans", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {"serif", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}},
    {"mono", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
};

struct ShippedFamily {
    const char* key;
    const char* regular;
    const char* bold; // nullptr: the typeface has no bold
};
const ShippedFamily SHIPPED_FAMILIES[] = {
    {"patrickhand", "PatrickHand-Regular.ttf", nullptr},
    {"comicneue", "ComicNeue-Regular.ttf", "ComicNeue-Bold.ttf"},
    {"poppins", "Poppins-Regular.ttf", "Poppins-Bold.ttf"},
    {"lora", "Lora-Regular.ttf", "Lora-Bold.ttf"},
    {"playfair", "PlayfairDisplay-Regular.ttf", "PlayfairDisplay-Bold.ttf"},
    {"lexend", "Lexend-Regular.ttf", "Lexend-Bold.ttf"},
};

const ShippedFamily* shippedFamily(const QString& key) {
    for (const ShippedFamily& f : SHIPPED_FAMILIES) {
        if (key == QLatin1String(f.key)) return &f;
    }
    return nullptr;
}

const QString CUSTOM_PREFIX = QStringLiteral("custom:");

QByteArray readCachedFont(const QString& path, const QString& label) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PdfError(QStringLiteral("The font \"%1\" is not on this device.").arg(label).toStdString());
    return file.readAll();
}

} // namespace

ExportFaces::ExportFaces(const QVector<CustomFont>& customFonts, const QString& customFontDir)
    : custom(customFonts), customDir(customFontDir) {}

bool ExportFaces::isFileFamily(const QString& family) const {
    if (shippedFamily(family)) return true;
    if (!family.startsWith(CUSTOM_PREFIX)) return false;
    // The key holds the font's id after the prefix: "custom:ab12" is looked up as "ab12". An id
    // missing from the settings gives false, so loadFamilies skips it and face() draws it as sans.
    const QString id = family.mid(CUSTOM_PREFIX.size());
    return std::any_of(custom.begin(), custom.end(), [&](const CustomFont& f) { return f.id == id; });
}

// Call only with a family that isFileFamily accepts: past the shipped ones, the id is taken to be
// in `custom` and the search result is dereferenced untested.
std::optional<QByteArray> ExportFaces::familyFile(const QString& family, bool bold) const {
    if (const ShippedFamily* shipped = shippedFamily(family)) {
        const char* file = bold ? shipped->bold : shipped->regular;
        if (!file) return std::nullopt;
        return shippedFont(QString::fromLatin1(file));
    }
    const QString id = family.mid(CUSTOM_PREFIX.size());
    const CustomFont& font =
        *std::find_if(custom.begin(), custom.end(), [&](const CustomFont& f) { return f.id == id; });
    // An empty address counts as no bold, so the cache is not asked for a file that would make
    // readCachedFont throw.
    if (bold && (!font.boldUrl || font.boldUrl->isEmpty())) return std::nullopt;
    return readCachedFont(customFontFile(customDir, id, bold), font.label);
}

void ExportFaces::loadFamilies(const QStringList& families, QStringList& fallbacks) {
    for (const QString& family : families) {
        // A family listed twice, or loaded by an earlier call, is read once and reported in
        // `fallbacks` at most once.
        if (loaded.contains(family) || !isFileFamily(family)) continue;
        // Safe to dereference: familyFile returns nothing only when asked for a bold.
        const QByteArray regular = *familyFile(family, false);
        if (isWoff2(regular)) {
            // Embedding a web font file would not reproduce the student's text: the family goes out in sans,
            // and its bold file is never fetched.
            fallbacks.append(family);
            loaded.insert(family, standardCuts(QStringLiteral("sans")));
            continue;
        }
        const std::optional<QByteArray> bold = familyFile(family, true);
        Cuts cuts;
        cuts.regular = cuts.italic = PdfFont::fromFile(regular);
        // A missing or WOFF2 bold is replaced by the regular cut without an entry in `fallbacks`;
        // the regular is assigned on the line above, so that order matters.
        cuts.bold = cuts.boldItalic = bold && !isWoff2(*bold) ? PdfFont::fromFile(*bold) : *cuts.regular;
        loaded.insert(family, cuts);
    }
}

void ExportFaces::loadCjk(const QString& text) {
    // A second call would replace the face, losing characters that only the first text held.
    cjkFace = PdfFont::fromFile(subsetFont(cjkFontFile().bytes, text), true);
}

ExportFaces::Cuts ExportFaces::standardCuts(const QString& family) const {
    const StandardFamily* chosen = &STANDARD_FAMILIES[0];
    for (const StandardFamily& f : STANDARD_FAMILIES) {
        if (family == QLatin1String(f.key)) chosen = &f;
    }
    Cuts cuts;
    cuts.regular = standard(QString::fromLatin1(chosen->faces[0]));
    cuts.bold = standard(QString::fromLatin1(chosen->faces[1]));
    cuts.italic = standard(QString::fromLatin1(chosen->faces[2]));
    cuts.boldItalic = standard(QString::fromLatin1(chosen->faces[3]));
    return cuts;
}

const PdfFont& ExportFaces::standard(const QString& name) const {
    auto it = standards.find(name);
    if (it == standards.end()) it = standards.insert(name, PdfFont::standard(name));
    return *it;
}

const PdfFont& ExportFaces::face(const QString& family, bool bold, bool italic) const {
    const auto it = loaded.constFind(family);
    const StandardFamily* known = nullptr;
    for (const StandardFamily& f : STANDARD_FAMILIES) {
        if (family == QLatin1String(f.key)) known = &f;
    }
    if (it == loaded.constEnd()) {
        // The standard families, and any family that is neither standard nor loaded, which draws as sans.
        const StandardFamily& f = known ? *known : STANDARD_FAMILIES[0];
        // Bold adds 1 and italic 2, matching the order of StandardFamily::faces, so bold italic
        // lands on index 3.
        return standard(QString::fromLatin1(f.faces[(bold ? 1 : 0) + (italic ? 2 : 0)]));
    }
    const Cuts& cuts = *it;
    if (bold && italic) return *cuts.boldItalic;
    if (bold) return *cuts.bold;
    if (italic) return *cuts.italic;
    return *cuts.regular;
}

const PdfFont& ExportFaces::cjk() const {
    if (!cjkFace) throw PdfError("The CJK face was not loaded.");
    return *cjkFace;
}

} // namespace wn
