// Two devices sync through the fake Google with their passes overlapping: the two passes' requests are let
// through in each order of a bounded family, which takes in both passes running one after the other and one
// stopping at every request while the other runs (whole, or itself stopping at every request). After each
// order, every version either device's user saved is still on one of the devices or on Drive, and passes run
// one after the other then settle both devices on the same versions without making copies forever.
#include "scheduled_passes.h"

#include "model/page_object.h"
#include "store/document_store.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

static const QString FOLDER = QStringLiteral("sync-folder");

// Hundreds of stores are made and thrown away: in memory, where the system has a folder for that.
static QString scratch() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return QDir(memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath())
        .filePath(QStringLiteral("wn-sync-XXXXXX"));
}

struct Device {
    QTemporaryDir dir{scratch()};
    DocumentStore store{dir.path()};
};

static Document withAnswer(Document d, const QString& answer) {
    d.pages[0].objects.append(makeTextObject(10, 10 + 20 * d.pages[0].objects.size(), 100, {11, answer}));
    return d;
}

// A version, told by its answers: each edit adds one no other edit adds, and nothing merges versions, so a
// record holding every answer of a version is that version or one made from it.
static QSet<QString> answers(const Document& d) {
    QSet<QString> out;
    for (const Page& p : d.pages)
        for (const PageObject& o : p.objects)
            out.insert(o.text);
    return out;
}

static QString listed(const QSet<QString>& version) {
    QStringList sorted = version.values();
    sorted.sort();
    return sorted.join(QLatin1Char('+'));
}

static void copyFolder(const QString& from, const QString& to) {
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

struct World {
    FakeGoogle google;
    Device a, b;
    QList<QSet<QString>> saved; // every version a user saved
    qint64 clock = 1'000'000;
    std::unique_ptr<ScheduledPasses> passes;

    // Both devices and Drive as in `start` (whose passes have ended), else an empty sync folder.
    explicit World(const World* start = nullptr) {
        google.addFile({FOLDER,
                        QStringLiteral("Wispel Notes sync"),
                        QStringLiteral("application/vnd.google-apps.folder"),
                        {},
                        {},
                        1});
        if (start) {
            // The stores open on their first use, from the copied files.
            copyFolder(start->a.dir.path(), a.dir.path());
            copyFolder(start->b.dir.path(), b.dir.path());
            for (FakeDriveFile f : start->google.files()) {
                if (f.id == FOLDER) continue;
                f.id.prepend(QStringLiteral("copied-")); // never one the fake gives a new file
                google.addFile(f);
            }
            saved = start->saved;
            clock = start->clock;
        }
        passes = std::make_unique<ScheduledPasses>(google, FOLDER);
    }

    void save(Device& d, Document doc) {
        d.store.putDoc(doc);
        saved.append(answers(doc));
    }
    void edit(Device& d, const QString& id, const QString& answer) {
        save(d, withAnswer(*d.store.getDoc(id), answer));
    }
    int start(Device& d) { return passes->start(d.store, true, ++clock); }
    ScheduledPasses::Ended pass(Device& d) { return passes->run(d.store, true, ++clock); }

    // The saved versions found nowhere: not on either device (copies included), not in any file on Drive.
    QStringList lost() {
        QList<QSet<QString>> kept;
        for (Device* d : {&a, &b})
            for (const Document& doc : d->store.listDocs())
                kept.append(answers(doc));
        for (const FakeDriveFile& f : google.files())
            kept.append(answers(Document::fromJson(QJsonDocument::fromJson(f.content).object())));
        QStringList out;
        for (const QSet<QString>& version : saved)
            if (std::none_of(kept.begin(), kept.end(),
                             [&](const QSet<QString>& k) { return k.contains(version); }))
                out.append(listed(version));
        return out;
    }

    // The synced documents of a device, by id.
    static QMap<QString, QString> synced(Device& d) {
        QMap<QString, QString> out;
        for (const Document& doc : d.store.listDocs())
            if (doc.sync) out.insert(doc.id, listed(answers(doc)));
        return out;
    }

    // What Drive holds: each file's name and content.
    QStringList drive() const {
        QStringList out;
        for (const FakeDriveFile& f : google.files())
            out.append(f.name + QLatin1Char(' ') + QString::fromUtf8(f.content));
        out.sort();
        return out;
    }

    // Passes one after the other until a round of both changes nothing, here or on Drive; false when four
    // rounds do not get there.
    bool settle() {
        for (int round = 0; round < 4; ++round) {
            const QStringList before = drive();
            bool quiet = true;
            for (Device* d : {&a, &b}) {
                const ScheduledPasses::Ended e = pass(*d);
                if (!e.error.isEmpty()) qWarning() << "a settling pass failed:" << e.error;
                quiet = quiet && e.error.isEmpty() && e.result.pushed == 0 && e.result.pulled == 0 &&
                        e.result.conflicts.isEmpty();
            }
            if (quiet && drive() == before) return true;
        }
        return false;
    }
};

static Document sheet(const QString& id, const QString& answer) {
    Document d = makeBlankDocument(QStringLiteral("Cells"));
    d.id = id;
    d.sync = true;
    return withAnswer(d, answer);
}

// From there, each user does what the scenario says.
enum class Scenario { BothEdit, EditAndNew };
Q_DECLARE_METATYPE(Scenario)

static void prepare(World& w, Scenario s) {
    w.edit(w.a, "d", "a1");
    if (s == Scenario::BothEdit)
        w.edit(w.b, "d", "b1");
    else
        w.save(w.b, sheet("n", "n0"));
}

// What must hold once passes have overlapped in `order`.
static void check(World& w, const QString& order) {
    QVERIFY2(w.lost().isEmpty(), qPrintable(order + ": lost " + w.lost().join(", ")));
    QVERIFY2(w.settle(), qPrintable(order + ": passes did not settle"));
    QVERIFY2(w.lost().isEmpty(), qPrintable(order + ", settled: lost " + w.lost().join(", ")));
    QCOMPARE(World::synced(w.a), World::synced(w.b));
}

class SyncOverlapTest : public QObject {
    Q_OBJECT
    std::unique_ptr<World> agreed_; // where every order starts: both devices hold "d" as agreed

  private slots:
    void initTestCase() {
        agreed_ = std::make_unique<World>();
        World& w = *agreed_;
        w.save(w.a, sheet("d", "v0"));
        QVERIFY(w.pass(w.a).error.isEmpty());
        QVERIFY(w.pass(w.b).error.isEmpty());
        QVERIFY(w.b.store.getDoc("d"));
    }
    void cleanupTestCase() { agreed_.reset(); }

    // Orders: the first pass makes i requests, the second j (or all of its own), then the first runs to its
    // end and the second to its end, for every i and j from 1 up.
    void overlappingPassesLoseNothing_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<bool>("eitherFirst"); // else A first only: the devices' parts are interchangeable
        QTest::addColumn<bool>("secondStops"); // else the second pass runs whole inside the first
        QTest::newRow("both edit one worksheet") << Scenario::BothEdit << false << true;
        QTest::newRow("an edit here, a new worksheet there") << Scenario::EditAndNew << true << false;
    }
    void overlappingPassesLoseNothing() {
        QFETCH(Scenario, scenario);
        QFETCH(bool, eitherFirst);
        QFETCH(bool, secondStops);
        int orders = 0;
        for (bool aFirst : {true, false}) {
            if (!aFirst && !eitherFirst) break;
            for (int i = 1;; ++i) {
                bool firstEnded = false;
                for (int j = secondStops ? 1 : INT_MAX;; ++j) {
                    World w(agreed_.get());
                    prepare(w, scenario);
                    const int first = w.start(aFirst ? w.a : w.b);
                    const int second = w.start(aFirst ? w.b : w.a);
                    for (int n = 0; n < i && w.passes->waiting(first); ++n)
                        w.passes->step(first);
                    firstEnded = !w.passes->waiting(first);
                    for (int n = 0; n < j && w.passes->waiting(second); ++n)
                        w.passes->step(second);
                    const bool secondEnded = !w.passes->waiting(second);
                    const ScheduledPasses::Ended one = w.passes->finish(first),
                                                 two = w.passes->finish(second);
                    ++orders;
                    const QString order =
                        QStringLiteral("%1 first, %2 then %3 requests")
                            .arg(aFirst ? "A" : "B")
                            .arg(i)
                            .arg(j == INT_MAX ? QStringLiteral("all its") : QString::number(j));
                    QVERIFY2(one.error.isEmpty() && two.error.isEmpty(),
                             qPrintable(order + ": " + one.error + two.error));
                    check(w, order);
                    if (QTest::currentTestFailed()) return;
                    // Any more requests for either would make the same order again.
                    if (firstEnded || secondEnded) break;
                }
                if (firstEnded) break;
            }
        }
        qInfo() << orders << "orders";
    }

    // The user edits the worksheet on this device at each point of a pass that takes the other device's
    // version of it in place of this one.
    void anEditDuringAPassIsKept() {
        for (int k = 0;; ++k) {
            World w(agreed_.get());
            w.edit(w.b, "d", "b1");
            QVERIFY(w.pass(w.b).error.isEmpty());
            const int pass = w.start(w.a);
            for (int n = 0; n < k && w.passes->waiting(pass); ++n)
                w.passes->step(pass);
            const bool ended = !w.passes->waiting(pass);
            w.edit(w.a, "d", "a1");
            const ScheduledPasses::Ended e = w.passes->finish(pass);
            const QString order = QStringLiteral("edited after %1 requests").arg(k);
            QVERIFY2(e.error.isEmpty(), qPrintable(order + ": " + e.error));
            check(w, order);
            if (QTest::currentTestFailed() || ended) return;
        }
    }
};

QTEST_GUILESS_MAIN(SyncOverlapTest)
#include "tst_sync_overlap.moc"
