/*
 * Turns the exceptions of the export and of the settings read into plain values, so callers on a
 * worker thread need no handlers of their own. A caller tests the error text before using the
 * result.
 */
#include "app/finished_pdf.h"

#include "handin/finished_file.h"
#include "store/document_store.h"

namespace wn {

FinishedPdf buildFinishedPdf(DocumentStore& store, const Document& doc, const std::optional<QByteArray>& pristine,
                             const ExportChoice& choice) {
    FinishedPdf built;
    try {
        built.result = buildExportBytes(store, doc, pristine, choice);
    } catch (const UnsupportedCharactersError& e) {
        // At most six characters are named, to keep the notice short: of nine unsupported ones,
        // the first six are listed.
        built.error = QStringLiteral("Cannot export — these characters need a font Wispel Notes does not bundle yet: ") +
                      QStringList(e.characters.mid(0, 6)).join(QLatin1Char(' '));
    } catch (const std::exception& e) {
        built.error = QStringLiteral("Export failed: %1").arg(QString::fromUtf8(e.what()));
    }
    return built;
}

Settings settingsOrDefaults(DocumentStore& store) {
    try {
        return store.getSettings();
    } catch (const std::exception&) {
        return Settings{};
    }
}

} // namespace wn
