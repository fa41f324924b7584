#include "update/update_config.h"

#include "update/minisign.h"
#include "update/release.h"
#include "update/staging.h"

#include <QCoreApplication>

namespace wn {

bool UpdateConfig::isConfigured() const {
    return endpoint.isValid() && !endpoint.isRelative() && readMinisignKey(publicKey).has_value();
}

UpdateConfig UpdateConfig::fromBuild() {
    UpdateConfig c;
    c.endpoint = QUrl(QStringLiteral(WN_UPDATE_URL));
    c.publicKey = QByteArrayLiteral(WN_UPDATE_PUBLIC_KEY);
    c.appDir = QCoreApplication::applicationDirPath();
    // What was last installed here, which is what an update replaces; a build run from its own folder has no
    // VERSION and goes by the version it was built as.
    c.runningVersion = versionIn(c.appDir);
    if (c.runningVersion.isEmpty()) c.runningVersion = QCoreApplication::applicationVersion();
    c.platform = updatePlatform();
    c.siteUrl = QStringLiteral(WN_SITE_URL);
    return c;
}

} // namespace wn
