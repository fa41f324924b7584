#include "update/update_config.h"

#include "update/minisign.h"
#include "update/release.h"

#include <QCoreApplication>

namespace wn {

bool UpdateConfig::isConfigured() const {
    return endpoint.isValid() && !endpoint.isRelative() && readMinisignKey(publicKey).has_value();
}

UpdateConfig UpdateConfig::fromBuild() {
    UpdateConfig c;
    c.endpoint = QUrl(QStringLiteral(WN_UPDATE_URL));
    c.publicKey = QByteArrayLiteral(WN_UPDATE_PUBLIC_KEY);
    c.runningVersion = QCoreApplication::applicationVersion();
    c.appDir = QCoreApplication::applicationDirPath();
    c.platform = updatePlatform();
    c.siteUrl = QStringLiteral(WN_SITE_URL);
    return c;
}

} // namespace wn
