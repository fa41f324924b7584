#pragma once
// What the update check is built with: the address of the release description, the public key packages must
// be signed with, and the version running. Without a key the build checks for nothing.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace wn {

struct UpdateConfig {
    QUrl endpoint;
    QByteArray publicKey; // the minisign public key file, base64
    QString runningVersion;
    QString appDir;       // the installed program's folder, where an update is staged
    QString platform;     // the key of this machine's package in the description
    QString siteUrl;      // named when an update cannot be installed
    int timeoutMs = 60'000;

    bool isConfigured() const;
    // The build's settings, this program's folder and version.
    static UpdateConfig fromBuild();
};

} // namespace wn
