// Which documents the library shows and in what order: views, the twelve-document Recent, search and sorts.
// Every search goes through a real store's index.
#include "doc_builder.h"
#include "store/document_store.h"
#include "store/visible_docs.h"

#include <QTemporaryDir>
#include <QTest>

using namespace wn;

// Seven documents covering the cases: due days, a handed-in one, a locked one with wrong marks, a subject
// that no longer exists, accented and lower-case titles.
static QVector<Document> shelf() {
    // The updated times fall from 9000 to 1000 down the list, so sorting by newest first gives the
    // list order itself. The other fields are chosen so that name, subject and due date each give
    // a different order.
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

static QStringList ids(const QVector<DocSummary>& docs) {
    QStringList out;
    for (const DocSummary& d : docs)
        out.append(d.id);
    return out;
}

// The documents as the library would show them, searched by a store that holds them.
static QStringList visibleIds(const QVector<Document>& docs, const LibraryQuery& q) {
    // Summaries are built straight from the documents and the store supplies the search hits, so
    // the times set by the tests decide the order and not those stamped by putDoc().
    QTemporaryDir dir;
    DocumentStore store(dir.path());
    QVector<DocSummary> summaries;
    for (Document d : docs) {
        summaries.append(summarise(d)); // before the store stamps its own time
        store.putDoc(d);
    }
    // Search hits come as keys the store hands out, so these are copied over by id; without them
    // the hits could not be matched to the summaries.
    for (const DocSummary& stored : store.listSummaries())
        for (DocSummary& s : summaries)
            if (s.id == stored.id) s.key = stored.key;
    return ids(visibleDocs(summaries, q, store.searchDocs(q.search)));
}

// A store holding documents with the given titles, subject "Sains" and file "f.pdf", ids t0, t1, …
static QStringList found(const QStringList& titles, const QString& search) {
    // The search is passed on as it stands, without normaliseSearch(), so callers give it in lower
    // case. Results come in title order: for the subject "sains" that is t1 Bahasa Melayu, t2
    // Kerja rumah, t0 Pembelajaran Sains.
    QVector<Document> docs;
    for (qsizetype i = 0; i < titles.size(); ++i)
        docs.append(DocBuilder(QStringLiteral("t%1").arg(i)).title(titles[i]).name("f.pdf").category("Sains"));
    return visibleIds(docs, {LibraryViewId::All, {}, search, LibrarySortId::Name});
}

class VisibleDocsTest : public QObject {
    Q_OBJECT
  private slots:
    // Name order depends on the locale, so it is fixed here before the first test; otherwise the
    // place of "Éclair" could vary from machine to machine.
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
        // Case does not separate "apple" from "Algebra", and the untitled one sorts as "Old
        // notes.pdf", between "Éclair chemistry" and "zebra history".
        row("name: locale order, file name for an empty title", "all", "", "", "name",
            {"alg", "una", "geo", "bio", "chem", "old", "hist"});
        // The document old sorts under its own text "Lost subject", after History and before
        // Mathematics, though no such subject exists; una, which sets no subject, ends up last.
        row("subject, a missing one included", "all", "", "", "category",
            {"bio", "chem", "geo", "hist", "old", "alg", "una"});
        // alg and geo share a due day and alg is newer, 9000 against 6000. The undated follow by
        // time: 8000, 5000, 3000, 1000. chem has the earliest date but is handed in, so it goes
        // last.
        row("due next: dated, same day newest first, undated, handed in last", "all", "", "", "due",
            {"alg", "geo", "bio", "una", "hist", "old", "chem"});
        row("favourites", "favourites", "", "", "recent", {"alg", "old"});
        row("to review leaves out the locked document", "wrong", "", "", "recent", {"bio"});
        row("one subject", "category", "Mathematics", "", "recent", {"alg"});
        row("a subject without a record still filters", "category", "Lost subject", "", "recent", {"old"});
        row("search in the category", "all", "", "math", "recent", {"alg"});
        row("search in the file name", "all", "", "biology", "name", {"bio"});
        // The match runs from the end of "algebra revision" over the joining space into the file
        // name, which starts with alg although shelf() sets none for it.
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
        QCOMPARE(visibleIds(shelf(), q), expected);
    }

    void recentKeepsTheTwelveNewestWhateverTheSort_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("expected");
        QStringList newest;
        // Twelve ids from r15 down to r04, padded to two digits, so 4 becomes "r04". The three
        // oldest, r01 to r03, fall outside.
        for (int i = 15; i >= 4; --i)
            newest.append(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')));
        QTest::newRow("by modification, not by name") << ""
                                                      << "name" << newest;
        // By due date r01 would come first, or r04 among the twelve alone; the expected order is
        // still r15 to r04.
        QTest::newRow("due sort ignored too") << ""
                                              << "due" << newest;
        // r02 is stored but older than the twelve, so the cut has to come before the search, which
        // cannot bring it back.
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
        QCOMPARE(visibleIds(docs, {LibraryViewId::Recent, {}, search, sort}), expected);
    }

    void equalKeysComeOutByIdWhateverTheReadOrder() {
        // b is passed in first and the two agree in title, subject and time, so a result of a
        // before b has to come from the id as tie-breaker.
        const QVector<Document> docs = {DocBuilder("b").title("Same").category("X").updated(5),
                                        DocBuilder("a").title("Same").category("X").updated(5)};
        for (const QString& sort : {LibrarySortId::Name, LibrarySortId::Recent, LibrarySortId::Due,
                                    LibrarySortId::Category})
            QCOMPARE(visibleIds(docs, {LibraryViewId::All, {}, {}, sort}), (QStringList{"a", "b"}));
    }

    // Search is a plain substring test on the lower-cased title, file name and subject joined by spaces:
    // inside words, across fields, without folding accents, and with nothing typed read as an operator.
    void searchFollowsTheSubstringRule_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QStringList malay = {"Pembelajaran Sains", "Bahasa Melayu", "Kerja rumah"};
        QTest::newRow("inside a Malay word") << malay << "ajar" << QStringList{"t0"};
        QTest::newRow("a subject matches every document") << malay << "sains" << QStringList{"t1", "t2", "t0"};
        QTest::newRow("across title and file name") << malay << "rumah f.p" << QStringList{"t2"};
        QTest::newRow("two letters") << malay << "ke" << QStringList{"t2"};
        QTest::newRow("one letter") << malay << "y" << QStringList{"t1"};
        const QStringList accented = {"Éclair", "Über Kräfte", "Café crème", "eclair"};
        // Lower-casing turns É into é but not into e, so "éclair" and "eclair" each find one title
        // and not the other's.
        QTest::newRow("accented capitals lower-cased") << accented << "éclair" << QStringList{"t0"};
        QTest::newRow("no accent folding") << accented << "eclair" << QStringList{"t3"};
        QTest::newRow("umlaut inside") << accented << "äft" << QStringList{"t1"};
        QTest::newRow("accented letter alone") << accented << "è" << QStringList{"t2"};
        QTest::newRow("accented pair") << accented << "èm" << QStringList{"t2"};
        // These titles hold characters that mean something in SQL LIKE or an FTS query. Read as a
        // prefix, "sta*" would find "star*"; read as text it finds nothing, because the letter
        // after "sta" is r and not a star.
        const QStringList odd = {"50% done", "a\"quoted\" title", "x OR y", "under_score", "star*"};
        QTest::newRow("percent is literal") << odd << "0%" << QStringList{"t0"};
        QTest::newRow("a quote") << odd << "a\"q" << QStringList{"t1"};
        QTest::newRow("a lone quote") << odd << "\"" << QStringList{"t1"};
        QTest::newRow("OR is text") << odd << "x or y" << QStringList{"t2"};
        QTest::newRow("OR does not join") << odd << "\" or \"" << QStringList{};
        QTest::newRow("underscore is literal") << odd << "r_s" << QStringList{"t3"};
        QTest::newRow("star is literal") << odd << "ar*" << QStringList{"t4"};
        QTest::newRow("star is not a prefix") << odd << "sta*" << QStringList{};
        QTest::newRow("a column filter is text") << odd << "searchtext:x" << QStringList{};
    }
    void searchFollowsTheSubstringRule() {
        QFETCH(QStringList, titles);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        QCOMPARE(found(titles, search), expected);
    }

    // Every run of one to four characters of each document's search text finds exactly the documents whose
    // text contains it, whichever way the store looks.
    void everyShortRunFindsWhatContainsIt() {
        const QVector<Document> docs = shelf();
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        QStringList texts;
        for (Document d : docs) {
            // texts[i] belongs to docs[i]. The text includes the joining spaces, so runs that
            // begin or end in a space are tried as well.
            texts.append(searchText(d.title, d.name, d.category));
            store.putDoc(d);
        }
        QHash<QString, qint64> keys;
        for (const DocSummary& s : store.listSummaries())
            keys.insert(s.id, s.key);
        // A set, because runs repeat: "cells" gives 5 + 4 + 3 + 2 = 14 runs, 13 of them different
        // since l occurs twice.
        QSet<QString> runs;
        for (const QString& text : texts)
            for (int length = 1; length <= 4; ++length)
                for (int at = 0; at + length <= text.size(); ++at)
                    runs.insert(text.mid(at, length));
        for (const QString& run : runs) {
            // A plain contains() on the texts is the yardstick, worked out without the index; an
            // extra hit fails the comparison as much as a missing one.
            QSet<qint64> expected;
            for (qsizetype i = 0; i < docs.size(); ++i)
                if (texts[i].contains(run)) expected.insert(keys.value(docs[i].id));
            QCOMPARE(store.searchDocs(run), expected);
        }
    }

    void searchTextIsTrimmedAndLowerCased() {
        QCOMPARE(normaliseSearch(QStringLiteral("  Cells ")), QStringLiteral("cells"));
        // Blank input becomes an empty search, which in the view rows above leaves the list
        // unfiltered.
        QCOMPARE(normaliseSearch(QStringLiteral("   ")), QString());
        QCOMPARE(visibleIds(shelf(), {LibraryViewId::All, {}, normaliseSearch(" CELLS "), LibrarySortId::Recent}),
                 QStringList{"bio"});
    }

    void sortOptionsInOrder() {
        // Joining id and name lets one comparison check both and the order of the options. The ids
        // are the same sort strings that the rows above use.
        QStringList labels;
        for (const CatalogueEntry& e : SORT_OPTIONS())
            labels.append(e.id + QLatin1Char('=') + e.name);
        QCOMPARE(labels,
                 (QStringList{"recent=Last opened", "due=Due next", "name=Name", "category=Subject"}));
    }
};

// Nothing here needs a window system, so a core application is enough. The class with Q_OBJECT is
// defined in this source file, which is why the moc output is included below.
QTEST_GUILESS_MAIN(VisibleDocsTest)
#include "tst_visible_docs.moc"
