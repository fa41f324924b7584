// Without dictionaries the checker stays usable and marks nothing.
#include "spell/spellchecker.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

class TestSpellMissing : public QObject {
    Q_OBJECT
    QTemporaryDir empty_;

  private slots:
    void initTestCase() {
        // The standard data folders, where the dictionaries are looked for, point at an empty folder.
        QVERIFY(empty_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(empty_.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(empty_.path()));
    }

    void acceptsEveryWord() {
        SpellChecker& spell = SpellChecker::shared();
        QVERIFY(!spell.available());
        QVERIFY(spell.misspelt("I recieve it").isEmpty());
        QVERIFY(spell.isCorrect("recieve"));
        QVERIFY(spell.suggestions("recieve").isEmpty());
        // The failed load is remembered: dictionaries appearing later are not picked up mid-session.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        QVERIFY(!spell.available());
        QVERIFY(spell.misspelt("I recieve it").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSpellMissing)
#include "tst_missing.moc"
