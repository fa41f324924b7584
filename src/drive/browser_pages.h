#pragma once
// The pages this program shows in the user's browser from its loopback listener: the note that ends a visit to
// Google, and the page that hosts Google's file picker.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace wn {

// `heading` over "You can close this tab and go back to Wispel Notes.", centred in the system's font.
QByteArray closingPage(const QString& title, const QString& heading);

inline const QString PICKER_TITLE = QStringLiteral("Open a worksheet from Drive");

struct PickerPage {
    QUrl script;     // Google's picker script
    QString token;   // the access token the picker is shown with
    QString key;     // the picker's API key
    QString appId;   // the Cloud project the chosen file is granted to
    QString state;   // what the hand-back must carry
    QString handBack; // the listener's path for the hand-back
};

// Loads the picker script and shows the picker: PDFs of the user's own Drive (folders shown for browsing) and
// PDFs shared with the user. The choice comes back to `handBack` as action=picked with the file's id and
// name; action=cancelled when the picker is closed, closed when the tab is, failed when the script cannot load.
QByteArray pickerPage(const PickerPage& page);

} // namespace wn
