// Typed answers on real worksheets: placing one in each kind of answer area (also on a turned page), the
// Text tool's free placement, Tab in reading order, typing as one undo step, formatting, reopening, the
// warning edge over print, and the lines on screen being the lines the finished PDF draws.
#include "editor/answer_areas.h"
#include "editor/answer_field.h"
#include "editor/answers.h"
#include "editor/area_box.h"
#include "editor/area_frame.h"
#include "editor/reading_order.h"
#include "editor/text_panel.h"
#include "editor/tools.h"
#include "export/export_document.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"
#include "workspace_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>

using namespace wn;
using namespace wn::testing;

namespace {

// A one-page worksheet drawing `content`, opened in the workspace; returns once its areas are known.
Document openSheet(Workspace& w, const QByteArray& content, const QByteArray& pageExtra = {},
                   const QByteArray& catalog = {}, const QVector<QByteArray>& objects = {}) {
    FixturePage page{content};
    page.extra = pageExtra;
    const QByteArray pdf = fixturePdf({page}, catalog, objects);
    Document doc = pdfDoc(pdf, 1, 595.28, 841.89);
    w.store.putDoc(doc);
    w.editor->openDocument(doc, pdf);
    [&] { QTRY_VERIFY(w.sheet(1)->painted()); }();
    return doc;
}

QList<AreaBox*> areaBoxes(Workspace& w) {
    return w.editor->stage()->overlay()->findChildren<AreaBox*>();
}

QList<AnswerField*> fields(Workspace& w) {
    return w.editor->stage()->overlay()->findChildren<AnswerField*>();
}

AnswerField* focusedField() {
    return qobject_cast<AnswerField*>(QApplication::focusWidget());
}

const PageObject& onlyAnswer(Workspace& w) {
    return w.editor->currentDoc()->pages[0].objects.first();
}

void clickAt(QWidget* widget, QPoint at = {}) {
    const QPoint p = at.isNull() ? widget->rect().center() : at;
    QTest::mousePress(widget, Qt::LeftButton, {}, p);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, p);
}

// Clicks the page's one answer area: the new answer's field, holding the keyboard (null if none came).
AnswerField* answerInOnlyArea(Workspace& w) {
    if (!QTest::qWaitFor([&] { return areaBoxes(w).size() == 1; })) return nullptr;
    clickAt(areaBoxes(w).first());
    return QTest::qWaitFor([] { return focusedField() != nullptr; }) ? focusedField() : nullptr;
}

QRectF rectOf(const AnswerArea& a) {
    return {a.x, a.y, a.w, a.h};
}

bool sameRect(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5 &&
           std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
}

QString describe(const QVector<AnswerArea>& areas) {
    QStringList out;
    for (const AnswerArea& a : areas)
        out.append(QStringLiteral("%1,%2 %3x%4").arg(a.x).arg(a.y).arg(a.w).arg(a.h));
    return out.join(QStringLiteral("; "));
}

// Two pages with a box each, in the paged view, with "Nile" typed in page 1's box.
void openPagedWithAnswer(Workspace& w) {
    const QByteArray pdf = fixturePdf({{"100 600 300 60 re S"}, {"100 600 300 60 re S"}});
    Document doc = pdfDoc(pdf, 2, 595.28, 841.89);
    w.store.putDoc(doc);
    w.editor->setNoteView(NoteView::Paged);
    w.editor->openDocument(doc, pdf);
    QTRY_VERIFY(w.sheet(1)->painted());
    QVERIFY(answerInOnlyArea(w));
    QTest::keyClicks(focusedField(), QStringLiteral("Nile"));
}

// The dark pixels of a sheet's picture, as a rectangle in the sheet's pixels.
QRect inkBounds(const QImage& picture) {
    QRect bounds;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const double ratio = picture.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(int(x / ratio), int(y / ratio), 1, 1);
    return bounds;
}

} // namespace

class TestAnswers : public QObject {
    Q_OBJECT
  private slots:
    void init() { QApplication::clipboard()->clear(); }

    // Night mode shows a typed answer light on the dark page, as the print is, on a dark ground while it is
    // typed in; back in paper white it is dark again, and the answer keeps its own colour throughout.
    void answersStayReadableAtNight() {
        Workspace w;
        openSheet(w, "100 600 300 60 re S");
        AnswerField* field = answerInOnlyArea(w);
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("WWWW MMMM"));
        const auto inkShades = [&] {
            const QImage shot = field->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            int dark = 0, light = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb px = shot.pixel(x, y);
                    if (qAlpha(px) < 200) continue;
                    if (qGray(px) < 90) ++dark;
                    if (qGray(px) > 170) ++light;
                }
            return std::pair(dark, light);
        };
        field->clearFocus();
        QVERIFY(inkShades().first > 20);
        w.editor->setNight(true);
        const auto [darkAtNight, lightAtNight] = inkShades();
        QCOMPARE(darkAtNight, 0);
        QVERIFY(lightAtNight > 20);
        // Being typed in, its ground is the night paper's, not white under light letters.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const auto [darkTyping, lightTyping] = inkShades();
        QVERIFY(darkTyping > 2 * lightTyping);
        QVERIFY(lightTyping > 20);
        field->clearFocus();
        QCOMPARE(onlyAnswer(w).colour, QStringLiteral("#000000"));
        w.editor->setNight(false);
        QVERIFY(inkShades().first > 20);
    }

    // A click on a shown area places the answer inside it: 3 points in from a box's left and top edges and 6
    // points narrower; on a fill-in rule the first baseline sits 2 points above the rule.
    void clickInAreaPlacesAnswer_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("form");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::newRow("box") << QByteArray("100 600 300 60 re S") << false << 103.0 << 657.0 << 294.0;
        QTest::newRow("rule") << QByteArray("100 600 m 400 600 l S") << false << 100.0 << 613.0 << 300.0;
        QTest::newRow("cell, a line of writing") << QByteArray("100 600 m 400 600 l S 100 630 m 400 630 l S")
                                                 << false << 103.0 << 613.0 << 294.0;
        QTest::newRow("cell, tall") << QByteArray("100 600 m 400 600 l S 100 660 m 400 660 l S") << false << 103.0
                                    << 657.0 << 294.0;
        // With its sides drawn it is a table's cell: the first line (13.75 points at 11) centred in its 30.
        QTest::newRow("cell of a table, a line high")
            << tableBorders({100, 400}, {630, 600}) << false << 103.0 << 621.875 << 294.0;
        QTest::newRow("form field") << QByteArray("100 600 300 20 re S") << true << 103.0 << 617.0 << 294.0;
    }
    void clickInAreaPlacesAnswer() {
        QFETCH(QByteArray, content);
        QFETCH(bool, form);
        Workspace w;
        if (form)
            openSheet(w, content, "/Annots [4 0 R]", "/AcroForm << /Fields [4 0 R] >>",
                      {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (q1) /F 4 /Rect [100 600 400 620] >>"});
        else
            openSheet(w, content);
        // The lowest area: a line of writing offers its upper rule as well.
        QTRY_VERIFY(!areaBoxes(w).isEmpty());
        const QList<AreaBox*> boxes = areaBoxes(w);
        AreaBox* lowest = *std::max_element(boxes.begin(), boxes.end(),
                                            [](AreaBox* a, AreaBox* b) { return a->y() < b->y(); });
        clickAt(lowest);
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        QFETCH(double, x);
        QFETCH(double, top);
        QFETCH(double, width);
        const PageObject& a = onlyAnswer(w);
        QCOMPARE(a.x, x);
        QCOMPARE(a.y, top);
        QCOMPARE(a.w, width);
        QTRY_VERIFY(focusedField());
        // The area is answered now: it no longer offers itself.
        QTRY_COMPARE(areaBoxes(w).size(), boxes.size() - 1);
    }

    // In the finished PDF an answer's letters lie inside the area it was placed in, between a table cell's
    // rules and clear of any print: a label beside it, or one printed in the box's corner (the answer starts
    // below it, or after it when the box is one line high).
    void answersStayClearOfPrint_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::newRow("table cell beside a printed word")
            << tableBorders({72, 192, 372}, {624, 600}) + showText(76, 608, "swim") << "swam";
        QTest::newRow("box labelled Working:")
            << "100 300 300 100 re S " + showText(104, 388, "Working:") << "x = 40 / 0.02 = 2000";
        QTest::newRow("box labelled Jalan kerja:")
            << "100 300 300 100 re S " + showText(104, 388, "Jalan kerja:") << "2000 kali";
        QTest::newRow("box one line high labelled Nama:")
            << "100 600 300 20 re S " + showText(104, 606, "Nama:") << "Siti Aminah";
    }
    void answersStayClearOfPrint() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        Workspace w;
        openSheet(w, content);
        QTRY_COMPARE(areaBoxes(w).size(), 1);
        const QRectF area = rectOf(areaBoxes(w).first()->area());
        QVERIFY(answerInOnlyArea(w));
        QTest::keyClicks(focusedField(), text);

        const ExportResult result = exportDocument(*w.editor->currentDoc(), w.editor->currentPristine(), {});
        const auto pdf = PdfDocument::open(result.bytes);
        QRectF answer;
        QVector<QRectF> print;
        for (const TextLine& line : pdf->textLayer(0)) {
            QString s;
            QRectF bounds;
            for (const TextChar& c : line.chars) {
                s += c.text;
                // What the glyph inks (page space, y up): Helvetica's descender and ascender.
                const QRectF quad = c.quad.boundingRect();
                if (!c.text.trimmed().isEmpty())
                    bounds |= QRectF(quad.x(), c.origin.y() - 0.21 * c.size, quad.width(), 0.93 * c.size);
            }
            if (s.simplified() == text)
                answer = bounds;
            else
                print.append(bounds);
        }
        QVERIFY(!answer.isEmpty());
        const auto where = [](const QRectF& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(area.contains(answer),
                 qPrintable(where(answer) + QStringLiteral(" outside ") + where(area)));
        for (const QRectF& p : print)
            QVERIFY2(!p.intersects(answer), qPrintable(where(answer) + QStringLiteral(" over ") + where(p)));
    }

    // On a page turned a quarter turn (by the file, or by the student) the area box stands over the printed
    // blank, and so does the answer placed in it.
    void areasFollowTheTurn_data() {
        QTest::addColumn<QByteArray>("pageExtra");
        QTest::addColumn<int>("turn");
        QTest::newRow("upright") << QByteArray() << 0;
        QTest::newRow("file turns it") << QByteArray("/Rotate 90") << 0;
        QTest::newRow("student turns it") << QByteArray() << 90;
    }
    void areasFollowTheTurn() {
        QFETCH(QByteArray, pageExtra);
        QFETCH(int, turn);
        Workspace w;
        Document doc = openSheet(w, "2 w 100 600 m 400 600 l S", pageExtra);
        if (turn) {
            w.editor->edit([&](QVector<Page>& pages) {
                Document turned = doc;
                turned.pages = pages;
                rotatePage(turned, 1);
                pages = turned.pages;
            });
            QTRY_VERIFY(w.sheet(1)->painted());
        }
        QTRY_COMPARE(areaBoxes(w).size(), 1);
        const QRect blank = inkBounds(w.sheet(1)->picture()).translated(w.sheet(1)->pos());
        QVERIFY(!blank.isEmpty());
        const QRect box = areaBoxes(w).first()->geometry();
        QVERIFY2(box.contains(blank.center()), qPrintable(QStringLiteral("blank %1,%2 %3x%4 outside the box")
                                                              .arg(blank.x()).arg(blank.y()).arg(blank.width())
                                                              .arg(blank.height())));
        clickAt(areaBoxes(w).first());
        QTRY_VERIFY(focusedField());
        // The answer starts at the blank's start, whichever way the page lies.
        const QRect field = focusedField()->geometry();
        QVERIFY(box.intersects(field));
    }

    // Reading order: rows from the top, left to right within a row, side-by-side items with slightly
    // different tops in one row.
    void readingOrder_data() {
        QTest::addColumn<QVector<ReadingItem>>("items");
        QTest::addColumn<QVector<int>>("order");
        QTest::newRow("side by side, tops a few points apart")
            << QVector<ReadingItem>{{300, 700, 11}, {100, 703, 11}} << QVector<int>{1, 0};
        QTest::newRow("rows top down")
            << QVector<ReadingItem>{{100, 500, 11}, {100, 700, 11}, {100, 600, 11}} << QVector<int>{1, 2, 0};
        QTest::newRow("a table's cells and a rule beside")
            << QVector<ReadingItem>{{300, 640, 12}, {100, 640, 12}, {100, 618, 12}, {300, 618, 12},
                                    {100, 560, 15}}
            << QVector<int>{1, 0, 2, 3, 4};
    }
    void readingOrder() {
        QFETCH(QVector<ReadingItem>, items);
        QFETCH(QVector<int>, order);
        QCOMPARE(sortReadingOrder(items), order);
    }

    // Tab visits the answers and the empty areas in reading order, wraps at either end, and on a worksheet
    // with a single answer and no empty area leaves the field as usual.
    void tabMovesInReadingOrder() {
        Workspace w;
        openSheet(w, "100 700 m 300 700 l S 350 700 m 500 700 l S 100 600 300 60 re S");
        QTRY_COMPARE(areaBoxes(w).size(), 3);
        // The right-hand rule first, so creation order differs from reading order.
        const QList<AreaBox*> boxes = areaBoxes(w);
        AreaBox* rightmost = *std::max_element(boxes.begin(), boxes.end(),
                                               [](AreaBox* a, AreaBox* b) { return a->x() < b->x(); });
        clickAt(rightmost);
        QTRY_VERIFY(focusedField());
        QTest::keyClicks(focusedField(), QStringLiteral("second"));
        QTest::keyClick(focusedField(), Qt::Key_Tab);
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 2);
        QTRY_VERIFY(focusedField() && focusedField()->text().isEmpty());
        QTest::keyClicks(focusedField(), QStringLiteral("third"));
        QTest::keyClick(focusedField(), Qt::Key_Tab); // wraps to the first empty area: the left rule
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 3);
        QTRY_VERIFY(focusedField() && focusedField()->text().isEmpty());
        QTest::keyClicks(focusedField(), QStringLiteral("first"));
        QTest::keyClick(focusedField(), Qt::Key_Tab);
        QTRY_VERIFY(focusedField() && focusedField()->text() == QStringLiteral("second"));
        QCOMPARE(focusedField()->caret(), 6); // at the end, nothing selected
        QTest::keyClick(focusedField(), Qt::Key_Backtab);
        QTRY_VERIFY(focusedField() && focusedField()->text() == QStringLiteral("first"));
        QTest::keyClick(focusedField(), Qt::Key_Backtab); // wraps back to the last
        QTRY_VERIFY(focusedField() && focusedField()->text() == QStringLiteral("third"));
        const PageObject* third = nullptr;
        for (const PageObject& o : w.editor->currentDoc()->pages[0].objects)
            if (o.text == QStringLiteral("third")) third = &o;
        QVERIFY(third && third->y < 660); // in the box, below both rules

        Workspace single;
        openSheet(single, "");
        single.editor->tools().chooseTool(TEXT_TOOL);
        clickAt(single.editor->stage()->overlay(), QPoint(200, 200));
        QTRY_VERIFY(focusedField());
        QVERIFY(!single.editor->answers().focusNext(false));
    }

    // An answer Tab opens in an empty area and leaves empty goes again without an undo step; one that got
    // typing keeps it, and undoing that typing takes the answer away with it.
    void tabOpenedAnswers() {
        Workspace w;
        openSheet(w, "100 700 m 300 700 l S 100 600 300 60 re S");
        QTRY_COMPARE(areaBoxes(w).size(), 2);
        const QList<AreaBox*> boxes = areaBoxes(w);
        clickAt(*std::min_element(boxes.begin(), boxes.end(), [](AreaBox* a, AreaBox* b) { return a->y() < b->y(); }));
        QTRY_VERIFY(focusedField());
        QTest::keyClicks(focusedField(), QStringLiteral("first"));
        const int steps = w.editor->history().undoSteps();
        QTest::keyClick(focusedField(), Qt::Key_Tab); // opens an answer in the box
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 2);
        QTRY_VERIFY(focusedField() && focusedField()->text().isEmpty());
        QTest::keyClick(focusedField(), Qt::Key_Tab); // leaves it empty
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        QTRY_VERIFY(focusedField() && focusedField()->text() == QStringLiteral("first"));
        QCOMPARE(w.editor->history().undoSteps(), steps);

        QTest::keyClick(focusedField(), Qt::Key_Tab);
        QTRY_VERIFY(focusedField() && focusedField()->text().isEmpty());
        QTest::keyClicks(focusedField(), QStringLiteral("rain"));
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 2);
        w.editor->undo();
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("first"));

        // One Tab opened and the document closed with it still empty is not kept either.
        w.editor->answers().focusAnswer(onlyAnswer(w).id);
        QTRY_VERIFY(focusedField());
        QTest::keyClick(focusedField(), Qt::Key_Tab);
        QTRY_VERIFY(focusedField() && focusedField()->text().isEmpty());
        const QString id = w.editor->currentDoc()->id;
        w.editor->closeDocument();
        QCOMPARE(w.store.getDoc(id)->pages[0].objects.size(), 1);
    }

    // A table offers its empty cells and never one holding print, and Tab goes through it across each row and
    // then down, answered cells and empty ones alike; what stands beside it is read after it.
    void tabGoesThroughTables_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QVector<QRectF>>("stops"); // every area offered, in the order Tab visits them
        QByteArray verbs = tableBorders({72, 192, 342, 492}, {700, 676, 652, 628, 604}, true) +
                           showText(76, 684, "Base form") + showText(196, 684, "Past tense") +
                           showText(346, 684, "Past participle");
        const QVector<QByteArray> bases = {"swim", "eat", "write"};
        QVector<QRectF> verbCells;
        for (int r = 0; r < 3; ++r) {
            verbs += showText(76, 660 - 24 * r, bases[r]);
            verbCells += {QRectF(192, 652 - 24 * r, 150, 24), QRectF(342, 652 - 24 * r, 150, 24)};
        }
        QTest::newRow("a label column and two answer columns, each cell drawn on its own")
            << verbs << verbCells;

        QVector<double> columns;
        QByteArray numbers;
        QVector<QRectF> numberCells;
        for (int c = 0; c <= 6; ++c)
            columns.append(72 + 70 * c);
        for (int c = 0; c < 6; ++c) {
            numbers += showText(columns[c] + 31, 684, QByteArray::number(c + 1));
            numberCells.append(QRectF(columns[c], 648, 70, 28));
        }
        QTest::newRow("a row of numbers over a row to fill in")
            << tableBorders(columns, {700, 676, 648}) + numbers << numberCells;

        QByteArray beside = tableBorders({72, 150, 250}, {700, 676, 652, 628, 604}) +
                            showText(76, 684, "Animal") + showText(154, 684, "Habitat") +
                            showText(76, 660, "frog") + showText(76, 636, "camel") + showText(76, 612, "whale");
        for (int q = 0; q < 3; ++q) // "a)", "b)", "c)" by the rules
            beside += showText(290, 694 - 30 * q, QByteArray(1, char('a' + q)) + R"(\))") +
                      strokeLine(305, 690 - 30 * q, 520, 690 - 30 * q);
        QTest::newRow("a table beside a column of rules")
            << beside
            << QVector<QRectF>{{150, 652, 100, 24}, {150, 628, 100, 24}, {150, 604, 100, 24},
                               {305, 690, 215, 15}, {305, 660, 215, 30}, {305, 630, 215, 30}};
    }
    void tabGoesThroughTables() {
        QFETCH(QByteArray, content);
        QFETCH(QVector<QRectF>, stops);
        Workspace w;
        openSheet(w, content);
        QTRY_VERIFY(!areaBoxes(w).isEmpty());
        const QVector<AnswerArea> shown = w.editor->areas().shown(0);
        QVector<AnswerArea> areas;
        for (const QRectF& stop : stops)
            for (const AnswerArea& a : shown)
                if (sameRect(rectOf(a), stop)) areas.append(a);
        QVERIFY2(areas.size() == stops.size() && shown.size() == stops.size(), qPrintable(describe(shown)));

        const QList<AreaBox*> boxes = areaBoxes(w);
        clickAt(*std::find_if(boxes.begin(), boxes.end(),
                              [&](AreaBox* b) { return sameRect(rectOf(b->area()), stops.first()); }));
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTRY_VERIFY(focusedField() && focusedField()->text().isEmpty());
            const QString id = w.editor->answers().activeId();
            const auto& objects = w.editor->currentDoc()->pages[0].objects;
            const auto answer = std::find_if(objects.begin(), objects.end(),
                                             [&](const PageObject& o) { return o.id == id; });
            QVERIFY(answer != objects.end());
            QVERIFY2(answerInArea(areas[i], *answer),
                     qPrintable(QStringLiteral("stop %1 at %2,%3").arg(i).arg(answer->x).arg(answer->y)));
            QTest::keyClicks(focusedField(), QString::number(i));
            QTest::keyClick(focusedField(), Qt::Key_Tab);
        }
        QTRY_VERIFY(focusedField() && focusedField()->text() == QStringLiteral("0"));
        QTRY_VERIFY(areaBoxes(w).isEmpty());
    }

    // Turning the page in the paged view lets go of the selected answer: B then bolds nothing unseen.
    void aPageTurnClearsTheSelection() {
        Workspace w;
        openPagedWithAnswer(w);
        if (QTest::currentTestFailed()) return;
        QVERIFY(w.editor->answers().selected());
        w.editor->goToPage(2);
        QCOMPARE(w.editor->answers().selected(), nullptr);
        w.editor->answers().toggle(TextToggle::Bold);
        QVERIFY(!w.editor->currentDoc()->pages[0].objects.first().bold);
    }

    // Building the overlay anew (another answer removed, a page painted) leaves the caret and the selection
    // of the answer being typed in where they were.
    void rebuildingKeepsTheCaret() {
        Workspace w;
        openSheet(w, "100 600 300 60 re S");
        QVERIFY(answerInOnlyArea(w));
        QTest::keyClicks(focusedField(), QStringLiteral("Water rises"));
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(focusedField(), Qt::Key_Left);
        QTest::keyClick(focusedField(), Qt::Key_Left, Qt::ShiftModifier);
        w.editor->rebuildOverlay();
        QVERIFY(focusedField());
        QCOMPARE(focusedField()->caret(), 4);
        QCOMPARE(focusedField()->anchor(), 5);
        QTest::keyClicks(focusedField(), QStringLiteral("R"));
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("WateR rises"));
    }

    // A burst of typing is one undo step; after 900 ms of quiet the next keystroke starts another. Undo
    // while typing keeps the keyboard in the answer.
    void typingIsOneUndoStepPerBurst() {
        Workspace w;
        openSheet(w, "100 600 300 60 re S");
        QVERIFY(answerInOnlyArea(w));
        QCOMPARE(w.editor->history().undoSteps(), 1); // placing it
        QTest::keyClicks(focusedField(), QStringLiteral("Water evaporates"));
        QCOMPARE(w.editor->history().undoSteps(), 2);
        QTest::qWait(History::TYPING_COALESCE_MS + 100);
        QTest::keyClicks(focusedField(), QStringLiteral(" and rises"));
        QCOMPARE(w.editor->history().undoSteps(), 3);
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("Water evaporates and rises"));
        QTest::keyClick(focusedField(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(onlyAnswer(w).text, QStringLiteral("Water evaporates"));
        QTRY_VERIFY(focusedField() && focusedField()->text() == QStringLiteral("Water evaporates"));
        QTRY_COMPARE(w.store.getDoc(w.editor->currentDoc()->id)->pages[0].objects.first().text,
                     QStringLiteral("Water evaporates"));
    }

    // Text from the platform's input method reaches the answer: unfinished text is shown but not stored,
    // the committed text is; a commit replaces the selected text.
    void inputMethodText() {
        Workspace w;
        openSheet(w, "100 600 300 60 re S");
        QVERIFY(answerInOnlyArea(w));
        AnswerField* field = focusedField();
        QVERIFY(field->inputMethodQuery(Qt::ImEnabled).toBool());
        QInputMethodEvent composing(QStringLiteral("shui"), {});
        QApplication::sendEvent(field, &composing);
        QCOMPARE(onlyAnswer(w).text, QString());
        QVERIFY(field->lines().lines().first().text.contains(QStringLiteral("shui")));
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("水循环"));
        QApplication::sendEvent(field, &committed);
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("水循环"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent malay;
        malay.setCommitString(QStringLiteral("kitaran air"));
        QApplication::sendEvent(field, &malay);
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("kitaran air"));
        QCOMPARE(field->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("kitaran air"));
    }

    // The text panel and the formatting keys act on the selected answer: Title is one step that sets size and
    // weight together, B keeps the caret in the answer, sizes stop at 6 and 40; with no answer selected they
    // change what the next answer starts as.
    void formatting() {
        Workspace w;
        openSheet(w, "100 600 300 60 re S");
        QVERIFY(answerInOnlyArea(w));
        AnswerField* field = focusedField();
        QTest::keyClicks(field, QStringLiteral("Rain"));
        const int steps = w.editor->history().undoSteps();
        w.editor->answers().format([](TextOptions& t) {
            t.size = 22;
            t.bold = true;
        });
        QCOMPARE(w.editor->history().undoSteps(), steps + 1);
        QCOMPARE(onlyAnswer(w).size, 22.0);
        QVERIFY(onlyAnswer(w).bold);
        QCOMPARE(textStyleOf(onlyAnswer(w).size, onlyAnswer(w).bold), QStringLiteral("Title"));
        w.editor->undo();
        QTRY_COMPARE(onlyAnswer(w).size, 11.0);
        QVERIFY(!onlyAnswer(w).bold);

        clickAt(fields(w).first());
        QTRY_VERIFY(focusedField());
        field = focusedField();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(onlyAnswer(w).bold);
        QCOMPARE(focusedField(), field);
        QTest::keyClicks(field, QStringLiteral("!"));
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("Rain!"));
        auto* bigger = w.editor->textPanel()->findChild<QAbstractButton*>(QStringLiteral("textBigger"));
        auto* smaller = w.editor->textPanel()->findChild<QAbstractButton*>(QStringLiteral("textSmaller"));
        for (int i = 0; i < 40; ++i)
            QTest::mousePress(bigger, Qt::LeftButton);
        QCOMPARE(onlyAnswer(w).size, 40.0);
        QCOMPARE(focusedField(), field); // the buttons never take the keyboard
        for (int i = 0; i < 40; ++i)
            QTest::mousePress(smaller, Qt::LeftButton);
        QCOMPARE(onlyAnswer(w).size, 6.0);

        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!w.editor->answers().selected());
        w.editor->answers().format([](TextOptions& t) { t.colour = QStringLiteral("#c02626"); });
        QCOMPARE(onlyAnswer(w).colour, QStringLiteral("#000000"));
        QCOMPARE(w.editor->answers().defaults().colour, QStringLiteral("#c02626"));
    }

    // With the Text tool a click on bare page places an answer with its corner under the pointer; with
    // Select it creates nothing; a click that only ends the answer being typed creates nothing either.
    void freePlacement() {
        Workspace w;
        openSheet(w, "");
        Overlay* overlay = w.editor->stage()->overlay();
        const SheetBox& box = w.editor->layout().boxes[0];
        const QPoint at(box.left + 150, box.top + 200);
        clickAt(overlay, at);
        QTest::qWait(50);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 0);
        w.editor->tools().chooseTool(TEXT_TOOL);
        clickAt(overlay, at);
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        const QPointF point = box.toPdfPoint(at, w.editor->layout().scale);
        QCOMPARE(onlyAnswer(w).x, point.x());
        QCOMPARE(onlyAnswer(w).y, point.y());
        QCOMPARE(onlyAnswer(w).w, 230.0);
        QTRY_VERIFY(focusedField());
        // The next click only finishes this answer.
        clickAt(overlay, at + QPoint(0, 300));
        QTest::qWait(50);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        QVERIFY(!focusedField());
        clickAt(overlay, at + QPoint(0, 300));
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 2);
    }

    // The keyboard is the page's once a document opens. With Select in hand, typing right after a click on
    // bare page writes an answer there holding every letter typed (the tool stays); a click alone makes
    // nothing, and a key typed without a click before it makes nothing either.
    void typingAfterAClick() {
        Workspace w;
        openSheet(w, "");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.c.canvas));
        QTest::keyClicks(w.c.canvas, QStringLiteral("t"));
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 0);
        Overlay* overlay = w.editor->stage()->overlay();
        const SheetBox& box = w.editor->layout().boxes[0];
        const QPoint at(box.left + 150, box.top + 200);
        clickAt(overlay, at);
        QTest::qWait(50);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 0);
        for (const char letter : {'w', 'e', 'n', 't'}) // each key to whatever has the keyboard, as typing does
            QTest::keyClick(QApplication::focusWidget(), letter);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("went"));
        const QPointF point = box.toPdfPoint(at, w.editor->layout().scale);
        QCOMPARE(onlyAnswer(w).x, point.x());
        QCOMPARE(onlyAnswer(w).y, point.y());
        QCOMPARE(w.editor->tools().activeTool(), SELECT_TOOL);
    }

    // Document keys act only while the page or an answer has the keyboard: in another input Ctrl+Z, the
    // arrows and a tool key are that input's.
    void documentKeysStayOnThePage() {
        Workspace w;
        openPagedWithAnswer(w);
        if (QTest::currentTestFailed()) return;
        auto* code = new QLineEdit(&w.window);
        code->show();
        code->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(code));
        QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(code, Qt::Key_Right);
        QTest::keyClick(code, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(onlyAnswer(w).text, QStringLiteral("Nile"));
        QCOMPARE(w.editor->currentPageNumber(), 1);
        QCOMPARE(w.editor->tools().activeTool(), SELECT_TOOL);
        w.c.canvas->setFocus();
        QTest::keyClick(w.c.canvas, Qt::Key_Right);
        QCOMPARE(w.editor->currentPageNumber(), 2);
        QTest::keyClick(w.c.canvas, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(w.editor->tools().activeTool(), TEXT_TOOL);
    }

    // A reopened document shows the same answers at the same places, with their formatting.
    void reopenedAnswersStayPut() {
        Workspace w;
        const Document doc = openSheet(w, "100 600 300 60 re S");
        QVERIFY(answerInOnlyArea(w));
        QTest::keyClicks(focusedField(), QStringLiteral("Jawapan saya"));
        QTest::keyClick(focusedField(), Qt::Key_I, Qt::ControlModifier);
        const QRect before = fields(w).first()->geometry();
        w.editor->closeDocument();
        const std::optional<Document> stored = w.store.getDoc(doc.id);
        QVERIFY(stored);
        FixturePage page{"100 600 300 60 re S"};
        w.editor->openDocument(*stored, fixturePdf({page}));
        QTRY_COMPARE(fields(w).size(), 1);
        QCOMPARE(fields(w).first()->text(), QStringLiteral("Jawapan saya"));
        QVERIFY(fields(w).first()->answerStyle().italic);
        QCOMPARE(fields(w).first()->geometry(), before);
        QTRY_VERIFY(w.sheet(1)->painted());
        QCOMPARE(areaBoxes(w).size(), 0); // still answered
    }

    // An answer that outgrows its box over printed text below wears the warning edge, and says what it means
    // when pointed at; with room below it does neither.
    void outgrowingTheBoxOverPrintWarns_data() {
        QTest::addColumn<QByteArray>("below");
        QTest::addColumn<bool>("warns");
        QTest::newRow("print below") << QByteArray("BT /F1 12 Tf 100 560 Td (2. Next question) Tj ET") << true;
        QTest::newRow("room below") << QByteArray() << false;
    }
    void outgrowingTheBoxOverPrintWarns() {
        QFETCH(QByteArray, below);
        QFETCH(bool, warns);
        Workspace w;
        openSheet(w, "100 600 200 24 re S " + below);
        QVERIFY(answerInOnlyArea(w));
        QTest::keyClicks(focusedField(), QStringLiteral("One line fits."));
        QVERIFY(!focusedField()->warning());
        QTest::keyClicks(focusedField(), QStringLiteral(" But this answer goes on for long enough that it needs "
                                                        "three or four lines in a box as narrow as this one is."));
        QVERIFY(focusedField()->lines().lines().size() >= 3);
        QTRY_VERIFY(w.sheet(1)->painted());
        QCOMPARE(focusedField()->warning(), warns);
        QCOMPARE(focusedField()->toolTip().isEmpty(), !warns); // the edge explains itself
    }

    // The lines an answer shows on screen are the lines the finished PDF draws, at the same places, for
    // answers of several lengths and faces.
    void screenLinesAreTheExportsLines_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        const QString longText = QStringLiteral(
            "Evaporation is when the sun heats water in rivers and seas until it turns into vapour, which "
            "rises, cools and condenses into the clouds we see.");
        QTest::newRow("sans, short") << "sans" << false << "condensation";
        QTest::newRow("sans, long") << "sans" << false << longText;
        QTest::newRow("serif bold") << "serif" << true << longText;
        QTest::newRow("mono, paragraphs") << "mono" << false << "First line\n\nThird   line after a gap " + longText;
        QTest::newRow("shipped face") << "lora" << false << longText;
        QTest::newRow("handwriting, bold asked") << "patrickhand" << true << longText;
        QTest::newRow("Malay") << "lexend" << false
                               << "Kitaran air bermula apabila matahari memanaskan air di sungai dan laut, "
                                  "lalu wap air naik dan menjadi awan.";
        QTest::newRow("Chinese") << "sans" << false << "水循环是地球上的水在太阳能和重力作用下不断运动的过程，包括蒸发、凝结和降水。";
    }
    void screenLinesAreTheExportsLines() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        Workspace w;
        const QByteArray content = "100 500 260 200 re S";
        Document doc = openSheet(w, content);
        QTRY_COMPARE(areaBoxes(w).size(), 1);
        w.editor->answers().defaults().fontFamily = family;
        w.editor->answers().defaults().bold = bold;
        clickAt(areaBoxes(w).first());
        QTRY_VERIFY(focusedField());
        QApplication::clipboard()->setText(text);
        QTest::keyClick(focusedField(), Qt::Key_V, Qt::ControlModifier);
        const AnswerLines& screen = focusedField()->lines();
        QVERIFY(screen.lines().size() >= (text.size() > 40 ? 2 : 1));

        const Document& open = *w.editor->currentDoc();
        const ExportResult result = exportDocument(open, w.editor->currentPristine(), {});
        const auto pdf = PdfDocument::open(result.bytes);
        const QVector<TextLine> printed = pdf->textLayer(0);
        const PageObject& answer = open.pages[0].objects.first();
        QStringList exported, shown;
        for (const TextLine& line : printed) {
            QString s;
            for (const TextChar& c : line.chars)
                s += c.text;
            // The answer's lines only (the box has no text; the credit line lies at the foot of the page).
            const double middle = line.chars.first().quad.boundingRect().center().y(); // page space, y up
            if (middle > answer.y || middle < 400) continue;
            exported.append(s.remove(QLatin1Char(' ')));
        }
        for (const AnswerLine& line : screen.lines())
            if (!line.text.isEmpty()) shown.append(QString(line.text).remove(QLatin1Char(' ')));
        QCOMPARE(exported, shown);
    }
};

QTEST_MAIN(TestAnswers)
#include "tst_answers.moc"
