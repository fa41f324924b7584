#include "drive/drive_config.h"

namespace wn {

DriveConfig DriveConfig::fromBuild() {
    return {QStringLiteral(WN_DRIVE_CLIENT_ID), QUrl(QStringLiteral(WN_GOOGLE_AUTH_URL)),
            QUrl(QStringLiteral(WN_GOOGLE_TOKEN_URL)), QUrl(QStringLiteral(WN_GOOGLE_API_URL)),
            QStringLiteral(WN_SITE_URL)};
}

bool DriveConfig::isConfigured() const {
    return !clientId.isEmpty() && !clientId.startsWith(QLatin1String("YOUR_"));
}

QString DriveConfig::blockedMessage() const {
    return QStringLiteral("Google Drive needs one more setup step in the installed app — open %1/notes/app/ in "
                          "your browser to use Drive for now.")
        .arg(siteUrl);
}

} // namespace wn
