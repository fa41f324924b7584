// Subjects, learnt vocabulary, the settings record, custom fonts and storage health.
#include "model/catalogues.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Leaves id and addedAt unset, as the store fills them in when the font is added. Label and family
// are the same, and the family is what decides whether two fonts are the same one.
static CustomFont font(const QString& family) {
    CustomFont f;
    f.label = family;
    f.cssFamily = family;
    f.regularUrl = "https://fonts.example/" + family + ".ttf";
    return f;
}

// Keeps the order of the list, since the tests use this to check sorting as well as presence.
static QStringList names(const QVector<Category>& cats) {
    QStringList out;
    for (const Category& c : cats) out.append(c.name);
    return out;
}

class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void freshStoreIsSeededOnce() {
        QTemporaryDir d;
        QStringList firstIds;
        {
            // The inner scope closes this store before the folder is opened a second time, so the
            // second store reads from disk.
            DocumentStore store(d.path());
            const QVector<Category> cats = store.listCategories();
            QCOMPARE(cats.size(), 10);
            QCOMPARE(cats.first().name, UNSORTED);
            for (int i = 0; i < cats.size(); ++i) {
                // Seeded subjects take the orders 0 to 9, and the tests below rely on new ones
                // coming after these.
                QCOMPARE(cats[i].sortOrder(), double(i));
                QVERIFY(cats[i].builtin);
                QVERIFY(!cats[i].learned);
                firstIds.append(cats[i].id);
            }
            QCOMPARE(store.getSettings().toJson(), defaultSettings().toJson());
        }
        DocumentStore again(d.path());
        QStringList ids;
        for (const Category& c : again.listCategories()) ids.append(c.id);
        // Equal ids, not just equal names, show that the second opening kept the seeded rows
        // rather than writing new ones.
        QCOMPARE(ids, firstIds);
    }

    void createCategoryCleansAndNeverDuplicates() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        // The name is trimmed and compared without regard to case, so this finds the seeded
        // Biology and returns it with its own spelling.
        const auto same = store.createCategory("  bIoLoGy ");
        QVERIFY(same);
        QCOMPARE(same->name, QString("Biology"));
        QVERIFY(same->builtin);
        // A name of spaces is empty once trimmed, and the result is an empty optional, not an
        // error.
        QVERIFY(!store.createCategory("    "));
        // Fifty characters are cut to 40.
        const auto longName = store.createCategory(QString(50, 'x'), "rose");
        QCOMPARE(longName->name, QString(40, 'x'));
        QCOMPARE(longName->colour, QString("rose"));
        // An order of 110 places it after the seeded 0 to 9, and also after a subject without an
        // order, which sorts as 99.
        QCOMPARE(longName->sortOrder(), 110.0);
        QCOMPARE(store.createCategory("Art")->colour, QString("slate"));
        QCOMPARE(names(store.listCategories()).mid(10), (QStringList{QString(40, 'x'), "Art"}));

        // No order is given, so with 99 it falls between the seeded subjects and the two created
        // above, at index 10.
        Category noOrder{"", "Drama", "red", std::nullopt, false, {}, {}, {}};
        store.putCategory(noOrder);
        QCOMPARE(names(store.listCategories())[10], QString("Drama")); // sorts as 99
        store.deleteCategory(noOrder.id);
        QVERIFY(!names(store.listCategories()).contains("Drama"));
    }

    // Renaming and deleting a subject take its documents (Recently deleted too) along in one step.
    void subjectsRefileTheirDocuments() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        const QString art = store.createCategory("Art")->id;
        for (const char* id : {"live", "binned"}) {
            Document doc = makeDocument({id, QString(id) + ".pdf", {}, 1, id, {}, {}});
            doc.category = "Art";
            store.putDoc(doc);
        }
        store.softDeleteDoc("binned");
        // Live and deleted documents are counted apart, though both still belong to the subject.
        QCOMPARE(store.countFiledDocs().live.value("Art"), 1);
        QCOMPARE(store.countFiledDocs().deleted.value("Art"), 1);
        // Reads the document from the store at each call, so the checks see what was written and
        // not an earlier copy.
        const auto categoryOf = [&](const char* id) { return store.getDoc(id)->category; };

        QCOMPARE(store.renameCategory(art, "  Craft ").name, QString("Craft"));
        QCOMPARE(categoryOf("live"), QString("Craft"));
        QCOMPARE(categoryOf("binned"), QString("Craft"));
        // The name differs from Biology in case alone, so it counts as taken.
        QVERIFY_THROWS_EXCEPTION(StoreError, store.renameCategory(art, "biology"));
        QVERIFY_THROWS_EXCEPTION(StoreError, store.renameCategory(art, "   "));
        // The first subject is UNSORTED, which cannot be renamed even to a free name.
        QVERIFY_THROWS_EXCEPTION(StoreError, store.renameCategory(store.listCategories()[0].id, "Misc"));
        QCOMPARE(categoryOf("live"), QString("Craft"));

        // A move far past the start is accepted and simply puts the subject first, ahead of
        // UNSORTED.
        store.moveCategory(art, -20);
        QCOMPARE(names(store.listCategories()).mid(0, 2), (QStringList{"Craft", UNSORTED}));
        store.moveCategory(art, 1);
        QCOMPARE(names(store.listCategories()).mid(0, 2), (QStringList{UNSORTED, "Craft"}));

        // UNSORTED has to exist, because documents of a deleted subject are moved there.
        QVERIFY_THROWS_EXCEPTION(StoreError, store.deleteCategory(store.listCategories()[0].id));
        store.deleteCategory(art);
        QVERIFY(!names(store.listCategories()).contains("Craft"));
        QCOMPARE(categoryOf("live"), UNSORTED);
        QCOMPARE(categoryOf("binned"), UNSORTED);

        // A locked subject's documents are sealed with its key and cannot be refiled.
        const QString sealed = store.createCategory("Sealed")->id;
        Document doc = makeDocument({"s", "s.pdf", {}, 1, "s", {}, {}});
        doc.category = "Sealed";
        store.putDoc(doc);
        store.lockCategory(sealed, "four");
        store.recolourCategory(sealed, "rose"); // changes the colour and nothing else
        // The newest subject sorts last, so last() is the sealed one here.
        QVERIFY(store.listCategories().last().lock);
        QCOMPARE(store.listCategories().last().colour, QString("rose"));
        QVERIFY_THROWS_EXCEPTION(StoreError, store.deleteCategory(sealed));
        QCOMPARE(categoryOf("s"), QString("Sealed"));
    }

    void learningKeepsNewestFirstAndCaps() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        // Neither UNSORTED nor an unknown subject learns words. Both calls are ignored without an
        // error.
        store.recordLearning(UNSORTED, {"word"});
        store.recordLearning("No such subject", {"word"});
        QVERIFY(store.learnedMap().isEmpty());

        QStringList old;
        for (int i = 0; i < 24; ++i) old.append(QString("old%1").arg(i));
        store.recordLearning("Physics", old);
        // The new words go in front without repeats: torque, old0, joule. Of the 24 old words,
        // old0 has moved up, leaving 23. The list would be 26 long, so the cap of 24 drops old22
        // and old23 and old21 ends it.
        store.recordLearning("Physics", {"torque", "old0", "joule", "torque"});
        const QStringList learned = store.learnedMap().value("Physics");
        QCOMPARE(learned.size(), 24);
        QCOMPARE(learned.mid(0, 3), (QStringList{"torque", "old0", "joule"}));
        QCOMPARE(learned.last(), QString("old21"));
        QCOMPARE(store.learnedMap().keys(), QStringList{"Physics"});
    }

    void putSettingsMergesOverAFreshRead() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        store.putSettings({{"appearance", QJsonObject{{"theme", "dark"}}}});
        // A patch changes the keys it names. The theme from the first patch survives, fontFamily
        // beside the changed size keeps its default, and an unknown key does no harm.
        const Settings s = store.putSettings({{"typing", QJsonObject{{"size", 14}}}, {"future", 1}});
        QCOMPARE(s.appearance.theme, QString("dark"));
        QCOMPARE(s.typing.size, 14.0);
        QCOMPARE(s.typing.fontFamily, QString("sans"));
        QCOMPARE(store.getSettings().typing.size, 14.0);
        // An array where a flag belongs is not an error; the flag reads back as false.
        store.putSettings({{"marking", QJsonObject{{"comments", QJsonArray{}}}}});
        QVERIFY(!store.getSettings().marking.comments);
    }

    void customFontsAreCappedAndUniqueByFamily() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        for (const char* f : {"A", "B", "C", "D", "E"}) store.addCustomFont(font(f));
        // The cap is five, so the sixth font pushes out the oldest, A.
        Settings s = store.addCustomFont(font("F"));
        QStringList families;
        for (const CustomFont& f : s.customFonts) families.append(f.cssFamily);
        QCOMPARE(families, (QStringList{"B", "C", "D", "E", "F"}));
        QVERIFY(!s.customFonts[0].id.isEmpty());
        QVERIFY(s.customFonts[0].addedAt > 0);

        // Adding a family again replaces its entry and moves it to the end. The count stays at
        // five, so nothing is pushed out.
        s = store.addCustomFont(font("C"));
        families.clear();
        for (const CustomFont& f : s.customFonts) families.append(f.cssFamily);
        QCOMPARE(families, (QStringList{"B", "D", "E", "F", "C"}));

        s = store.removeCustomFont(s.customFonts[0].id);
        QCOMPARE(s.customFonts.size(), 4);
        // Reads again, to show that the removal was stored and not just made in the returned
        // settings.
        QCOMPARE(store.getSettings().customFonts.size(), 4);
    }

    void storageHealth() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        QVERIFY(store.requestPersistence());
        const auto e = store.storageEstimate();
        // QVERIFY returns from the test when it fails, so the optional is not dereferenced when
        // empty.
        QVERIFY(e);
        QVERIFY(e->usage > 0);
        QVERIFY(e->quota > e->usage);
    }
};

QTEST_GUILESS_MAIN(TestLibrary)
#include "tst_library.moc"
