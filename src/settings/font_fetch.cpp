/*
 * Gets a family's stylesheet, picks the font file addresses out of it and downloads them in turn.
 * fetchFont sends the first request; when it finishes, the handler fills in the font's record and
 * passes on to fetchFiles, which calls itself for the next address. One shared FetchedFont
 * collects the bytes or the error along the way, and each path ends by calling done. The handlers
 * hold the network manager by reference, so it must outlive the fetch.
 */
#include "settings/font_fetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <memory>

namespace wn {

static const QString UNREACHABLE = QStringLiteral("Could not reach Google Fonts. Check your connection.");

static QString unknownFont(const QString& name) {
    return QStringLiteral("\"%1\" isn't a font Google Fonts has. Check the spelling.").arg(name);
}

// "Roboto  Slab" gives family=Roboto+Slab:wght@400;700. Words are encoded singly, so the joining
// "+" stays as it is while a typed "&" becomes %26 and can't start a new parameter.
QUrl fontStylesheetUrl(const FontService& service, const QString& name) {
    QStringList words;
    for (const QString& word : name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.append(QString::fromLatin1(QUrl::toPercentEncoding(word)));
    QUrl url = service.stylesheets;
    // Slashes at the end are cut so that the joined path doesn't get a double one.
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    url.setPath(base + QStringLiteral("/css2"));
    url.setQuery(QStringLiteral("family=%1:wght@400;700&display=swap").arg(words.join(QLatin1Char('+'))),
                 QUrl::StrictMode);
    return url;
}

QStringList fontFileUrls(const QString& stylesheet, const QString& fileHost) {
    // Accepts single, double or no quotes and captures the address without them.
    static const QRegularExpression urlCall(QStringLiteral(R"(url\(\s*['"]?([^'")\s]+)['"]?\s*\))"));
    QStringList out;
    for (auto it = urlCall.globalMatch(stylesheet); it.hasNext();) {
        const QString address = it.next().captured(1);
        const QUrl url(address);
        // Relative and data: addresses fail this test and are skipped.
        const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
        // The whole host must match, so a subdomain of fileHost doesn't count.
        if (web && url.host().compare(fileHost, Qt::CaseInsensitive) == 0) out.append(address);
    }
    return out;
}

static QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url) {
    QNetworkRequest request(url);
    // A request that stalls is aborted and finishes with an error, so the handlers still run.
    request.setTransferTimeout(FONT_REQUEST_TIMEOUT_MS);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Wispel Notes/%1").arg(QCoreApplication::applicationVersion()));
    return network.get(request);
}

static int statusOf(QNetworkReply* reply) {
    // Gives 0 when no HTTP answer came at all.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Downloads the files one after the other; the first failure ends it.
static void fetchFiles(QNetworkAccessManager& network, std::shared_ptr<FetchedFont> fetched, QStringList urls,
                       std::function<void(const FetchedFont&)> done) {
    // Nothing left to fetch means success, with error still empty.
    if (urls.isEmpty()) {
        done(*fetched);
        return;
    }
    // takeFirst shortens this call's own list, and the finished handler captures what is left;
    // that is how the recursion ends.
    QNetworkReply* reply = get(network, QUrl(urls.takeFirst()));
    // A font file is a few hundred kilobytes; anything far bigger is not one.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // total is -1 while the size is unknown, so the bytes received are checked as well.
        if (received > MAX_FONT_FILE_BYTES || total > MAX_FONT_FILE_BYTES) {
            // Set before abort(), which makes the reply finish with an error; otherwise the
            // handler would report a connection problem.
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [&network, reply, fetched, urls, done] {
        reply->deleteLater();
        const QByteArray bytes = reply->readAll();
        if (reply->property("tooLarge").toBool()) {
            fetched->error = QStringLiteral("That font's files are too large to add.");
            done(*fetched);
            return;
        }
        // An empty body must count as a failure: an empty regular is how the code below knows that
        // the first file hasn't come yet, so the bold would land in its place.
        if (reply->error() != QNetworkReply::NoError || bytes.isEmpty()) {
            fetched->error = UNREACHABLE;
            done(*fetched);
            return;
        }
        (fetched->regular.isEmpty() ? fetched->regular : fetched->bold) = bytes;
        fetchFiles(network, fetched, urls, done);
    });
}

void fetchFont(QNetworkAccessManager& network, const FontService& service, const QString& name,
               std::function<void(const FetchedFont&)> done) {
    QNetworkReply* reply = get(network, fontStylesheetUrl(service, name));
    QObject::connect(reply, &QNetworkReply::finished, reply, [&network, reply, service, name, done] {
        reply->deleteLater();
        auto fetched = std::make_shared<FetchedFont>();
        // The service answers an unknown family with "400 Bad Request": that is a spelling, not a connection.
        if (statusOf(reply) == 400) {
            fetched->error = unknownFont(name);
            done(*fetched);
            return;
        }
        // Comes after the status test because Qt reports a 400 as an error too, and the spelling
        // message would be lost.
        if (reply->error() != QNetworkReply::NoError) {
            fetched->error = UNREACHABLE;
            done(*fetched);
            return;
        }
        const QStringList urls = fontFileUrls(QString::fromUtf8(reply->readAll()), service.fileHost);
        // A stylesheet without a usable address gets the same answer as an unknown name.
        if (urls.isEmpty()) {
            fetched->error = unknownFont(name);
            done(*fetched);
            return;
        }
        fetched->font.label = name;
        fetched->font.cssFamily = FONT_FAMILY_PREFIX + name;
        // Weights are told apart by order alone: the first address is taken as regular, the second
        // as bold.
        fetched->font.regularUrl = urls.at(0);
        if (urls.size() > 1) fetched->font.boldUrl = urls.at(1);
        fetched->font.exportsAsSans = urls.at(0).contains(QLatin1String(".woff2"), Qt::CaseInsensitive);
        // At most two files are fetched; with three addresses the third is ignored, and with one
        // the bold stays empty.
        fetchFiles(network, fetched, urls.mid(0, 2), done);
    });
}

} // namespace wn
