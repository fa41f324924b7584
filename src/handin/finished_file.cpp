/*
 * Builds the finished PDF and finds a name to store it under. buildExportBytes fills the options
 * from the choice, from assetsFor and from the store's fonts, then leaves the drawing to
 * exportDocument. unusedPath cleans a name with safeFileName before looking for a free path, and
 * writeWhole puts bytes at a path. The functions share no state.
 */
#include "handin/finished_file.h"

#include "export/export_document.h"
#include "store/document_store.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace wn {

namespace {

constexpr int MAX_NAME = 200;

QString plural(int n, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

} // namespace

QMap<QString, ExportAsset> assetsFor(DocumentStore& store, const Document& doc, const QVector<int>& pageNumbers) {
    QMap<QString, ExportAsset> assets;
    for (const Page& page : doc.pages) {
        if (!pageNumbers.isEmpty() && !pageNumbers.contains(page.n)) continue;
        QStringList ids;
        if (isScanPage(page)) ids.append(page.from->assetId);
        for (const PageObject& o : page.objects)
            if (o.is(ObjectType::Image)) ids.append(o.assetId);
        for (const QString& id : ids) {
            // A picture used on several pages is fetched from the store once.
            if (id.isEmpty() || assets.contains(id)) continue;
            if (const std::optional<Asset> asset = store.getAsset(id)) assets.insert(id, {asset->blob, asset->mime});
        }
    }
    return assets;
}

ExportResult buildExportBytes(DocumentStore& store, const Document& doc, const std::optional<QByteArray>& pristine,
                              const ExportChoice& choice) {
    ExportOptions options = choice.options();
    options.assets = assetsFor(store, doc, choice.pageNumbers);
    options.customFonts = store.getSettings().customFonts;
    options.customFontDir = store.fontDir();
    return exportDocument(doc, pristine, options);
}

QString exportSummary(const ExportResult& r) {
    // The page count is given even at zero, the other counts only when they are not: "3 pages, 1
    // answer" says nothing of images.
    QString s = plural(r.pages, QStringLiteral("page"), QStringLiteral("pages"));
    if (r.answers) s += QStringLiteral(", ") + plural(r.answers, QStringLiteral("answer"), QStringLiteral("answers"));
    if (r.images) s += QStringLiteral(", ") + plural(r.images, QStringLiteral("image"), QStringLiteral("images"));
    if (r.audioTranscribed)
        s += QStringLiteral(". ") + plural(r.audioTranscribed, QStringLiteral("voice note went in as text"),
                                           QStringLiteral("voice notes went in as text"));
    if (r.audioSkipped)
        s += QStringLiteral(". ") +
             plural(r.audioSkipped, QStringLiteral("voice note stays"), QStringLiteral("voice notes stay")) +
             QStringLiteral(" in Wispel Notes (tap Transcribe first to bring the words along)");
    return s;
}

QString safeFileName(const QString& name) {
    static const QRegularExpression unsafe(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}<>:\"/\\\\|?*]"));
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com\\d|lpt\\d)(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression colon(QStringLiteral("\\s*:\\s*"));
    QString s = name;
    // Must come before the general replacement, which would make it "Worksheet 3- Rivers".
    s.replace(colon, QStringLiteral(" - ")); // "Worksheet 3: Rivers" reads "Worksheet 3 - Rivers"
    s.replace(unsafe, QStringLiteral("-"));
    s = s.simplified();
    // No hidden files, no "." or "..", nothing Windows would trim away.
    while (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    if (s.isEmpty()) s = QStringLiteral("Document");
    // "con.pdf" matches as well as "con", but "console.pdf" does not. The underscore goes in
    // before the length check so that it counts towards the limit.
    if (reserved.match(s).hasMatch()) s.prepend(QLatin1Char('_'));
    if (s.size() > MAX_NAME) {
        const QString ext = QFileInfo(s).suffix();
        // The dot counts with the suffix: a long name ending in ".pdf" keeps those 4 characters
        // and at most 196 of its stem. Ten or more characters after the last dot are taken as
        // ordinary text and may be cut.
        const qsizetype keep = ext.size() > 0 && ext.size() < 10 ? ext.size() + 1 : 0;
        QString stem = s.left(MAX_NAME - keep).trimmed();
        // Never cut a character in half.
        if (!stem.isEmpty() && stem.back().isHighSurrogate()) stem.chop(1);
        s = stem + (keep ? s.right(keep) : QString());
    }
    return s;
}

QString unusedPath(const QString& folder, const QString& fileName) {
    const QString safe = safeFileName(fileName);
    const QDir dir(folder);
    QString path = dir.filePath(safe);
    const QFileInfo info(safe);
    // completeBaseName cuts at the last dot only, so a second "a.b.pdf" becomes "a.b (2).pdf".
    const QString stem = info.suffix().isEmpty() ? safe : info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext));
    return path;
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A short write counts as a failure. Unless commit() succeeds, QSaveFile drops its temporary
    // file and whatever stood at `path` stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

// The names follow the order of `pages` and carry the page's own number, not its place in the
// list: pages 2 and 5 of "Essay.PDF" give "Essay — page 2.png" and "Essay — page 5.png". An empty
// list gives no names.
QStringList pictureNames(const QString& fileName, const QString& format, const QVector<int>& pages) {
    QString base = fileName.trimmed();
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) base.chop(4);
    if (base.isEmpty()) base = QStringLiteral("Document");
    QStringList names;
    if (pages.size() == 1) return {QStringLiteral("%1.%2").arg(base, format)};
    for (int n : pages)
        names.append(QStringLiteral("%1 — page %2.%3").arg(base).arg(n).arg(format));
    return names;
}

} // namespace wn
