// The user's own fonts: asked of a font service on 127.0.0.1 (never the internet), kept in the data folder's
// font cache with their record, usable with the service gone, and nothing kept when a fetch fails.
#include "local_http.h"
#include "settings/font_fetch.h"
#include "settings_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace wn;

namespace {

// The fetch tests run a loopback server that hands out a stylesheet and font files, add a font
// through the Typing section, then check the settings record, the cache folder and the labels.
// Each server callback captures `base` by reference, because the address is known only once the
// server exists; `base` must therefore be filled in before the view sends its first request. The
// bytes served come from fonts in the source tree, and a file that can't be opened gives an empty
// array here.
QByteArray shippedFont(const QString& name) {
    QFile file(QStringLiteral(WN_TEST_DATA "/../../lib/fonts/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stylesheet naming a regular and a bold file on `host`, with a stray address elsewhere between them.
QByteArray stylesheet(const QUrl& base, const QString& ext = "ttf") {
    // The trailing slash is stripped so that "%1/files" doesn't get a double one. One address is
    // bare and the other quoted, so both ways of writing url() are read.
    return QStringLiteral("@font-face { font-weight: 400; src: url(%1/files/regular.%2) format('truetype'); }\n"
                          "@font-face { src: url(https://elsewhere.example/x.%2); }\n"
                          "@font-face { font-weight: 700; src: url('%1/files/bold.%2') format('truetype'); }\n")
        .arg(base.toString(QUrl::StripTrailingSlash), ext)
        .toUtf8();
}

// The settings view asking `service` for fonts, on Typing, with `name` typed and "Add" pressed.
void addThrough(SettingsFixture& f, const LocalHttpServer& service, const QString& name) {
    // The second value is the host the font files are on, which the stray address in the
    // stylesheet doesn't match. The sources must be set before relaunch(), since that is where the
    // new view receives them.
    f.sources.fonts = {service.url("/"), "127.0.0.1"};
    f.relaunch();
    f.open("typing");
    // Shows that the list starts empty, so a font found later can only come from this addition.
    QVERIFY(f.find<QLabel>("noFonts"));
    QTest::keyClicks(f.find<QLineEdit>("newFontName"), name);
    // The fetch goes on after this returns, so callers have to wait for its outcome with a QTRY
    // check.
    f.click("addFont");
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
  private slots:
    void stylesheetAddress_data();
    void stylesheetAddress();
    void addedFontWorksWithTheServiceGone();
    void failedFetchStoresNothing_data();
    void failedFetchStoresNothing();
    void woff2FontExportsAsSans();
};

void TestFonts::stylesheetAddress_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("two words") << "https://fonts.googleapis.com" << "Roboto Slab"
                               << "https://fonts.googleapis.com/css2?family=Roboto+Slab:wght@400;700&display=swap";
    // A mix of spaces and a tab becomes a single plus, and the slash ending the base isn't
    // doubled.
    QTest::newRow("runs of space") << "http://127.0.0.1:8080/" << "Patrick \t  Hand"
                                   << "http://127.0.0.1:8080/css2?family=Patrick+Hand:wght@400;700&display=swap";
    // Left as they are, "&" would end the family value and "#" would start a fragment, so they
    // become %26 and %23, and "=" becomes %3D. The base's own path, /fonts, is kept in front of
    // /css2.
    QTest::newRow("characters that would change the query")
        << "http://127.0.0.1:8080/fonts" << "A&B=C#1"
        << "http://127.0.0.1:8080/fonts/css2?family=A%26B%3DC%231:wght@400;700&display=swap";
}

void TestFonts::stylesheetAddress() {
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(QString, address);
    // The fully encoded form is compared because a decoded one could hide a missing escape.
    QCOMPARE(fontStylesheetUrl({QUrl(base), "fonts.gstatic.com"}, name).toString(QUrl::FullyEncoded), address);
}

void TestFonts::addedFontWorksWithTheServiceGone() {
    // Two different typefaces are served as regular and bold, so the byte comparison below would
    // notice if the files were swapped.
    const QByteArray regular = shippedFont("PatrickHand-Regular.ttf"), bold = shippedFont("Lora-Bold.ttf");
    QVERIFY(!regular.isEmpty() && !bold.isEmpty());
    QUrl base;
    LocalHttpServer service([&](const HttpRequest& r) -> HttpResponse {
        if (r.path == "/css2") return {200, "text/css", stylesheet(base)};
        if (r.path == "/files/regular.ttf") return {200, "font/ttf", regular};
        if (r.path == "/files/bold.ttf") return {200, "font/ttf", bold};
        // A request for any other path fails, so a wrongly built address can't pass unnoticed.
        return {404, "text/plain", "no"};
    });
    base = service.url("");
    SettingsFixture f;
    // The outer spaces are dropped from the label but the three inner ones stay, while the request
    // carries a single plus: "Patrick   Hand" is stored and "Patrick+Hand" is asked for.
    addThrough(f, service, "  Patrick   Hand ");
    // Read straight after the click, while the fetch is still under way: the button shows progress
    // and can't be pressed again.
    QCOMPARE(f.find<QAbstractButton>("addFont")->text(), QString("Checking…"));
    QVERIFY(!f.find<QAbstractButton>("addFont")->isEnabled());
    QTRY_COMPARE(f.store->getSettings().customFonts.size(), 1);
    f.settle();

    QCOMPARE(service.requests().first().query.queryItemValue("family", QUrl::FullyEncoded),
             QString("Patrick+Hand:wght@400;700"));
    // A fourth request would mean that something beyond the two wanted files was fetched from this
    // server.
    QCOMPARE(service.requests().size(), 3); // the stylesheet, then the two files
    const CustomFont font = f.store->getSettings().customFonts.first();
    QCOMPARE(font.label, QString("Patrick   Hand"));
    QCOMPARE(font.cssFamily, QString("WN Custom Patrick   Hand"));
    QVERIFY(font.boldUrl && font.boldUrl->endsWith("/files/bold.ttf"));
    QVERIFY(!font.exportsAsSans);
    QVERIFY(f.store->getSettings().updatedAt);
    QVERIFY(f.hooks.contains("typing"));
    QCOMPARE(f.find<QAbstractButton>("addFont")->text(), QString("Add"));
    QVERIFY(f.find<QLineEdit>("newFontName")->text().isEmpty());

    // Offline from now on: the next run still lists it, drawn in its own face from the cache.
    service.stop();
    // The sources still point at the stopped service, so the row has to come from the stored
    // record and the cached files.
    f.relaunch();
    f.open("typing");
    auto* row = f.find<QWidget>("font-" + font.id);
    QVERIFY(row);
    QCOMPARE(QDir(f.store->fontDir()).entryList(QDir::Files).size(), 2);
    // Cache files are named by the font's id plus a weight suffix, and must hold the served bytes
    // unchanged.
    for (const auto& [suffix, served] : {std::pair{"-regular.ttf", regular}, {"-bold.ttf", bold}}) {
        QFile cached(f.store->fontDir() + "/" + font.id + suffix);
        QVERIFY(cached.open(QIODevice::ReadOnly));
        QCOMPARE(cached.readAll(), served);
    }

    // Removing it takes its files too.
    row->findChild<QAbstractButton*>("removeFont")->click();
    f.settle();
    QVERIFY(f.store->getSettings().customFonts.isEmpty());
    QVERIFY(QDir(f.store->fontDir()).entryList(QDir::Files).isEmpty());
}

void TestFonts::failedFetchStoresNothing_data() {
    QTest::addColumn<int>("cssStatus");
    QTest::addColumn<bool>("withUrls");
    QTest::addColumn<int>("fileStatus");
    QTest::addColumn<QString>("message");
    const QString unreachable = "Could not reach Google Fonts. Check your connection.";
    const QString unknown = "\"Nosuch Face\" isn't a font Google Fonts has. Check the spelling.";
    // The style status decides the message: 500 reads as unreachable even though the body lists
    // files, while 400, or a 200 that names no files, reads as an unknown family.
    QTest::newRow("service failing") << 500 << true << 200 << unreachable;
    QTest::newRow("family unknown to the service") << 400 << false << 200 << unknown;
    QTest::newRow("stylesheet without files") << 200 << false << 200 << unknown;
    // Here the stylesheet succeeds and the files then fail, so the fetch must leave neither a
    // record nor a cached file behind.
    QTest::newRow("file missing") << 200 << true << 404 << unreachable;
    QTest::newRow("service gone") << 0 << true << 200 << unreachable;
}

void TestFonts::failedFetchStoresNothing() {
    QFETCH(int, cssStatus);
    QFETCH(bool, withUrls);
    QFETCH(int, fileStatus);
    QFETCH(QString, message);
    QUrl base;
    LocalHttpServer service([&](const HttpRequest& r) -> HttpResponse {
        if (r.path == "/css2")
            return {cssStatus, "text/css", withUrls ? stylesheet(base) : QByteArray("@font-face { }")};
        return {fileStatus, "font/ttf", fileStatus == 200 ? shippedFont("Lora-Regular.ttf") : QByteArray()};
    });
    base = service.url("");
    // Status 0 is never sent; it marks the row where the server is stopped before the view asks.
    if (cssStatus == 0) service.stop();
    SettingsFixture f;
    addThrough(f, service, "Nosuch Face");
    // The label may not exist until the fetch fails, so the wait checks that it is there before
    // asking whether it shows.
    QTRY_VERIFY(f.find<QLabel>("fontStatus") && f.find<QLabel>("fontStatus")->isVisibleTo(f.view.get()));
    QCOMPARE(f.find<QLabel>("fontStatus")->text(), message);
    QVERIFY(f.store->getSettings().customFonts.isEmpty());
    // An unset time shows that the failed attempt didn't save the settings at all.
    QVERIFY(!f.store->getSettings().updatedAt);
    QVERIFY(QDir(f.store->fontDir()).entryList(QDir::Files).isEmpty());
    QCOMPARE(f.find<QLineEdit>("newFontName")->text(), QString("Nosuch Face")); // kept for correcting
    QCOMPARE(f.find<QAbstractButton>("addFont")->text(), QString("Add"));
}

void TestFonts::woff2FontExportsAsSans() {
    QUrl base;
    LocalHttpServer service([&](const HttpRequest& r) -> HttpResponse {
        if (r.path == "/css2") return {200, "text/css", stylesheet(base, "woff2")};
        // The body is the WOFF2 signature and 64 zero bytes, with no usable glyphs, so the font
        // must be accepted without its outlines being readable.
        return {200, "font/woff2", QByteArray("wOF2") + QByteArray(64, '\0')};
    });
    base = service.url("");
    SettingsFixture f;
    addThrough(f, service, "Lexend Zetta");
    QTRY_COMPARE(f.store->getSettings().customFonts.size(), 1);
    QVERIFY(f.store->getSettings().customFonts.first().exportsAsSans);
    f.settle();
    QVERIFY(f.find<QLabel>("fontStatus")->text().startsWith("Lexend Zetta is added and will look right on screen, "
                                                            "but exports as plain Sans"));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
