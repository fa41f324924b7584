#pragma once
// Fetching a font the user names from the stylesheet service: the family's stylesheet, then its regular
// (400) and bold (700) files. Every request has a time-out; a failure comes back as the sentence to show.
#include "model/settings.h"
#include "settings/font_service.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class QNetworkAccessManager;

namespace wn {

struct FetchedFont {
    QString error; // empty when the files came
    CustomFont font; // label, cssFamily, addresses and exportsAsSans; no id yet
    QByteArray regular;
    QByteArray bold; // empty when the family has no bold file
};

inline const QString FONT_FAMILY_PREFIX = QStringLiteral("WN Custom ");
inline constexpr int FONT_REQUEST_TIMEOUT_MS = 20000;
inline constexpr qint64 MAX_FONT_FILE_BYTES = 20LL * 1024 * 1024;

// The stylesheet address for a family: "/css2" with family = the name, each run of white space made one
// "+", followed by ":wght@400;700", and display = "swap".
QUrl fontStylesheetUrl(const FontService& service, const QString& name);
// Every web (https or http) url(…) address in the stylesheet that is on `fileHost`, in order.
QStringList fontFileUrls(const QString& stylesheet, const QString& fileHost);

// Fetches `name` (already trimmed, not empty) and calls `done` once on the calling thread.
void fetchFont(QNetworkAccessManager& network, const FontService& service, const QString& name,
               std::function<void(const FetchedFont&)> done);

} // namespace wn
