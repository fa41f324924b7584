#pragma once
// Where Drive is reached and as whom: values the build supplies (the desktop OAuth client id, the file picker's
// key, Google's sign-in, token, Drive and picker addresses, the maker's site), so that tests can point them at a
// server of their own.
#include <QString>
#include <QUrl>

namespace wn {

struct DriveConfig {
    QString clientId; // the desktop OAuth client id; "YOUR_…" when the build supplies none
    QUrl authUrl;     // the consent page
    QUrl tokenUrl;    // where a sign-in code is redeemed
    QUrl apiUrl;      // Drive's files interface: "/drive/v3/…" and "/upload/drive/v3/…" under it
    QString siteUrl;  // the maker's site
    QString pickerKey = {}; // the API key Google's file picker is shown with; "YOUR_…" when the build supplies none
    QUrl pickerUrl = {};    // Google's picker script

    // The values this build was made with.
    static DriveConfig fromBuild();
    // The sign-in can run: the client id is supplied. A value counts as supplied unless it is empty or starts
    // with "YOUR_".
    bool isConfigured() const;
    // Google's file picker can be shown too: its key is supplied and the client id names its Cloud project.
    bool isPickerConfigured() const;
    // The picker's application id: the Cloud project's number, the digits before the client id's first hyphen.
    QString pickerAppId() const;
    // What every Drive action says when this build cannot reach Drive.
    QString blockedMessage() const;
};

// The one access Drive grants: the files this program made and the single files the user hands it.
inline const QString DRIVE_SCOPE = QStringLiteral("https://www.googleapis.com/auth/drive.file");

} // namespace wn
