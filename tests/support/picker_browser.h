#pragma once
// The user's browser at the program's file-picker page, played by a test: it reads the page, chooses a file in
// the fake's stand-in picker with what the page carries (which grants the program that file), and hands the
// answer back to the program's listener as the page's script does.
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

struct PickerVisit {
    QUrl page;          // where the program sent the browser
    int status = 0;     // how the page was answered
    QJsonObject values; // what the page hands the picker: token, key, appId, title, state, handBack
    QUrl script;        // the picker script the page loads
};

// GETs `url`, waiting for the answer: its status and body (status 0 when nothing came).
std::pair<int, QByteArray> browse(QNetworkAccessManager& browser, const QUrl& url);
PickerVisit visitPickerPage(QNetworkAccessManager& browser, const QUrl& page);
// The stand-in picker's answer to the user choosing `fileId`: {"action": "picked", "docs": [{id, name}]}.
QJsonObject chooseInPicker(QNetworkAccessManager& browser, const PickerVisit& visit, const QString& fileId);
// Requests the hand-back with `answer`, each value percent-encoded as the page's script does, and the page's
// state (unless `answer` brings one); the listener's status.
int handBack(QNetworkAccessManager& browser, const PickerVisit& visit, QList<std::pair<QString, QString>> answer);
