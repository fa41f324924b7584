// The aids for finding a page and reading it: the scrubber's page at each height and marker for each page,
// the thumbnail rail (pages named as the file names them, opening at the current page with every preview
// filled in, previews kept through a new layout) and the answer-area toggle.
#include "editor/area_box.h"
#include "pdf_fixture.h"
#include "workspace_fixture.h"

#include <QSignalSpy>

using namespace wn;
using namespace wn::testing;

Q_DECLARE_METATYPE(wn::NoteView)

namespace {

// Three sheets of different heights: A4 portrait, A4 landscape, A5 portrait.
QVector<Page> mixedPages() {
    return {makePdfPage(1, 595.28, 841.89, 0), makePdfPage(2, 841.89, 595.28, 1),
            makePdfPage(3, 419.53, 595.28, 2)};
}

// Twelve pages, the first three labelled i, ii, iii by the file and the rest 1 to 9.
QByteArray labelledPdf() {
    QVector<FixturePage> pages;
    for (const char* name : {"i", "ii", "iii", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
        pages.append(textPage(QByteArray("Page ") + name));
    return fixturePdf(pages, "/PageLabels << /Nums [0 << /S /r >> 3 << /S /D >> ] >>");
}

// Whether `button` lies wholly within what its scroll area shows.
bool inView(const QWidget* button) {
    const QWidget* viewport = button->parentWidget()->parentWidget();
    return viewport->rect().contains(QRect(button->mapTo(viewport, QPoint()), button->size()));
}

} // namespace

class TestPageAids : public QObject {
    Q_OBJECT
  private slots:
    // The page at a fraction of the strip: evenly banded in paged view, by the sheets' real heights in
    // seamless view, always within the document.
    void scrubberPageAtAFraction_data() {
        QTest::addColumn<NoteView>("view");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("page");
        QTest::newRow("one page") << NoteView::Paged << 1 << 0.9 << 1;
        QTest::newRow("paged, top") << NoteView::Paged << 12 << 0.0 << 1;
        QTest::newRow("paged, middle") << NoteView::Paged << 12 << 0.5 << 7;
        QTest::newRow("paged, bottom") << NoteView::Paged << 12 << 1.0 << 12;
        QTest::newRow("paged, past the bottom") << NoteView::Paged << 12 << 1.4 << 12;
        QTest::newRow("paged, above the top") << NoteView::Paged << 12 << -0.3 << 1;
        QTest::newRow("paged, twelve equal bands") << NoteView::Paged << 12 << 3.4 / 11 << 4;
    }
    void scrubberPageAtAFraction() {
        QFETCH(NoteView, view);
        QFETCH(int, pages);
        QFETCH(double, fraction);
        QFETCH(int, page);
        QVector<Page> doc;
        for (int i = 0; i < pages; ++i)
            doc.append(makePdfPage(i + 1, 595.28, 841.89, i));
        const SheetLayout layout = layoutSheets(doc, 1000, 1, view, 1);
        QCOMPARE(pageAtFraction(layout, view, pages, fraction), page);
    }

    // In seamless view a fraction names the sheet whose top it has reached, and a page's marker sits at its
    // sheet's middle, so the marker of every page names that page.
    void scrubberFollowsTheSheets() {
        const SheetLayout l = layoutSheets(mixedPages(), 1000, 1, NoteView::Seamless, 1);
        const double height = l.boxes.last().top + l.boxes.last().height;
        QCOMPARE(pageAtFraction(l, NoteView::Seamless, 3, l.boxes[1].top / height), 2);
        QCOMPARE(pageAtFraction(l, NoteView::Seamless, 3, (l.boxes[1].top - 1) / height), 1);
        QCOMPARE(pageAtFraction(l, NoteView::Seamless, 3, 1.0), 3);
        for (int page = 1; page <= 3; ++page) {
            const SheetBox& box = l.boxes[page - 1];
            QCOMPARE(fractionOfPage(l, NoteView::Seamless, 3, page), (box.top + box.height / 2.0) / height);
            QCOMPARE(pageAtFraction(l, NoteView::Seamless, 3, fractionOfPage(l, NoteView::Seamless, 3, page)),
                     page);
        }
        QCOMPARE(fractionOfPage(l, NoteView::Paged, 3, 2), 0.5);
        QCOMPARE(fractionOfPage(l, NoteView::Seamless, 1, 1), 0.0);
        QCOMPARE(fractionOfPage(l, NoteView::Seamless, 3, 4), 0.0); // no such sheet
    }

    // The pointer's place on the strip's track, inset 12 pixels at each end.
    void scrubberPointer_data() {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("strip");
        QTest::addColumn<double>("fraction");
        QTest::newRow("track's top") << 12.0 << 224 << 0.0;
        QTest::newRow("track's middle") << 112.0 << 224 << 0.5;
        QTest::newRow("track's bottom") << 212.0 << 224 << 1.0;
        QTest::newRow("no track") << 10.0 << 24 << 0.0;
    }
    void scrubberPointer() {
        QFETCH(double, y);
        QFETCH(int, strip);
        QFETCH(double, fraction);
        QCOMPARE(pointerFraction(y, strip), fraction);
    }

    // The rail names pages as the file does, opens scrolled to the current page and fills in every preview,
    // nearest the current page first, without the sheets being scrolled past. A new layout (a zoom) keeps
    // them.
    void railOpensAtTheCurrentPageWithEveryPreview() {
        Workspace w;
        const QByteArray bytes = labelledPdf();
        Document doc = pdfDoc(bytes, 12, 595.28, 841.89);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, bytes);
        QTRY_COMPARE(w.c.rail->button(3)->text(), QStringLiteral("iii"));
        QCOMPARE(w.c.rail->button(4)->text(), QStringLiteral("1"));
        w.editor->goToPage(10, false);
        QTRY_VERIFY(w.sheet(10)->painted());
        QVERIFY(!w.sheet(1)->painted());

        QSet<int> painted; // copied from their sheets
        for (int page = 1; page <= 12; ++page)
            if (w.c.rail->hasPreview(page)) painted.insert(page);
        QVERIFY(painted.contains(10));

        QSignalSpy shown(w.c.rail, &PageRail::previewShown);
        w.editor->setPageRailShown(true);
        QTRY_VERIFY(inView(w.c.rail->button(10)));
        const auto filled = [&] {
            for (int page = 1; page <= 12; ++page)
                if (!w.c.rail->hasPreview(page)) return false;
            return true;
        };
        QTRY_VERIFY(filled());
        QVERIFY(!w.sheet(1)->painted()); // made for the rail, not by painting the sheet
        QList<int> made;                 // in the order they first showed
        for (const QList<QVariant>& preview : std::as_const(shown))
            if (const int page = preview.first().toInt(); !painted.contains(page) && !made.contains(page))
                made.append(page);
        QCOMPARE(made.size(), 12 - painted.size());
        for (int i = 1; i < made.size(); ++i)
            QVERIFY(std::abs(made[i] - 10) >= std::abs(made[i - 1] - 10));

        w.editor->setZoom(1.3);
        QVERIFY(filled());
        w.editor->goToPage(1, false);
        QTRY_VERIFY(inView(w.c.rail->button(1)));
    }

    // "Hide answer areas" hides every area box until it is pressed again, whatever is laid out meanwhile, and
    // says which way it goes.
    void areasToggle() {
        Workspace w;
        const QByteArray bytes = fixturePdf({FixturePage{"100 600 200 24 re S"}});
        Document doc = pdfDoc(bytes, 1, 595.28, 841.89);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, bytes);
        const auto boxes = [&] { return w.editor->stage()->overlay()->findChildren<AreaBox*>().size(); };
        QTRY_COMPARE(boxes(), 1);
        QCOMPARE(w.c.toggleAreas->text(), QStringLiteral("Hide answer areas"));
        QVERIFY(!w.c.toggleAreas->isChecked());

        QTest::mouseClick(w.c.toggleAreas, Qt::LeftButton);
        QCOMPARE(boxes(), 0);
        QCOMPARE(w.c.toggleAreas->text(), QStringLiteral("Show answer areas"));
        QVERIFY(w.c.toggleAreas->isChecked());
        w.editor->setZoom(1.3);
        QTRY_VERIFY(w.sheet(1)->painted());
        QCOMPARE(boxes(), 0);

        QTest::mouseClick(w.c.toggleAreas, Qt::LeftButton);
        QCOMPARE(boxes(), 1);
        QCOMPARE(w.c.toggleAreas->text(), QStringLiteral("Hide answer areas"));
        QVERIFY(!w.c.toggleAreas->isChecked());
    }
};

QTEST_MAIN(TestPageAids)
#include "tst_page_aids.moc"
