/*
 * Turns the addresses fixed by the build into the default service and site.
 */
#include "settings/font_service.h"

namespace wn {

FontService defaultFontService() {
    return {QUrl(QStringLiteral(WN_FONTS_STYLESHEETS)), QStringLiteral(WN_FONTS_FILE_HOST)};
}

QUrl defaultSite() {
    return QUrl(QStringLiteral(WN_SITE_URL));
}

} // namespace wn
