/*
 * Turns the published JSON into a Release for one platform and orders version numbers. Reading is
 * lenient until the end: a missing or mistyped field becomes an empty value, and one final check
 * decides whether enough is there. Notes and date may be empty.
 */
#include "update/release.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QSysInfo>

namespace wn {

QString updatePlatform() {
    QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == QLatin1String("arm64")) arch = QStringLiteral("aarch64");
    return QStringLiteral("linux-") + arch;
}

std::optional<Release> readRelease(const QByteArray& json, const QString& platform) {
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QJsonObject forHere = o.value(QStringLiteral("platforms")).toObject().value(platform).toObject();
    Release r;
    r.version = o.value(QStringLiteral("version")).toString().trimmed();
    // One leading "v" is dropped, so "v1.2.0" becomes "1.2.0", which compareVersions() can read as
    // numbers.
    if (r.version.startsWith(QLatin1Char('v'))) r.version.remove(0, 1);
    r.notes = o.value(QStringLiteral("notes")).toString().trimmed();
    r.pubDate = o.value(QStringLiteral("pub_date")).toString();
    r.packageUrl = QUrl(forHere.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    const auto signature = QByteArray::fromBase64Encoding(forHere.value(QStringLiteral("signature")).toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (signature) r.signature = *signature;
    const QString scheme = r.packageUrl.scheme();
    // Malformed JSON and an unknown platform also end here, since both leave the signature empty.
    if (r.version.isEmpty() || r.signature.isEmpty() || !r.packageUrl.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return r;
}

static std::optional<QList<int>> parts(const QString& version) {
    QList<int> numbers;
    for (const QString& part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // An empty part fails as well, so "1..2" and "" are not versions.
        if (!ok || n < 0) return std::nullopt;
        numbers.append(n);
    }
    return numbers;
}

int compareVersions(const QString& a, const QString& b) {
    const auto pa = parts(a), pb = parts(b);
    // With only one readable version that one is greater; two unreadable ones count as equal.
    if (!pa || !pb) return int(bool(pa)) - int(bool(pb));
    for (qsizetype i = 0; i < std::max(pa->size(), pb->size()); ++i) {
        // value() gives 0 past the end of the shorter list, so "1.2" equals "1.2.0".
        const int x = pa->value(i), y = pb->value(i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace wn
