// Which documents the library shows and in what order: views, the twelve-document Recent, search and sorts.
#include "doc_builder.h"
#include "store/visible_docs.h"

#include <QTest>

using namespace wn;

// Seven documents covering the cases: due days, a handed-in one, a locked one with wrong marks, a subject
// that no longer exists, accented and lower-case titles.
static QVector<Document> shelf() {
    return {
        DocBuilder("alg")
            .title("Algebra revision")
            .category("Mathematics")
            .updated(9000)
            .favourite()
            .due("2026-03-10"),
        DocBuilder("bio")
            .title("Cells")
            .name("biology-cells.pdf")
            .category("Biology")
            .updated(8000)
            .pages(2, 3, 2),
        DocBuilder("chem")
            .title("Éclair chemistry")
            .category("Chemistry")
            .updated(7000)
            .due("2026-03-05")
            .handedIn(7500),
        DocBuilder("geo").title("banana maps").category("Geography").updated(6000).due("2026-03-10"),
        DocBuilder("una").title("apple").updated(5000),
        DocBuilder("hist").title("zebra history").category("History").updated(3000).locked().pages(1, 2, 2),
        DocBuilder("old").title("").name("Old notes.pdf").category("Lost subject").updated(1000).favourite(),
    };
}

static QStringList ids(const QVector<Document>& docs) {
    QStringList out;
    for (const Document& d : docs)
        out.append(d.id);
    return out;
}

class VisibleDocsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void viewsSearchesAndSorts_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const char* view, const char* category, const char* search,
                            const char* sort, const QStringList& expected) {
            QTest::newRow(name) << view << category << search << sort << expected;
        };
        row("last opened: newest first", "all", "", "", "recent",
            {"alg", "bio", "chem", "geo", "una", "hist", "old"});
        row("name: locale order, file name for an empty title", "all", "", "", "name",
            {"alg", "una", "geo", "bio", "chem", "old", "hist"});
        row("subject, a missing one included", "all", "", "", "category",
            {"bio", "chem", "geo", "hist", "old", "alg", "una"});
        row("due next: dated, same day newest first, undated, handed in last", "all", "", "", "due",
            {"alg", "geo", "bio", "una", "hist", "old", "chem"});
        row("favourites", "favourites", "", "", "recent", {"alg", "old"});
        row("to review leaves out the locked document", "wrong", "", "", "recent", {"bio"});
        row("one subject", "category", "Mathematics", "", "recent", {"alg"});
        row("a subject without a record still filters", "category", "Lost subject", "", "recent", {"old"});
        row("search in the category", "all", "", "math", "recent", {"alg"});
        row("search in the file name", "all", "", "biology", "name", {"bio"});
        row("search across title and file name", "all", "", "revision alg", "recent", {"alg"});
        row("search finds nothing", "all", "", "physics", "recent", {});
        row("search inside a view", "favourites", "", "notes", "recent", {"old"});
    }
    void viewsSearchesAndSorts() {
        QFETCH(QString, view);
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QString, sort);
        QFETCH(QStringList, expected);
        const LibraryQuery q{view, category, search, sort};
        QCOMPARE(ids(visibleDocs(shelf(), q)), expected);
    }

    void recentKeepsTheTwelveNewestWhateverTheSort_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("expected");
        QStringList newest;
        for (int i = 15; i >= 4; --i)
            newest.append(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')));
        QTest::newRow("by modification, not by name") << ""
                                                      << "name" << newest;
        QTest::newRow("due sort ignored too") << ""
                                              << "due" << newest;
        QTest::newRow("search only among the twelve") << "r02"
                                                      << "recent" << QStringList{};
        QTest::newRow("search finds one of the twelve") << "r10"
                                                        << "recent" << QStringList{"r10"};
    }
    void recentKeepsTheTwelveNewestWhateverTheSort() {
        QFETCH(QString, search);
        QFETCH(QString, sort);
        QFETCH(QStringList, expected);
        QVector<Document> docs;
        // Stored in an order that is neither by name nor by time; r01 is due first.
        for (int i : {7, 1, 15, 3, 12, 9, 2, 14, 5, 11, 4, 13, 6, 10, 8}) {
            const QString id = QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0'));
            docs.append(DocBuilder(id)
                            .title(QStringLiteral("Sheet %1").arg(16 - i))
                            .updated(i * 100)
                            .due(QStringLiteral("2026-01-%1").arg(i, 2, 10, QLatin1Char('0'))));
        }
        QCOMPARE(ids(visibleDocs(docs, {LibraryViewId::Recent, {}, search, sort})), expected);
    }

    void ordersThatTieKeepTheStoreOrder() {
        const QVector<Document> docs = {DocBuilder("b").title("Same").updated(5),
                                        DocBuilder("a").title("Same").updated(5)};
        QCOMPARE(ids(visibleDocs(docs, {LibraryViewId::All, {}, {}, LibrarySortId::Name})),
                 (QStringList{"b", "a"}));
        QCOMPARE(ids(visibleDocs(docs, {LibraryViewId::All, {}, {}, LibrarySortId::Recent})),
                 (QStringList{"b", "a"}));
    }

    void searchTextIsTrimmedAndLowerCased() {
        QCOMPARE(normaliseSearch(QStringLiteral("  Cells ")), QStringLiteral("cells"));
        QCOMPARE(normaliseSearch(QStringLiteral("   ")), QString());
        QCOMPARE(ids(visibleDocs(
                     shelf(), {LibraryViewId::All, {}, normaliseSearch(" CELLS "), LibrarySortId::Recent})),
                 QStringList{"bio"});
    }

    void sortOptionsInOrder() {
        QStringList labels;
        for (const CatalogueEntry& e : SORT_OPTIONS())
            labels.append(e.id + QLatin1Char('=') + e.name);
        QCOMPARE(labels,
                 (QStringList{"recent=Last opened", "due=Due next", "name=Name", "category=Subject"}));
    }
};

QTEST_GUILESS_MAIN(VisibleDocsTest)
#include "tst_visible_docs.moc"
