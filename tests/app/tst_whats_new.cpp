/*
 * Checks which changelog entries are announced after an update and what is remembered as seen.
 * checkWhatsNew reads the changelog file and the stored list of ids, returns the entries to show
 * and updates that list. The main table therefore checks two results per row: the titles returned
 * and the list left in the preferences. A smaller table covers the label an entry gets from its
 * icon.
 */
#include "app/whats_new.h"
#include "dialogs/whats_new.h"
#include "store/device_prefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Stands for a seen list missing from the preferences, both as input and when the result is read
// back.
static const QString NEVER = QStringLiteral("<never written>");
// Tells check() not to create the changelog at all.
static const QString NO_FILE = QStringLiteral("<no file>");

class TestWhatsNew : public QObject {
    Q_OBJECT
  private slots:
    void check_data() {
        QTest::addColumn<QString>("seenBefore");
        QTest::addColumn<QString>("changelog");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("seenAfter");

        // Entry "a" names no product and "b" names "notes"; both count as this program's own.
        const QString history = R"([{"id":"a","title":"A"},{"id":"b","product":"notes","title":"B"}])";
        // With no seen list, all the ids are recorded and nothing is shown, so a new user isn't
        // told about old changes.
        QTest::newRow("new install adopts the history")
            << NEVER << history << QStringList{} << R"(["a","b"])";
        QTest::newRow("nothing new") << R"(["a","b"])" << history << QStringList{} << R"(["a","b"])";
        // "c" is shown and recorded. "d" belongs to another product, so it is neither shown nor
        // added to the list.
        QTest::newRow("one entry for this program, one for another")
            << R"(["a","b"])"
            << R"([{"id":"a"},{"id":"b"},{"id":"c","title":"C"},{"id":"d","product":"planner","title":"D"}])"
            << QStringList{"C"} << R"(["a","b","c"])";
        // An entry without an id could not be remembered as seen; it is passed over and the later
        // "e" still comes through.
        QTest::newRow("entries without an id are skipped")
            << R"(["a"])"
            << R"([{"id":"a"},{"title":"No id"},{"id":"e","title":"E"}])" << QStringList{"E"}
            << R"(["a","e"])";
        QTest::newRow("only other products: stop")
            << R"(["a"])"
            << R"([{"id":"x","product":"planner"}])" << QStringList{} << R"(["a"])";
        // JSON cut off in the middle shows nothing and leaves the stored list as it was.
        QTest::newRow("malformed changelog") << R"(["a"])"
                                             << R"({"id":)" << QStringList{} << R"(["a"])";
        QTest::newRow("not a list") << R"(["a"])"
                                    << R"({"id":"z"})" << QStringList{} << R"(["a"])";
        QTest::newRow("no changelog") << R"(["a"])" << NO_FILE << QStringList{} << R"(["a"])";
        // A seen list that doesn't parse is treated like a missing one: it is replaced by the ids
        // of the history, and nothing is shown.
        QTest::newRow("unreadable seen list adopts the history")
            << "not json" << history << QStringList{} << R"(["a","b"])";
    }
    void check() {
        QFETCH(QString, seenBefore);
        QFETCH(QString, changelog);
        QFETCH(QStringList, shown);
        QFETCH(QString, seenAfter);
        QTemporaryDir dir;
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        if (seenBefore != NEVER) prefs.setValue(prefs::WHATSNEW_SEEN, seenBefore);
        const QString path = dir.filePath(QStringLiteral("changelog.json"));
        if (changelog != NO_FILE) {
            // The block closes the file, and so flushes it, before checkWhatsNew opens the same
            // path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(changelog.toUtf8());
        }
        QStringList titles;
        for (const QJsonObject& e : checkWhatsNew(path, prefs))
            titles << e.value(QStringLiteral("title")).toString();
        QCOMPARE(titles, shown);
        // Reads through a second DevicePrefs on the same path, so the check doesn't lean on the
        // object that did the writing. A missing key comes back as NEVER.
        QCOMPARE(DevicePrefs(dir.filePath(QStringLiteral("prefs.ini")))
                     .value(prefs::WHATSNEW_SEEN)
                     .value_or(NEVER),
                 seenAfter);
    }

    void unreadablePreferencesShowNothing() {
        QTemporaryDir dir;
        // A directory under the file's name makes the preferences unreadable.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("prefs.ini")));
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        QFile file(dir.filePath(QStringLiteral("changelog.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"([{"id":"a","title":"A"}])");
        // Closing flushes the text, so the check reads a complete changelog rather than an empty
        // one.
        file.close();
        QVERIFY(checkWhatsNew(file.fileName(), prefs).isEmpty());
    }

    void tags_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tag");
        QTest::newRow("success") << "success"
                                 << "NEW";
        QTest::newRow("info") << "info"
                              << "UPDATE";
        QTest::newRow("warn") << "warn"
                              << "NOTE";
        // An icon outside the three known names falls back to the same tag as "info".
        QTest::newRow("other") << "sparkle"
                               << "UPDATE";
    }
    void tags() {
        QFETCH(QString, icon);
        QFETCH(QString, tag);
        QCOMPARE(entryTag(icon), tag);
    }
};

// No widgets are created, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestWhatsNew)
#include "tst_whats_new.moc"
