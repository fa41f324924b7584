#pragma once
// Where the settings view reaches outside the program: the font service (the stylesheet service asked for a
// family, and the host its font files must be on), the maker's web site, and the changelog. The addresses are
// settings of the build, so a test can point them at a server of its own.
#include <QString>
#include <QUrl>

namespace wn {

// The maker's web site.
QUrl defaultSite();

struct FontService {
    QUrl stylesheets; // the service's base address; "/css2" is asked of it
    QString fileHost; // only addresses on this host are taken as font files
};

FontService defaultFontService();

class DriveSession;
class SyncRunner;

struct SettingsSources {
    FontService fonts = defaultFontService();
    // Google Drive and sync, when the shell offers them.
    DriveSession* drive = nullptr;
    SyncRunner* sync = nullptr;
    QUrl site = defaultSite(); // the help pages are under "/help/", the privacy page under "/privacy/"
    QString changelog;         // the changelog file; empty: the one beside the program
};

} // namespace wn
