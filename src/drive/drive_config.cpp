/*
 * Turns build-time values into the Drive settings and decides from them whether sign-in and the
 * file picker can run; the picker check builds on the sign-in check and on the project number cut
 * from the client id.
 */
#include "drive/drive_config.h"

#include <algorithm>

namespace wn {

DriveConfig DriveConfig::fromBuild() {
    return {QStringLiteral(WN_DRIVE_CLIENT_ID), QUrl(QStringLiteral(WN_GOOGLE_AUTH_URL)),
            QUrl(QStringLiteral(WN_GOOGLE_TOKEN_URL)), QUrl(QStringLiteral(WN_GOOGLE_API_URL)),
            QStringLiteral(WN_SITE_URL), QStringLiteral(WN_DRIVE_PICKER_KEY), QUrl(QStringLiteral(WN_GOOGLE_PICKER_URL))};
}

static bool supplied(const QString& value) {
    return !value.isEmpty() && !value.startsWith(QLatin1String("YOUR_"));
}

bool DriveConfig::isConfigured() const {
    return supplied(clientId);
}

bool DriveConfig::isPickerConfigured() const {
    return isConfigured() && supplied(pickerKey) && !pickerAppId().isEmpty();
}

QString DriveConfig::pickerAppId() const {
    // "12345-ab" gives "12345". A missing hyphen (-1) or a leading one (0) leaves nothing to take,
    // and so no id.
    const qsizetype hyphen = clientId.indexOf(QLatin1Char('-'));
    const QString project = hyphen > 0 ? clientId.left(hyphen) : QString();
    if (project.isEmpty() || !std::all_of(project.begin(), project.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return project;
}

QString DriveConfig::blockedMessage() const {
    // The text supplies the slash after the site, so siteUrl comes without one at its end.
    return QStringLiteral("Google Drive needs one more setup step in the installed app — open %1/notes/app/ in "
                          "your browser to use Drive for now.")
        .arg(siteUrl);
}

} // namespace wn
