// The update check against a release served from 127.0.0.1, with packages signed by the minisign tool and a
// throw-away key: a good package is unpacked and offered with its notes, and offered again at the next start
// until it is installed; a tampered package, another key, a signature cut short, a package that is not the
// version described, a downgrade and an unreachable server each leave nothing behind; an install that fails
// part-way puts every file back.
#include "local_http.h"
#include "update/minisign.h"
#include "update/staging.h"
#include "update/update_check.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

static const QString PLATFORM = QStringLiteral("linux-test");

static void run(const QString& program, const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, qPrintable(program + ": " + p.readAllStandardError()));
}

static void write(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A maker with a key: makes packages of the program's folder and signs them.
struct Maker {
    QTemporaryDir dir;
    explicit Maker(const QString& name = QStringLiteral("key")) : name(name) {
        run("minisign", {"-G", "-W", "-p", name + ".pub", "-s", name + ".sec"}, dir.path());
    }
    QString name;
    QByteArray publicKey() const { return read(dir.filePath(name + ".pub")).toBase64(); }

    QByteArray package(const QString& version) {
        const QString tree = dir.filePath("tree-" + version);
        write(tree + "/VERSION", version.toUtf8() + "\n");
        write(tree + "/wispel-notes", "program " + version.toUtf8(), true);
        write(tree + "/lib/fonts/new.ttf", "font");
        const QString archive = dir.filePath(version + ".tar.gz");
        run("tar", {"-czf", archive, "-C", tree, "."}, dir.path());
        return read(archive);
    }
    QByteArray sign(const QByteArray& package, bool legacy = false) {
        write(dir.filePath("p"), package);
        QFile::remove(dir.filePath("p.minisig"));
        QStringList args{"-S", "-s", name + ".sec", "-m", "p"};
        if (legacy) args << "-l";
        run("minisign", args, dir.path());
        return read(dir.filePath("p.minisig"));
    }
};

// The release server: the description and one package.
struct Server {
    QByteArray description;
    QByteArray package;
    int packageRequests = 0;
    LocalHttpServer http{[this](const HttpRequest& r) {
        if (r.path == "/notes/desktop/latest.json") return HttpResponse{200, "application/json", description};
        if (r.path == "/pkg.tar.gz") {
            ++packageRequests;
            return HttpResponse{200, "application/gzip", package};
        }
        return HttpResponse{404, "text/plain", "no"};
    }};
    void publish(const QString& version, const QByteArray& pkg, const QByteArray& signature) {
        package = pkg;
        const QJsonObject here{{"url", http.url("/pkg.tar.gz").toString()}, {"signature", QString::fromLatin1(signature.toBase64())}};
        description = QJsonDocument(QJsonObject{{"version", version},
                                                {"notes", "  Faster.  "},
                                                {"pub_date", "2026-12-01T00:00:00Z"},
                                                {"platforms", QJsonObject{{PLATFORM, here}}}})
                          .toJson();
    }
};

// The installed program, version 1.0.4.
struct Installed {
    QTemporaryDir dir;
    Installed() {
        write(dir.filePath("VERSION"), "1.0.4\n");
        write(dir.filePath("wispel-notes"), "program 1.0.4", true);
    }
    UpdateConfig config(const Server& server, const QByteArray& key) const {
        UpdateConfig c;
        c.endpoint = server.http.url("/notes/desktop/latest.json");
        c.publicKey = key;
        c.runningVersion = "1.0.4";
        c.appDir = dir.path();
        c.platform = PLATFORM;
        c.timeoutMs = 5000;
        return c;
    }
    QStringList leftovers() const {
        return QDir(dir.filePath("update")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// The installed folder but its waiting update: each file's bytes, and whether it runs, by relative path.
static QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> entries;
    const QDir root(dir);
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = root.relativeFilePath(entry.filePath());
        if (name == "update" || name.startsWith("update/")) continue;
        entries[name] = entry.isDir() ? QByteArray("(folder)") : read(entry.filePath()) + (entry.isExecutable() ? " (runs)" : "");
    }
    return entries;
}

// Runs one check to its end; what it offered, each as the version and its notes.
static QStringList check(const UpdateConfig& config) {
    QNetworkAccessManager network;
    UpdateCheck update(config, network);
    QStringList offered;
    QObject::connect(&update, &UpdateCheck::ready, [&](const QString& v) { offered.append(v + ": " + update.readyNotes()); });
    QSignalSpy ended(&update, &UpdateCheck::ended);
    update.start();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000); }();
    return offered;
}

class UpdateTest : public QObject {
    Q_OBJECT
  private slots:
    void aGoodPackageIsStagedOfferedAgainAndInstalled() {
        Maker maker;
        Server server;
        Installed app;
        const QByteArray pkg = maker.package("1.0.5");
        server.publish("1.0.5", pkg, maker.sign(pkg));
        const UpdateConfig config = app.config(server, maker.publicKey());
        QCOMPARE(check(config), QStringList{"1.0.5: Faster."});
        QCOMPARE(read(app.dir.filePath("wispel-notes")), QByteArray("program 1.0.4")); // nothing runs unasked

        // "Later": the next start offers the same version and notes at once, without downloading it again.
        server.description.clear();
        QCOMPARE(check(config), QStringList{"1.0.5: Faster."});
        QCOMPARE(server.packageRequests, 1);

        QNetworkAccessManager network;
        UpdateCheck update(config, network);
        QSignalSpy installed(&update, &UpdateCheck::installed);
        QThread* heardOn = nullptr;
        connect(&update, &UpdateCheck::installed, this, [&] { heardOn = QThread::currentThread(); });
        update.install();
        QVERIFY(installed.isEmpty()); // the copying runs away from the interface, which hears of it later
        QVERIFY(installed.wait());
        QCOMPARE(installed.takeFirst().at(0).toString(), QString());
        QCOMPARE(heardOn, thread());
        QCOMPARE(read(app.dir.filePath("wispel-notes")), QByteArray("program 1.0.5"));
        QVERIFY(QFileInfo(app.dir.filePath("wispel-notes")).isExecutable());
        QCOMPARE(read(app.dir.filePath("lib/fonts/new.ttf")), QByteArray("font"));
        QVERIFY(app.leftovers().isEmpty());
        update.install();
        QVERIFY(installed.wait());
        QCOMPARE(installed.takeFirst().at(0).toString(), QStringLiteral("nothing newer is waiting to be installed"));
    }

    // A folder stands where the update has a file, so that file cannot be replaced: files go in name order
    // with VERSION last, and whichever fails, the folder is left exactly as it was and the update still waits.
    void aFailedInstallPutsEveryFileBack_data() {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("the version file, after the program and the fonts") << "VERSION";
        QTest::newRow("the program, after the fonts") << "wispel-notes";
    }
    void aFailedInstallPutsEveryFileBack() {
        QFETCH(QString, blocked);
        Maker maker;
        Installed app;
        QCOMPARE(stagePackage(app.dir.path(), maker.package("1.0.5"), "1.0.5"), QString());
        QVERIFY(QFile::remove(app.dir.filePath(blocked)));
        write(app.dir.filePath(blocked + "/kept"), "in the way");
        const QMap<QString, QByteArray> before = snapshot(app.dir.path());

        const QString error = installStaged(app.dir.path());
        QVERIFY2(error.contains(blocked), qPrintable(error));
        QCOMPARE(snapshot(app.dir.path()), before);
        QCOMPARE(stagedVersion(app.dir.path(), "1.0.4").value_or(""), QString("1.0.5"));

        // Out of the way, the same update goes in.
        QVERIFY(QDir(app.dir.filePath(blocked)).removeRecursively());
        QCOMPARE(installStaged(app.dir.path()), QString());
        QCOMPARE(read(app.dir.filePath("wispel-notes")), QByteArray("program 1.0.5"));
        QCOMPARE(read(app.dir.filePath("VERSION")), QByteArray("1.0.5\n"));
    }

    void aLegacySignatureIsAcceptedToo() {
        Maker maker;
        const QByteArray pkg = maker.package("1.0.5");
        const std::optional<MinisignKey> key = readMinisignKey(maker.publicKey());
        QVERIFY(key);
        QCOMPARE(verifyMinisign(pkg, maker.sign(pkg, true), *key), QString());
        QCOMPARE(verifyMinisign(pkg + "x", maker.sign(pkg, true), *key), QStringLiteral("the package does not match its signature"));
    }

    void refusedPackagesLeaveNothing_data() {
        QTest::addColumn<QString>("described");
        QTest::addColumn<QString>("packed");
        QTest::addColumn<QString>("fault");
        QTest::newRow("tampered package") << "1.0.5" << "1.0.5" << "tamper";
        QTest::newRow("another key") << "1.0.5" << "1.0.5" << "key";
        QTest::newRow("signature cut short") << "1.0.5" << "1.0.5" << "truncate";
        QTest::newRow("trusted comment altered") << "1.0.5" << "1.0.5" << "comment";
        QTest::newRow("not the version described") << "1.0.5" << "1.0.3" << "";
        QTest::newRow("downgrade") << "1.0.3" << "1.0.3" << "";
        QTest::newRow("same version") << "1.0.4" << "1.0.4" << "";
        QTest::newRow("server gone") << "1.0.5" << "1.0.5" << "offline";
        QTest::newRow("not a package") << "1.0.5" << "" << "";
    }
    void refusedPackagesLeaveNothing() {
        QFETCH(QString, described);
        QFETCH(QString, packed);
        QFETCH(QString, fault);
        Maker maker;
        Server server;
        Installed app;
        const QByteArray pkg = packed.isEmpty() ? QByteArray("not a tar") : maker.package(packed);
        QByteArray signature = maker.sign(pkg);
        if (fault == "truncate") signature.chop(30);
        if (fault == "comment") signature.replace("trusted comment: ", "trusted comment: 2.0 ");
        server.publish(described, pkg, signature);
        if (fault == "tamper") server.package[server.package.size() / 2] ^= 1;
        QByteArray key = maker.publicKey();
        if (fault == "key") key = Maker("other").publicKey();
        if (fault == "offline") server.http.stop();

        QCOMPARE(check(app.config(server, key)), QStringList());
        QVERIFY2(app.leftovers().isEmpty(), qPrintable(app.leftovers().join(", ")));
        QCOMPARE(read(app.dir.filePath("wispel-notes")), QByteArray("program 1.0.4"));
        if (compareVersions(described, "1.0.4") <= 0) QCOMPARE(server.packageRequests, 0);
    }

    void versionsCompareAsNumbers() {
        QVERIFY(compareVersions("1.0.10", "1.0.9") > 0);
        QVERIFY(compareVersions("1.1", "1.0.9") > 0);
        QCOMPARE(compareVersions("1.0", "1.0.0"), 0);
        QVERIFY(compareVersions("1.0.x", "0.1") < 0);
    }
};

QTEST_GUILESS_MAIN(UpdateTest)
#include "tst_update.moc"
