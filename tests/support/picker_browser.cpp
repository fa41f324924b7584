/*
 * Plays the browser's part in steps: visitPickerPage reads the page's values and script address,
 * chooseInPicker uses them to pick a file, and handBack returns the answer to the program. Each
 * step goes through browse, which blocks its caller but keeps events running, so servers on the
 * same thread can answer.
 */
#include "picker_browser.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>

std::pair<int, QByteArray> browse(QNetworkAccessManager& browser, const QUrl& url) {
    QNetworkRequest request(url);
    // A server that hangs ends the request after ten seconds; without an answer the status
    // attribute is unset and reads as 0.
    request.setTransferTimeout(10000);
    QNetworkReply* reply = browser.get(request);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    if (!reply->isFinished()) wait.exec();
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

PickerVisit visitPickerPage(QNetworkAccessManager& browser, const QUrl& page) {
    PickerVisit visit;
    visit.page = page;
    const auto [status, html] = browse(browser, page);
    visit.status = status;
    // The dot does not match a line break, so the JSON must stand on one line; otherwise the
    // values stay empty.
    static const QRegularExpression values(R"re(<script type="application/json" id="picker">(.*?)</script>)re");
    static const QRegularExpression script(R"re(<script src="([^"]*)")re");
    const QString text = QString::fromUtf8(html);
    visit.values = QJsonDocument::fromJson(values.match(text).captured(1).toUtf8()).object();
    visit.script = QUrl(script.match(text).captured(1).replace(QLatin1String("&amp;"), QLatin1String("&")));
    return visit;
}

QJsonObject chooseInPicker(QNetworkAccessManager& browser, const PickerVisit& visit, const QString& fileId) {
    // Keeps the script's host and port and replaces its path.
    QUrl choose = visit.script.resolved(QUrl(QStringLiteral("/picker/choose")));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("oauth_token"), visit.values.value("token").toString());
    q.addQueryItem(QStringLiteral("developerKey"), visit.values.value("key").toString());
    q.addQueryItem(QStringLiteral("appId"), visit.values.value("appId").toString());
    q.addQueryItem(QStringLiteral("id"), fileId);
    choose.setQuery(q);
    return QJsonDocument::fromJson(browse(browser, choose).second).object();
}

int handBack(QNetworkAccessManager& browser, const PickerVisit& visit, QList<std::pair<QString, QString>> answer) {
    // A state brought by the test wins, so a wrong one can be tried.
    if (std::none_of(answer.begin(), answer.end(), [](const auto& item) { return item.first == "state"; }))
        answer.append({"state", visit.values.value("state").toString()});
    QStringList query;
    for (const auto& [key, value] : answer) query.append(key + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QUrl back = visit.page.resolved(QUrl(visit.values.value("handBack").toString()));
    // The values are already encoded, a&b as a%26b, and StrictMode takes the string as it is.
    back.setQuery(query.join('&'), QUrl::StrictMode);
    return browse(browser, back).first;
}
