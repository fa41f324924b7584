// Two data folders play two devices syncing through a fake Google on 127.0.0.1: settings go both ways and
// settle, documents are sent and fetched, a document changed elsewhere is kept beside this device's version,
// a version taken in place keeps what belongs to this device, an open document is left alone, a locked one
// never leaves, and a failed upload stops the pass before the index is written.
#include "drive/drive_session.h"
#include "fake_google.h"

#include <QDateTime>
#include "scheduled_passes.h"
#include "model/page_object.h"
#include "store/document_store.h"
#include "sync/fingerprint.h"
#include "sync/sync_now.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

struct Cloud {
    FakeGoogle google;
    QNetworkAccessManager network;
    QNetworkAccessManager browser;
    DriveSession session{{"123-abc.apps.example", google.authUrl(), google.tokenUrl(), google.apiUrl(), "https://site.example"},
                         network, [this](const QUrl& url) {
                             QNetworkReply* reply = browser.get(QNetworkRequest(url));
                             QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
                             return true;
                         }};
};

struct Device {
    QTemporaryDir dir;
    DocumentStore store{dir.path()};
    SyncRunner runner;
    QStringList progress;
    explicit Device(Cloud& cloud) : runner(cloud.session, store) {}

    SyncOutcome sync(bool documents) {
        std::optional<SyncOutcome> outcome;
        runner.syncNow(documents, [this](const QString& p) { progress.append(p); },
                       [&](const SyncOutcome& o) { outcome = o; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 20000); }();
        return outcome.value_or(SyncOutcome{{}, "no outcome"});
    }
};

static Document sheet(const QString& id, const QString& title, int answers) {
    Document d = makeBlankDocument(title);
    d.id = id;
    d.sync = true;
    for (int i = 0; i < answers; ++i)
        d.pages[0].objects.append(makeTextObject(10, 10 + 20 * i, 100, {11, QStringLiteral("answer %1").arg(i)}));
    return d;
}

static QString firstAnswer(const Document& d) { return d.pages.value(0).objects.value(0).text; }

// The document made on A, sent, and fetched by B.
static void agree(Device& a, Device& b, Document d) {
    a.store.putDoc(d);
    QCOMPARE(a.sync(true).result.pushed, 1);
    QCOMPARE(b.sync(true).result.pulled, 1);
}

// The user writes another first answer in "d" on this device.
static void writeAnswer(Device& device, const QString& text) {
    Document d = *device.store.getDoc("d");
    d.pages[0].objects[0].text = text;
    device.store.putDoc(d);
}

// The record with the value at a dotted path of its JSON put in (an undefined value: taken out).
static Document withField(const Document& d, const QString& path, const QJsonValue& value) {
    const QStringList keys = path.split('.');
    QJsonObject record = d.toJson();
    QJsonObject inner = keys.size() > 1 ? record.value(keys[0]).toObject() : record;
    if (value.isUndefined())
        inner.remove(keys.last());
    else
        inner.insert(keys.last(), value);
    if (keys.size() > 1) record.insert(keys[0], inner);
    else record = inner;
    return Document::fromJson(record);
}

static QJsonValue fieldAt(const Document& d, const QString& path) {
    const QStringList keys = path.split('.');
    const QJsonObject record = d.toJson();
    return keys.size() > 1 ? record.value(keys[0]).toObject().value(keys[1]) : record.value(path);
}

static const QJsonValue NONE(QJsonValue::Undefined);

static const QString SETTINGS_FOLDER = QStringLiteral("sync-folder");

class SyncTest : public QObject {
    Q_OBJECT
  private slots:
    void fingerprintsAreStable() {
        Document d = sheet("d", "Cells", 2);
        const QString print = fingerprint(d);
        QVERIFY(fingerprintText(d).startsWith(R"({"title":"Cells","category":"Unsorted","pages":[{"n":1,"objects":[{)"));
        QVERIFY(print.endsWith("-" + QString::number(fingerprintText(d).size())));
        d.updatedAt += 5;
        d.favourite = true;
        QCOMPARE(fingerprint(d), print); // opening and flagging changes nothing that syncs
        d.pages[0].objects[0].text = "changed";
        QVERIFY(fingerprint(d) != print);
        // The hash of a known text: {"title":"","category":"","pages":[]}.
        Document empty;
        empty.category.clear();
        QCOMPARE(fingerprintText(empty), QStringLiteral(R"({"title":"","category":"","pages":[]})"));
        quint32 h = 5381;
        for (QChar c : fingerprintText(empty)) h = (h * 33) ^ c.unicode();
        QCOMPARE(fingerprint(empty), QString::number(h, 36) + "-37");
    }

    void settingsTravelAndSettle() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        a.store.putSettings({{"documents", QJsonObject{{"studentName", "Nur Aisyah"}}}, {"updatedAt", 1000}});
        SyncOutcome first = a.sync(false);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QCOMPARE(first.result.settings, QStringLiteral("sent"));
        QCOMPARE(a.progress, QStringList{"Settings…"});
        QCOMPARE(cloud.google.named("Wispel Notes sync").size(), 1);
        QCOMPARE(cloud.google.named("settings.json").size(), 1);
        QCOMPARE(b.sync(false).result.settings, QStringLiteral("received"));
        QCOMPARE(b.store.getSettings().documents.studentName, QStringLiteral("Nur Aisyah"));
        QCOMPARE(a.sync(false).result.settings, QStringLiteral("unchanged"));
        QCOMPARE(b.sync(false).result.settings, QStringLiteral("unchanged"));
        // A later change on the second device comes back.
        b.store.putSettings({{"documents", QJsonObject{{"studentName", "Aisyah"}}},
                             {"updatedAt", QDateTime::currentMSecsSinceEpoch()}});
        QCOMPARE(b.sync(false).result.settings, QStringLiteral("sent"));
        QCOMPARE(a.sync(false).result.settings, QStringLiteral("received"));
        QCOMPARE(a.store.getSettings().documents.studentName, QStringLiteral("Aisyah"));
        QCOMPARE(cloud.google.named("settings.json").size(), 1); // replaced, never doubled
        QVERIFY(cloud.google.named("settings.json.part").isEmpty());
    }

    void documentsGoBothWaysAndNothingIsOverwritten() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        Document d = sheet("d", "Cells", 1);
        a.store.putDoc(d);
        Document stays = sheet("home", "Only here", 1);
        stays.sync = false;
        a.store.putDoc(stays);

        SyncOutcome sent = a.sync(true);
        QVERIFY2(sent.error.isEmpty(), qPrintable(sent.error));
        QCOMPARE(sent.result.pushed, 1);
        QCOMPARE(a.store.getDoc("d")->syncedFingerprint, fingerprint(*a.store.getDoc("d")));
        QVERIFY(cloud.google.named("doc-home.json").isEmpty());

        SyncOutcome fetched = b.sync(true);
        QCOMPARE(fetched.result.pulled, 1);
        QVERIFY(b.store.getDoc("d")->sync);
        QCOMPARE(firstAnswer(*b.store.getDoc("d")), QStringLiteral("answer 0"));
        QCOMPARE(b.sync(true).result.pushed, 0); // nothing new either way

        // Both devices edit the same worksheet.
        writeAnswer(b, "written on B");
        writeAnswer(a, "written on A");
        QCOMPARE(b.sync(true).result.pushed, 1);
        const SyncOutcome both = a.sync(true);
        QVERIFY2(both.error.isEmpty(), qPrintable(both.error));
        QCOMPARE(both.result.conflicts, QStringList{"Cells (from your other device)"});
        QCOMPARE(firstAnswer(*a.store.getDoc("d")), QStringLiteral("written on A"));
        const Document kept = *a.store.getDoc("d-other");
        QCOMPARE(firstAnswer(kept), QStringLiteral("written on B"));
        QVERIFY(!kept.sync);
        QVERIFY(a.progress.contains("Sending Cells…"));
        // The document file on Drive is A's now; B's edit lives on in A's copy.
        const QJsonObject onDrive = QJsonDocument::fromJson(cloud.google.named("doc-d.json").value(0).content).object();
        QCOMPARE(firstAnswer(Document::fromJson(onDrive)), QStringLiteral("written on A"));
    }

    // Changed on one device only: the other takes that version, no copy is made, and passes then settle.
    void anEditOnOneSideTravelsAndSettles() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        agree(a, b, sheet("d", "Cells", 1));
        writeAnswer(b, "written on B");
        QCOMPARE(b.sync(true).result.pushed, 1);
        const SyncOutcome took = a.sync(true);
        QCOMPARE(took.result.pulled, 1);
        QVERIFY(took.result.conflicts.isEmpty());
        QCOMPARE(firstAnswer(*a.store.getDoc("d")), QStringLiteral("written on B"));
        for (int pass = 0; pass < 2; ++pass)
            for (Device* d : {&a, &b}) {
                const SyncOutcome o = d->sync(true);
                QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
                QCOMPARE(o.result.pushed + o.result.pulled + int(o.result.conflicts.size()), 0);
            }
        QVERIFY(!a.store.getDoc("d-other") && !b.store.getDoc("d-other"));
    }

    // Drive may end a page of results early, here on files of the same name this program cannot see: the
    // sync folder and its files are still found on a later page, never made a second time.
    void findsItsFolderPastAPageItCannotSee() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        agree(a, b, sheet("d", "Cells", 1));
        const QString folder = cloud.google.named(SYNC_FOLDER).value(0).id;
        const qint64 later = QDateTime::currentMSecsSinceEpoch() + 3600'000;
        cloud.google.addFile({{}, SYNC_FOLDER, "application/vnd.google-apps.folder", {}, {}, later, false});
        for (const FakeDriveFile& f : cloud.google.files())
            if (f.appAccess && f.parents.contains(folder))
                cloud.google.addFile({{}, f.name, f.mimeType, {folder}, "theirs", later, false});
        cloud.google.pageLimit = 1;
        writeAnswer(b, "written on B");
        QCOMPARE(b.sync(true).result.pushed, 1);
        QCOMPARE(a.sync(true).result.pulled, 1);
        QCOMPARE(firstAnswer(*a.store.getDoc("d")), QStringLiteral("written on B"));
        int folders = 0;
        for (const FakeDriveFile& f : cloud.google.files())
            if (f.appAccess && f.name == SYNC_FOLDER) ++folders;
        QCOMPARE(folders, 1);
    }

    // The same worksheet imported on both devices shares its id; the second to sync keeps the first's version.
    void theSameIdFromTwoDevicesKeepsBoth() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        Document theirs = sheet("same", "Rivers", 1);
        a.store.putDoc(theirs);
        Document mine = sheet("same", "Rivers", 2);
        b.store.putDoc(mine);
        QCOMPARE(a.sync(true).result.pushed, 1);
        const SyncOutcome second = b.sync(true);
        QCOMPARE(second.result.conflicts, QStringList{"Rivers (from your other device)"});
        QCOMPARE(b.store.getDoc("same-other")->pages[0].objects.size(), 1);
        QCOMPARE(b.store.getDoc("same")->pages[0].objects.size(), 2);
    }

    // What belongs to a device (where its PDF is, its kept copy, its hand-in, due day, study session, star and
    // zoom) stays as it was when the other device's version of the worksheet is taken in place.
    void aVersionTakenInPlaceKeepsThisDevicesFields_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("here");
        QTest::addColumn<QJsonValue>("there");
        QTest::newRow("file reference") << "source.handle" << QJsonValue("/home/b/Rivers.pdf") << QJsonValue("/home/a/Rivers.pdf");
        QTest::newRow("kept copy of the PDF") << "source.assetId" << QJsonValue("kept-on-b") << QJsonValue("kept-on-a");
        QTest::newRow("raw file reference") << "handle" << QJsonValue("b-handle") << QJsonValue("a-handle");
        QTest::newRow("handed in here") << "handedInAt" << QJsonValue(1700000000000.0) << NONE;
        QTest::newRow("handed in there") << "handedInAt" << NONE << QJsonValue(1700000000000.0);
        QTest::newRow("due day") << "dueOn" << QJsonValue("2025-03-01") << QJsonValue("2025-04-01");
        QTest::newRow("study session") << "study"
                                       << QJsonValue(QJsonObject{{"saved", QJsonObject{{"t1", "photosynthesis"}}},
                                                                 {"knownIds", QJsonArray{"t1"}}, {"wrongOnly", false},
                                                                 {"revealed", false}, {"startedAt", 5000.0}})
                                       << NONE;
        QTest::newRow("star") << "favourite" << QJsonValue(true) << QJsonValue(false);
        QTest::newRow("zoom") << "settings.zoom" << QJsonValue(1.5) << QJsonValue(2.0);
    }
    void aVersionTakenInPlaceKeepsThisDevicesFields() {
        QFETCH(QString, path);
        QFETCH(QJsonValue, here);
        QFETCH(QJsonValue, there);
        Cloud cloud;
        Device a(cloud), b(cloud);
        Document d = sheet("d", "Rivers", 1);
        d.source = Source{SourceKind::Pdf, "d", {}, {}, {}, {}, {}};
        agree(a, b, d);
        Asset kept{"kept-on-b", "d", "%PDF-1.4", "application/pdf", "Rivers.pdf", {}, {}};
        b.store.putAsset(kept);
        b.store.updateDocFields("d", [&](Document& x) { x = withField(x, path, here); }, false);
        a.store.updateDocFields("d", [&](Document& x) { x = withField(x, path, there); }, false);
        writeAnswer(a, "written on A");
        QCOMPARE(a.sync(true).result.pushed, 1);

        const SyncOutcome took = b.sync(true);
        QCOMPARE(took.result.pulled, 1);
        QVERIFY(took.result.conflicts.isEmpty());
        const Document onB = *b.store.getDoc("d");
        QCOMPARE(firstAnswer(onB), QStringLiteral("written on A"));
        QCOMPARE(fieldAt(onB, path), here);
    }

    // A worksheet open in the editor is never replaced under it: the other device's version waits for a pass
    // after it closes.
    void anOpenDocumentWaitsUntilItCloses() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        agree(a, b, sheet("d", "Rivers", 1));
        writeAnswer(a, "written on A");
        QCOMPARE(a.sync(true).result.pushed, 1);
        const std::optional<QString> agreed = b.store.getDoc("d")->syncedFingerprint;
        b.store.setOpenInEditor("d", true);
        const SyncOutcome open = b.sync(true);
        QVERIFY2(open.error.isEmpty(), qPrintable(open.error));
        QCOMPARE(open.result.pulled + open.result.pushed + int(open.result.conflicts.size()), 0);
        QCOMPARE(firstAnswer(*b.store.getDoc("d")), QStringLiteral("answer 0"));
        QCOMPARE(b.store.getDoc("d")->syncedFingerprint, agreed);
        b.store.setOpenInEditor("d", false);
        const SyncOutcome closed = b.sync(true);
        QCOMPARE(closed.result.pulled, 1);
        QVERIFY(closed.result.conflicts.isEmpty());
        QCOMPARE(firstAnswer(*b.store.getDoc("d")), QStringLiteral("written on A"));
        QVERIFY(!b.store.getDoc("d-other"));
    }

    // The editor saves the copy it read before a pass sent it: the next passes make no copy of anything.
    void anAutosaveAfterAPassMakesNoCopy() {
        Cloud cloud;
        Device a(cloud), b(cloud);
        agree(a, b, sheet("d", "Rivers", 1));
        writeAnswer(a, "written on A");
        QCOMPARE(a.sync(true).result.pushed, 1);
        QCOMPARE(b.sync(true).result.pulled, 1);
        Document editing = *b.store.getDocForOpening("d");
        editing.pages[0].objects[0].text = "written on B";
        b.store.saveDocRespectingLock(editing);
        QCOMPARE(b.sync(true).result.pushed, 1);
        b.store.saveDocRespectingLock(editing); // the editor's copy still holds what it read
        QCOMPARE(a.sync(true).result.pulled, 1);
        writeAnswer(a, "written on A again");
        QCOMPARE(a.sync(true).result.pushed, 1);
        const SyncOutcome took = b.sync(true);
        QCOMPARE(took.result.pulled, 1);
        QVERIFY(took.result.conflicts.isEmpty());
        QCOMPARE(firstAnswer(*b.store.getDoc("d")), QStringLiteral("written on A again"));
    }

    // The user changes a setting at each point of a pass that sends or receives the settings: the change is
    // neither overwritten nor left unsent.
    void aSettingChangedDuringAPassIsKeptAndSent_data() {
        QTest::addColumn<bool>("sending");
        QTest::newRow("sending") << true;
        QTest::newRow("receiving") << false;
    }
    void aSettingChangedDuringAPassIsKeptAndSent() {
        QFETCH(bool, sending);
        const auto named = [](const QString& name, qint64 at) {
            return QJsonObject{{"documents", QJsonObject{{"studentName", name}}}, {"updatedAt", at}};
        };
        for (int k = 0;; ++k) {
            FakeGoogle google;
            google.addFile({SETTINGS_FOLDER, "Wispel Notes sync", "application/vnd.google-apps.folder", {}, {}, 1});
            QTemporaryDir here, there;
            DocumentStore a(here.path()), b(there.path());
            ScheduledPasses passes(google, SETTINGS_FOLDER);
            a.putSettings(named("Aisyah", 1000));
            if (!sending) {
                b.putSettings(named("Nur", 3000));
                QCOMPARE(passes.run(b, false, 3000).result.settings, QStringLiteral("sent"));
            }
            const int pass = passes.start(a, false, 4000);
            for (int n = 0; n < k && passes.waiting(pass); ++n) passes.step(pass);
            const bool ended = !passes.waiting(pass);
            a.putSettings(named("Nur Aisyah", 5000));
            const ScheduledPasses::Ended e = passes.finish(pass);
            const QString at = QStringLiteral("changed after %1 requests").arg(k);
            QVERIFY2(e.error.isEmpty(), qPrintable(at + ": " + e.error));
            QVERIFY2(a.getSettings().documents.studentName == "Nur Aisyah", qPrintable(at + ": overwritten"));
            QVERIFY2(passes.run(a, false, 6000).error.isEmpty(), qPrintable(at));
            QVERIFY2(passes.run(b, false, 7000).error.isEmpty(), qPrintable(at));
            QVERIFY2(b.getSettings().documents.studentName == "Nur Aisyah", qPrintable(at + ": never sent"));
            if (ended) return;
        }
    }

    void aLockedDocumentNeverLeaves() {
        Cloud cloud;
        Device a(cloud);
        a.store.createCategory("Diary");
        QString id;
        for (const Category& c : a.store.listCategories())
            if (c.name == "Diary") id = c.id;
        Document secret = sheet("secret", "Private", 1);
        secret.category = "Diary";
        a.store.putDoc(secret);
        a.store.lockCategory(id, "correct horse battery");
        const SyncOutcome o = a.sync(true);
        QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        QCOMPARE(o.result.pushed, 0);
        QVERIFY(cloud.google.named("doc-secret.json").isEmpty());
    }

    void aFailedUploadStopsBeforeTheIndex() {
        Cloud cloud;
        Device a(cloud);
        Document d = sheet("d", "Cells", 1);
        a.store.putDoc(d);
        cloud.google.intercept = [](const HttpRequest& r) -> std::optional<HttpResponse> {
            if (r.path.startsWith("/upload") && r.body.contains("doc-d.json.part"))
                return HttpResponse{500, "text/plain", "full", {}, false};
            return std::nullopt;
        };
        const SyncOutcome o = a.sync(true);
        QCOMPARE(o.error, QStringLiteral("Upload failed (500)"));
        QCOMPARE(cloud.google.named("settings.json").size(), 1); // done before the failure, stays done
        QVERIFY(cloud.google.named("manifest.json").isEmpty());
        QVERIFY(!a.store.getDoc("d")->syncedFingerprint);
        cloud.google.intercept = nullptr;
        QCOMPARE(a.sync(true).result.pushed, 1);
        QCOMPARE(cloud.google.named("manifest.json").size(), 1);
    }

    // Closing the window during a pass that waits on Google does not wait out the request's time limit.
    void closingStopsAPassThatWaits() {
        Cloud cloud;
        cloud.session.requestTimeoutMs = 60000;
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document d = sheet("d", "Cells", 1);
        store.putDoc(d);
        bool asked = false;
        cloud.google.intercept = [&](const HttpRequest& r) -> std::optional<HttpResponse> {
            if (!r.path.startsWith("/upload")) return std::nullopt;
            asked = true;
            return HttpResponse{200, "text/plain", {}, {}, true};
        };
        bool ended = false;
        QElapsedTimer clock;
        {
            SyncRunner runner(cloud.session, store);
            runner.syncNow(true, [](const QString&) {}, [&](const SyncOutcome&) { ended = true; });
            QTRY_VERIFY_WITH_TIMEOUT(asked, 20000);
            clock.start();
        }
        QVERIFY2(clock.elapsed() < 10000, "the window waited for the request's time limit");
        QVERIFY(!ended); // nobody is told of a pass stopped on the way out
        QVERIFY(!store.getDoc("d")->syncedFingerprint);
        QVERIFY(cloud.google.named("manifest.json").isEmpty());
    }
};

QTEST_GUILESS_MAIN(SyncTest)
#include "tst_sync.moc"
