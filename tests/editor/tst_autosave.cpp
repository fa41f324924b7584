// Saving by itself: after a quiet moment, what the header says, a subject locked meanwhile, closing at once
// after a change, writes held up behind another user of the store, and a process killed in the middle of a
// stream of saves.
#include "editor/autosave.h"
#include "model/catalogues.h"
#include "model/document.h"
#include "model/page_object.h"
#include "store/document_store.h"

#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <thread>

using namespace wn;

namespace {

Document answered(const QString& id, const QStringList& answers) {
    NewDocument args;
    args.id = id;
    args.name = id + QStringLiteral(".pdf");
    args.pages = {makePdfPage(1, 595, 842, 0)};
    Document doc = makeDocument(args);
    doc.category = QStringLiteral("Biology");
    for (const QString& text : answers) {
        PageObject o;
        o.id = text;
        o.type = QStringLiteral("text");
        o.text = text;
        doc.pages[0].objects.append(o);
    }
    return doc;
}

QString categoryId(DocumentStore& store, const QString& name) {
    for (const Category& c : store.listCategories())
        if (c.name == name) return c.id;
    return {};
}

// Holds the store from another thread, as a long write elsewhere would, until released.
class StoreHold {
  public:
    explicit StoreHold(DocumentStore& store)
        : holder_([this, &store] {
              store.transaction([this] {
                  held_.release();
                  free_.acquire();
              });
          }) {
        held_.acquire();
    }
    ~StoreHold() {
        free_.release();
        holder_.join();
        if (later_.joinable()) later_.join();
    }
    void release() { free_.release(); }
    // Lets go in a moment, for a caller about to wait for the store itself.
    void releaseSoon() {
        later_ = std::thread([this] {
            QThread::msleep(100);
            free_.release();
        });
    }

  private:
    QSemaphore held_, free_;
    std::thread holder_, later_;
};

// The child process: saves the document again and again, saying after each save that it returned.
int writeForever(const QString& dir) {
    DocumentStore store(dir);
    Document doc = answered(QStringLiteral("doc"), {QStringLiteral("first")});
    for (int i = 1;; ++i) {
        doc.title = QString::number(i);
        doc.pages[0].objects[0].text = QString(200, QChar(u'a' + i % 26));
        store.saveDocRespectingLock(doc);
        std::printf("saved %d\n", i);
        std::fflush(stdout);
    }
}

} // namespace

class TestAutosave : public QObject {
    Q_OBJECT
  private slots:
    void savesAfterAQuietMoment() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = answered(QStringLiteral("d"), {QStringLiteral("cell"), QStringLiteral("  ")});
        store.putDoc(doc);
        Autosave save(store);
        QSignalSpy states(&save, &Autosave::stateChanged);
        save.setDocument(&doc);
        QCOMPARE(states.last().at(0).toString(), QStringLiteral("Saved"));
        doc.title = QStringLiteral("Cells");
        save.queue();
        QCOMPARE(states.last(), (QVariantList{QStringLiteral("Saving…"), QStringLiteral("busy")}));
        QVERIFY(save.pending());
        QCOMPARE(store.getDoc(doc.id)->title, QStringLiteral("d")); // not before the quiet moment
        QTRY_COMPARE(store.getDoc(doc.id)->title, QStringLiteral("Cells"));
        QTRY_COMPARE(states.last(), (QVariantList{QStringLiteral("Saved · 1 answer"), QString()}));
        QCOMPARE(Autosave::savedText(0), QStringLiteral("Saved"));
        QCOMPARE(Autosave::savedText(3), QStringLiteral("Saved · 3 answers"));
    }

    // The subject was locked from elsewhere: "Not saved", the lock message, and the edit stays in memory.
    void subjectLockedMeanwhile() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = answered(QStringLiteral("d"), {QStringLiteral("cell")});
        store.putDoc(doc);
        {
            DocumentStore other(dir.path());
            other.lockCategory(categoryId(other, QStringLiteral("Biology")), QStringLiteral("secret"));
        }
        Autosave save(store);
        QSignalSpy states(&save, &Autosave::stateChanged);
        QSignalSpy failed(&save, &Autosave::failed);
        save.setDocument(&doc);
        doc.title = QStringLiteral("Edited");
        save.queue();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(
            failed.first().first().toString(),
            QStringLiteral("Not saved — this subject was locked again. Your edit is still on screen; reopen "
                           "the document once it's unlocked."));
        QCOMPARE(states.last(), (QVariantList{QStringLiteral("Not saved"), QStringLiteral("error")}));
        QCOMPARE(doc.title, QStringLiteral("Edited"));
    }

    // Closing a moment after a change writes it at once.
    void closingRightAfterAChangeKeepsIt() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = answered(QStringLiteral("d"), {});
        store.putDoc(doc);
        Autosave save(store);
        save.setDocument(&doc);
        doc.pages[0].objects.append(
            answered(QStringLiteral("x"), {QStringLiteral("typed")}).pages[0].objects);
        save.queue();
        QTest::qWait(1);
        save.setDocument(nullptr);
        QVERIFY(!save.pending());
        QCOMPARE(store.getDoc(doc.id)->pages[0].objects.size(), 1);
    }

    // States handed to the writer while the store is busy elsewhere: the one stored in the end is the last,
    // and closing (or flushing) waits for the write under way as well as its own. What the header then says
    // belongs to the document open now, and no late outcome changes it.
    void closingWaitsForTheWritesUnderWay_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("header");
        QTest::newRow("flushed") << "flush"
                                 << "Saved · 1 answer";
        QTest::newRow("another opened") << "open"
                                        << "Saved";
        QTest::newRow("closed") << "close"
                                << "";
    }
    void closingWaitsForTheWritesUnderWay() {
        QFETCH(QString, how);
        QFETCH(QString, header);
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = answered(QStringLiteral("d"), {QStringLiteral("cell")});
        Document other = answered(QStringLiteral("other"), {});
        store.putDoc(doc);
        store.putDoc(other);
        Autosave save(store);
        QSignalSpy states(&save, &Autosave::stateChanged);
        save.setDocument(&doc);
        {
            StoreHold hold(store);
            for (const char* title : {"1", "2"}) {
                doc.title = QString::fromLatin1(title);
                save.queue();
                QTRY_VERIFY(!save.pending()); // handed to the writer, which waits for the store
            }
            QCOMPARE(states.last().at(0).toString(), QStringLiteral("Saving…"));
            doc.title = QStringLiteral("3");
            save.queue();
            hold.releaseSoon();
            if (how == "flush")
                save.flush();
            else
                save.setDocument(how == "open" ? &other : nullptr);
        }
        const std::optional<Document> stored = store.getDoc(doc.id);
        QCOMPARE(stored->title, QStringLiteral("3"));
        QCOMPARE(doc.updatedAt, stored->updatedAt); // the open record knows when it was last written
        QCOMPARE(states.last().at(0).toString(), header);
        QTest::qWait(50);
        QCOMPARE(states.last().at(0).toString(), header);
    }

    // A write that finishes after the next change was made does not say "Saved": that change is not.
    void anOvertakenWriteSaysNothing() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = answered(QStringLiteral("d"), {QStringLiteral("cell")});
        store.putDoc(doc);
        Autosave save(store);
        QSignalSpy states(&save, &Autosave::stateChanged);
        save.setDocument(&doc);
        StoreHold hold(store);
        doc.title = QStringLiteral("1");
        save.queue();
        QTRY_VERIFY(!save.pending());
        doc.title = QStringLiteral("2");
        save.queue();
        hold.release();
        QTRY_COMPARE(store.getDoc(doc.id)->title, QStringLiteral("1"));
        QTest::qWait(20); // the first write's outcome comes back
        QVERIFY(save.pending());
        QCOMPARE(states.last(), (QVariantList{QStringLiteral("Saving…"), QStringLiteral("busy")}));
        QTRY_COMPARE(states.last(), (QVariantList{QStringLiteral("Saved · 1 answer"), QString()}));
        QCOMPARE(store.getDoc(doc.id)->title, QStringLiteral("2"));
    }

    // A process killed in the middle of a stream of saves: every save that had returned is there, whole.
    void killedMidStreamLosesNothingSaved() {
        QTemporaryDir dir;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-forever"), dir.path()});
        QVERIFY(child.waitForStarted());
        int reported = 0;
        while (reported < 200 && child.waitForReadyRead(10000))
            while (child.canReadLine())
                reported =
                    QString::fromLatin1(child.readLine()).section(QLatin1Char(' '), 1).trimmed().toInt();
        child.kill(); // SIGKILL: no chance to finish anything
        child.waitForFinished();
        QVERIFY(reported >= 200);
        DocumentStore store(dir.path());
        const std::optional<Document> doc = store.getDoc(QStringLiteral("doc"));
        QVERIFY(doc);
        QVERIFY(doc->title.toInt() >= reported);
        QCOMPARE(doc->pages.size(), 1);
        QCOMPARE(doc->pages[0].objects[0].text.size(), 200);
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--write-forever")
        return writeForever(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestAutosave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autosave.moc"
