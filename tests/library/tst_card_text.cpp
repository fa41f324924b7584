// The words on cards and around the grid, the sidebar's items, and the grid's measurements.
#include "doc_builder.h"
#include "library/card_geometry.h"
#include "library/card_painter.h"
#include "library/card_text.h"
#include "library/library_states.h"
#include "library/nav_items.h"

#include <QFont>
#include <QTest>

using namespace wn;

// Lets a whole Document travel through a QTest data column and QFETCH.
Q_DECLARE_METATYPE(wn::Document)

static constexpr qint64 DAY = 86'400'000;
// Noon, so "today" and day boundaries do not depend on when the test runs.
static const QDateTime NOW = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
// The name doubles as the id, which is enough for tests that look subjects up by name.
static Category category(const QString& name, const QString& colour, double order = 99) {
    Category c;
    c.id = name;
    c.name = name;
    c.colour = colour;
    c.order = order;
    return c;
}

// Takes fractions and negative values: 0.01 is about 14 minutes before NOW, and -2 is two days
// after it.
static qint64 daysAgo(double days) {
    return NOW.toMSecsSinceEpoch() - qint64(days * DAY);
}

// Checks the text and geometry functions directly, without a store or a mounted library. A slot
// with a partner ending in _data runs once for each row that the partner adds, and QFETCH reads
// the row's columns by name.
class CardTextTest : public QObject {
    Q_OBJECT
  private slots:
    // Short dates are written in the default locale, so it is fixed here; otherwise rows with
    // dates would depend on the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void relativeTimes_data() {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a moment ago") << daysAgo(0.01) << "today";
        // One millisecond short of 24 hours still counts as today; the full 24 hours in the
        // "exactly a day" row is yesterday. The calendar date plays no part, as both moments lie
        // around noon on 3 March.
        QTest::newRow("just under a day") << daysAgo(1) + 1 << "today";
        QTest::newRow("in the future") << daysAgo(-2) << "today";
        QTest::newRow("exactly a day") << daysAgo(1) << "yesterday";
        // Whole days are rounded down: 2.5 gives 2, and 6.9 in the next row gives 6.
        QTest::newRow("two days") << daysAgo(2.5) << "2 days ago";
        QTest::newRow("six days") << daysAgo(6.9) << "6 days ago";
        // From seven days on the date itself is shown: 4 March less 7 days is 25 February. The
        // expected text is made with the same locale, so the date format is not spelled out here.
        QTest::newRow("a week: the short date")
            << daysAgo(7) << QLocale().toString(QDate(2026, 2, 25), QLocale::ShortFormat);
    }
    void relativeTimes() {
        QFETCH(qint64, time);
        QFETCH(QString, expected);
        QCOMPARE(relativeWhen(time, NOW), expected);
    }

    void metaLines_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<QString>("expected");
        QTest::newRow("singular words")
            << Document(DocBuilder("a").pages(1, 1).updated(daysAgo(0.1))) << "1 page · 1 answer · today";
        QTest::newRow("plural words") << Document(DocBuilder("b").pages(3, 2).updated(daysAgo(1.5)))
                                      << "3 pages · 2 answers · yesterday";
        // No pages() call leaves the page list empty, which shows as a question mark and not as 0,
        // while the answers do show as 0.
        QTest::newRow("no pages known")
            << Document(DocBuilder("c").updated(daysAgo(0.1))) << "? pages · 0 answers · today";
        // The hand-in time of 3.2 days ago takes the place of the last change 0.1 days ago, and
        // the five answers are left out.
        QTest::newRow("handed in: the hand-in time")
            << Document(DocBuilder("d").pages(2, 5).updated(daysAgo(0.1)).handedIn(daysAgo(3.2)))
            << "2 pages · Handed in 3 days ago";
        // The document has four pages and four answers, but locking hides both numbers and keeps
        // only the time.
        QTest::newRow("locked: no counts")
            << Document(DocBuilder("e").pages(4, 4).locked().updated(daysAgo(1.2))) << "Locked · yesterday";
    }
    void metaLines() {
        QFETCH(Document, doc);
        QFETCH(QString, expected);
        QCOMPARE(metaLine(summarise(doc), NOW), expected);
    }

    void dueLines_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<QString>("text"); // empty: no due line
        QTest::addColumn<int>("tone");
        // Two of the three answers are wrong, and that outranks a due date that falls on the very
        // day of NOW.
        QTest::newRow("wrong answers come first")
            << Document(DocBuilder("a").pages(1, 3, 2).due("2026-03-04")) << "2 to review"
            << int(DueLine::Danger);
        QTest::newRow("late") << Document(DocBuilder("b").due("2026-03-03")) << "A day late"
                              << int(DueLine::Danger);
        QTest::newRow("today") << Document(DocBuilder("c").due("2026-03-04")) << "Due today"
                               << int(DueLine::Accent);
        // 20 April is 47 days after NOW, so the line gives the date in the quiet tone.
        QTest::newRow("far off") << Document(DocBuilder("d").due("2026-04-20")) << "Due 20 Apr"
                                 << int(DueLine::Muted);
        // The due day has passed, but handing in the work removes the line. The tone of 0 in rows
        // with an empty text is a filler that the test does not compare.
        QTest::newRow("handed in") << Document(DocBuilder("e").due("2026-03-03").handedIn(daysAgo(1))) << ""
                                   << 0;
        // Locking hides the wrong answer as well as the three days of lateness.
        QTest::newRow("locked: nothing")
            << Document(DocBuilder("f").locked().pages(1, 1, 1).due("2026-03-01")) << "" << 0;
        QTest::newRow("nothing to act on") << Document(DocBuilder("g").pages(1, 2)) << "" << 0;
    }
    void dueLines() {
        QFETCH(Document, doc);
        QFETCH(QString, text);
        QFETCH(int, tone);
        // No line at all is compared as an empty string, and the tone is checked only where there
        // is a line to read it from.
        const std::optional<DueLine> line = dueLine(summarise(doc), NOW);
        QCOMPARE(line ? line->text : QString(), text);
        if (line) QCOMPARE(int(line->tone), tone);
    }

    void kindLabels_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<QString>("expected");
        // Without a source, the label is the file name's extension in capitals.
        QTest::newRow("no source, an extension")
            << Document(DocBuilder("a").noSource().name("Worksheet 3.docx")) << "DOCX";
        QTest::newRow("no source, digits count")
            << Document(DocBuilder("b").noSource().name("report.v2")) << "V2";
        QTest::newRow("no extension") << Document(DocBuilder("c").noSource().name("notes")) << "PDF";
        // The hyphen in "tar-gz" rules the extension out, so the label falls back to PDF, just as
        // for a name without a dot.
        QTest::newRow("not letters or digits") << Document(DocBuilder("d").name("a.tar-gz")) << "PDF";
        QTest::newRow("capitals") << Document(DocBuilder("e").name("file.pdf")) << "PDF";
        // The kind of source wins over the extension: x.docx would otherwise give DOCX.
        QTest::newRow("blank, whatever its name")
            << Document(DocBuilder("f").sourceKind("blank").name("x.docx")) << "NOTES";
        QTest::newRow("scan") << Document(DocBuilder("g").sourceKind("scan").name("Photo.jpg")) << "SCAN";
    }
    void kindLabels() {
        QFETCH(Document, doc);
        QFETCH(QString, expected);
        QCOMPARE(kindLabel(summarise(doc)), expected);
    }

    void subjectTooltips_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<QString>("expected");
        const QString tail = QStringLiteral(" Open it and change the subject if this is wrong.");
        // The builder has no setter for categoryLocked, so the field is set on the finished
        // document. A person's choice must win even though the detection was "high" and has a
        // phrase to quote.
        Document chosen = DocBuilder("a").detected("high", {"cells"});
        chosen.categoryLocked = true;
        QTest::newRow("filed by a person") << chosen << "You filed this here yourself.";
        // The empty and the blank phrase are skipped before counting, so the three that are quoted
        // are the second, third and fifth of the list, and "enzymes" is dropped.
        QTest::newRow("high: first three non-empty phrases")
            << Document(
                   DocBuilder("b").detected("high", {"", "cell wall", "osmosis", " ", "mitosis", "enzymes"}))
            << "Filed here automatically — the page kept mentioning cell wall, osmosis, mitosis." + tail;
        QTest::newRow("low without phrases")
            << Document(DocBuilder("c").detected("low")) << "Best guess only." + tail;
        // A phrase is present, but confidence "none" still gives an empty tooltip.
        QTest::newRow("no guess: no tooltip") << Document(DocBuilder("d").detected("none", {"x"})) << "";
    }
    void subjectTooltips() {
        QFETCH(Document, doc);
        QFETCH(QString, expected);
        QCOMPARE(subjectTooltip(summarise(doc)), expected);
    }

    void countsHeadingsAndFailureLines() {
        // Zero gives an empty string, so an empty list shows no count instead of "0 documents".
        QCOMPARE(documentCount(0), QString());
        QCOMPARE(documentCount(1), QStringLiteral("1 document"));
        QCOMPARE(documentCount(12), QStringLiteral("12 documents"));
        const auto heading = [](const QString& view, const QString& category = {}) {
            LibraryQuery q;
            q.view = view;
            q.category = category;
            return headingFor(q);
        };
        QCOMPARE(heading(LibraryViewId::Category, QStringLiteral("Biology")), QStringLiteral("Biology"));
        QCOMPARE(heading(LibraryViewId::Wrong), QStringLiteral("To review"));
        QCOMPARE(heading(LibraryViewId::All), QStringLiteral("All documents"));
        // The odd capitals check that the message is recognised whatever its case. A message that
        // is not recognised gets the general line below.
        QCOMPARE(loadFailureDetail(QStringLiteral("Another tab is HOLDING AN OLDER VERSION OPEN.")),
                 QStringLiteral("Wispel Notes is open in another tab or window. Close it, then try again."));
        QCOMPARE(loadFailureDetail(QStringLiteral("disk I/O error")),
                 QStringLiteral("Nothing was deleted — this device could not open its storage this time."));
    }

    void sidebarItems() {
        QVector<Category> cats;
        for (const DefaultCategory& c : DEFAULT_CATEGORIES())
            cats.append(category(c.name, c.colour, c.order));
        cats[2].colour.clear(); // Biology without a colour: a ghost dot
        // "Lost subject" is not among the categories and gets no item of its own. It counts only
        // under "All documents": 6 there, against 2 + 1 + 1 + 1 in the subjects and Unsorted.
        // Document "e" has a wrong answer but is locked, so "To review" counts only "c".
        const QVector<Document> docs = {
            DocBuilder("a").category("Mathematics").favourite(),
            DocBuilder("b").category("Mathematics"),
            DocBuilder("c").category("Biology").pages(1, 1, 1),
            DocBuilder("d").category("Lost subject"),
            DocBuilder("e").category("History").locked().pages(1, 1, 1),
            DocBuilder("f"),
        };
        // Each item is flattened to one string so that a single comparison covers kind, label,
        // count and dot. A count of 0 is left out, which is why "Recent" stands alone.
        QStringList shown;
        for (const NavItem& n : navItems(summaries(docs), cats, QStringLiteral("dark"))) {
            QString s = n.kind == NavItem::Heading ? QStringLiteral("# ") + n.label : n.label;
            if (n.count) s += QStringLiteral(" %1").arg(n.count);
            if (n.hasDot)
                s += QStringLiteral(" ") + (n.dotColour.isEmpty() ? QStringLiteral("ghost") : n.dotColour);
            shown.append(s);
        }
        QCOMPARE(shown, (QStringList{"All documents 6", "Recent", "Favourites 1", "To review 1", "# Subjects",
                                     "Mathematics 2 #5fa8f0", "Biology 1 ghost", "History 1 #f082c8",
                                     "# Other", "Unsorted 1 #98a3b3"}));

        // Without an unlocked wrong answer or an unsorted document, "To review" and "Other" go.
        const QVector<Document> tidy = {DocBuilder("a").category("Mathematics"),
                                        DocBuilder("e").category("History").locked().pages(1, 1, 1)};
        // Biology is still in the category list but has no document now, so its item is expected
        // to go as well.
        QStringList labels;
        for (const NavItem& n : navItems(summaries(tidy), cats, QStringLiteral("light")))
            labels.append(n.label);
        QCOMPARE(labels, (QStringList{"All documents", "Recent", "Favourites", "Subjects", "Mathematics",
                                      "History"}));
        // Index 2 is "Favourites": it stays in the sidebar even with nothing in it, unlike "To
        // review".
        QCOMPARE(navItems(summaries(tidy), cats, QStringLiteral("light"))[2].count, 0);
    }

    // A category stores a colour name, here "blue", and the theme decides the shade. A name that
    // is not in the list gets a grey, which also differs between the themes.
    void subjectColoursFollowTheTheme() {
        const QVector<Category> cats = {category(QStringLiteral("Mathematics"), QStringLiteral("blue"))};
        QCOMPARE(categoryColour(QStringLiteral("Mathematics"), cats, QStringLiteral("light")),
                 QStringLiteral("#2563a8"));
        QCOMPARE(categoryColour(QStringLiteral("Mathematics"), cats, QStringLiteral("dark")),
                 QStringLiteral("#5fa8f0"));
        QCOMPARE(categoryColour(QStringLiteral("Gone"), cats, QStringLiteral("light")),
                 QStringLiteral("#5c6470"));
        QCOMPARE(categoryColour(QStringLiteral("Gone"), cats, QStringLiteral("dark")),
                 QStringLiteral("#98a3b3"));
    }

    void gridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("columnWidth");
        // A column never shrinks below 178, so the single card is wider than the 120 available.
        QTest::newRow("narrower than a column") << 120 << 1 << 178;
        QTest::newRow("one column") << 371 << 1 << 371;
        // Two columns of 178 and a gap of 16 make exactly 372; at 371, one pixel less, a single
        // column takes the whole width.
        QTest::newRow("two columns") << 372 << 2 << 178;
        // Four gaps of 16 leave 936, and a fifth of that is 187.2, rounded down to 187. A sixth
        // column would need 6 x 178 + 5 x 16 = 1148.
        QTest::newRow("five columns") << 1000 << 5 << 187;
    }
    void gridColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, columnWidth);
        const GridLayout g = gridLayout(width);
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.columnWidth, columnWidth);
        // The card at index `columns` is the first one of the second row, so it measures the
        // vertical gap.
        const QRect first = g.cardRect(0), next = g.cardRect(1), below = g.cardRect(columns);
        // QRect::right() is the last pixel inside the rectangle, left + width - 1, hence the extra
        // 1 here and with bottom() below.
        if (columns > 1) QCOMPARE(next.left() - first.right() - 1, GRID_GAP);
        QCOMPARE(below.top() - first.bottom() - 1, GRID_GAP);
        // The last column must end inside the available width, or inside its own column where that
        // is the wider, as with 178 against 120.
        QVERIFY(g.cardRect(columns - 1).right() < std::max(width, columnWidth));
        // The thumbnail keeps the 1 : 1.3 shape.
        const CardGeometry c = cardGeometry(first, true);
        // Sizes are whole pixels, so the height may be up to one pixel off the exact ratio.
        QVERIFY(qAbs(c.thumb.height() - c.thumb.width() * 1.3) <= 1);
    }

    void cardPartsUnderThePointer() {
        const CardGeometry g = cardGeometry(QRect(0, 0, 200, cardHeightFor(200)), true);
        QCOMPARE(g.partAt(g.checkbox.center(), true), CardPart::Checkbox);
        QCOMPARE(g.partAt(g.checkbox.center(), false), CardPart::Open); // no checkbox outside select mode
        // The thumbnail reports Open in select mode too. The geometry only names the part that was
        // hit; turning that click into a selection happens elsewhere.
        QCOMPARE(g.partAt(g.thumb.center(), true), CardPart::Open);
        QCOMPARE(g.partAt(g.title.center(), false), CardPart::Open);
        QCOMPARE(g.partAt(g.remove.center(), false), CardPart::Delete);
        QCOMPARE(g.partAt(g.favourite.center(), true), CardPart::Favourite);
        QCOMPARE(g.partAt(g.chip.center(), false), CardPart::Chip);
        // A point just below the foot, close to the card's right edge, belongs to no part.
        QCOMPARE(g.partAt(QPoint(g.card.right() - 2, g.foot.bottom() + 3), false), CardPart::None);
        QCOMPARE(g.checkbox, QRect(g.thumb.left() + 8, g.thumb.top() + 8, 22, 22));
    }

    // Where Drive cannot be used the foot has no sync switch: the other three buttons close up to the edge.
    void aFootWithoutTheSyncSwitch() {
        const QRect card(0, 0, 200, cardHeightFor(200));
        const CardGeometry with = cardGeometry(card, true), without = cardGeometry(card, false);
        QVERIFY(without.sync.isEmpty());
        QCOMPARE(without.remove, with.remove);
        QCOMPARE(without.info, with.info);
        // Delete and info keep their places, so favourite moves into the rectangle that sync had,
        // and the chip gains width.
        QCOMPARE(without.favourite, with.sync);
        QVERIFY(without.chip.width() > with.chip.width());
        // Walks pixel by pixel along the buttons' row to the card's edge, so no strip of it may
        // still answer as Sync.
        for (int x = without.foot.left(); x <= card.right(); ++x)
            QVERIFY(without.partAt(QPoint(x, without.favourite.center().y()), false) != CardPart::Sync);
    }

    // On the narrowest card the meta line is never cut: where it does not fit it breaks between two of its
    // facts.
    void metaLinesFitTheNarrowestCard_data() {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<int>("rows");
        QTest::newRow("short") << "1 page · 1 answer · today" << 1;
        QTest::newRow("many answers") << "12 pages · 120 answers · yesterday" << 2;
        QTest::newRow("most there could be") << "99 pages · 999 answers · 6 days ago" << 2;
        QTest::newRow("a date") << "99 pages · 999 answers · 28/02/2026" << 2;
        QTest::newRow("handed in") << "99 pages · Handed in 28/02/2026" << 2;
    }
    void metaLinesFitTheNarrowestCard() {
        QFETCH(QString, meta);
        QFETCH(int, rows);
        // The narrowest column is the hardest case: a line that fits here also has room on wider
        // cards.
        const CardGeometry g =
            cardGeometry(QRect(0, 0, GRID_MIN_COLUMN, cardHeightFor(GRID_MIN_COLUMN)), true);
        CardData card;
        card.meta = meta;
        const QStringList shown = metaRows(g, card, QFont());
        QCOMPARE(shown.size(), rows);
        // Joining the rows with the separator must give back the full text. That holds only if
        // nothing was cut and a break falls exactly where a separator was.
        QCOMPARE(shown.join(QStringLiteral(" · ")), meta);
    }

    // On the narrowest card the subject's name shows whole beside the four buttons.
    void subjectNamesFitTheNarrowestCard_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("low");
        // The subject's name also serves as the row's tag, so a failure names the subject that did
        // not fit.
        for (const char* name : {"Mathematics", "Add Maths", "Unsorted", "Geography"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        QTest::newRow("Unsorted, a guess") << "Unsorted" << true;
        QTest::newRow("Add Maths, a guess") << "Add Maths" << true;
    }
    void subjectNamesFitTheNarrowestCard() {
        QFETCH(QString, name);
        QFETCH(bool, low);
        const CardGeometry g =
            cardGeometry(QRect(0, 0, GRID_MIN_COLUMN, cardHeightFor(GRID_MIN_COLUMN)), true);
        CardData card;
        card.category = name;
        // The last two rows mark the subject as a guess; that mark must not cost the name any of
        // its letters.
        card.lowConfidence = low;
        QCOMPARE(chipLabel(g, card, QFont()), name);
    }

    void titlesWrapToTwoLines() {
        QFont font;
        // A size in pixels keeps the wrapping from changing with the screen's resolution.
        font.setPixelSize(14);
        const QStringList one = twoLines(QStringLiteral("Short"), font, 150);
        QCOMPARE(one, QStringList{"Short"});
        const QStringList two =
            twoLines(QStringLiteral("A very long worksheet title about the water cycle and "
                                    "the weather of the whole world"),
                     font, 150);
        QCOMPARE(two.size(), 2);
        // U+2026 is the ellipsis: text beyond the second line is cut and marked, not moved to a
        // third line.
        QVERIFY(two[1].endsWith(QChar(0x2026)));
    }
};

// Q_OBJECT stands in a .cpp file, so the moc output has to be included after the class, and its
// name must follow the file's name.
QTEST_MAIN(CardTextTest)
#include "tst_card_text.moc"
