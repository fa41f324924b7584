#pragma once
// The release description the update endpoint publishes: the newest version, its notes, and per platform
// where its package is and the package's signature.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace wn {

struct Release {
    QString version;
    QString notes;
    QString pubDate;
    QUrl packageUrl;        // this platform's package
    QByteArray signature;   // the package's minisign signature file (base64 in the description)
};

// This machine's key in `platforms`, such as "linux-x86_64".
QString updatePlatform();

// The description for `platform`; nothing when it cannot be read or names no package for it.
std::optional<Release> readRelease(const QByteArray& json, const QString& platform);

// Compares dotted version numbers ("1.0.10" is after "1.0.9"): negative, zero or positive. A version that is
// not dotted numbers is before every other.
int compareVersions(const QString& a, const QString& b);

} // namespace wn
