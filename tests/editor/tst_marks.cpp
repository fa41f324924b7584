// Highlights, underlines and shapes as a student makes them: dragged on a real worksheet through the overlay.
#include "../pdfio/pdf_fixture.h"
#include "editor/draw_tool.h"
#include "editor/eraser_tool.h"
#include "editor/highlight_tool.h"
#include "editor/selection.h"
#include "editor/shape_tool.h"
#include "editor/tools.h"
#include "workspace_fixture.h"

#include <QAbstractButton>

using namespace wn;
using namespace wn::testing;

namespace {

// "Rivers flood after heavy rain" in 12-point Helvetica from (72, 700): "Rivers" runs to about x 106,
// "flood" from about 109 to 135.
const QByteArray LINE = showText(72, 700, "Rivers flood after heavy rain", 12);

void openWorksheet(Workspace& w, const QByteArray& content) {
    const QByteArray bytes = fixturePdf({FixturePage{content}});
    Document doc = pdfDoc(bytes, 1, 595.28, 841.89);
    w.store.putDoc(doc);
    w.editor->openDocument(doc, bytes);
    QVERIFY(QTest::qWaitFor([&] { return w.sheet(1)->painted(); }));
}

QVector<PageObject> objectsOf(const Workspace& w, const QString& type) {
    QVector<PageObject> found;
    for (const PageObject& o : w.editor->currentDoc()->pages[0].objects)
        if (o.is(type)) found.append(o);
    return found;
}

HighlightTool* marker(Workspace& w) {
    return dynamic_cast<HighlightTool*>(w.editor->tools().entry(HIGHLIGHT_TOOL)->handler);
}

ShapeTool* shaper(Workspace& w) {
    return dynamic_cast<ShapeTool*>(w.editor->tools().entry(SHAPE_TOOL)->handler);
}

} // namespace

class MarksTest : public QObject {
    Q_OBJECT
  private slots:
    // A drag from the middle of one word to the middle of the next marks both words whole. Marking them
    // again replaces the highlight (highlights multiply, so two would darken the words); underlining keeps
    // it. Each mark is one undo step, and the page is never rendered again for it.
    void markingWords() {
        Workspace w;
        openWorksheet(w, LINE);
        const qint64 background = w.sheet(1)->background().cacheKey();
        Overlay* overlay = w.editor->stage()->overlay();
        w.editor->tools().chooseTool(HIGHLIGHT_TOOL);
        const QVector<QPointF> drag{onStage(w, 0, {80, 704}), onStage(w, 0, {100, 705}),
                                    onStage(w, 0, {120, 704})};
        dragThrough(overlay, drag);

        QVector<PageObject> marks = objectsOf(w, ObjectType::Mark);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0].kind, MARK_HIGHLIGHT);
        QCOMPARE(marks[0].colour, MARK_COLOURS[0]);
        QCOMPARE(marks[0].rects.size(), 1);
        const RectF r = marks[0].rects[0];
        QVERIFY2(std::abs(r.x - 72) < 1.5, qPrintable(QString::number(r.x)));
        QVERIFY2(std::abs(r.x + r.w - 135.4) < 1.5, qPrintable(QString::number(r.x + r.w)));
        QVERIFY(r.y > 708 && r.y - r.h < 700); // the top edge above the letters, the bottom below the baseline
        QVERIFY(objectsOf(w, ObjectType::Ink).isEmpty()); // no freehand stroke besides
        QVERIFY(w.editor->stage()->sheet(0)->selectedText().isEmpty());

        marker(w)->setColour(MARK_COLOURS[1]);
        dragThrough(overlay, drag);
        marks = objectsOf(w, ObjectType::Mark);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0].colour, MARK_COLOURS[1]);

        marker(w)->setKind(MARK_UNDERLINE);
        dragThrough(overlay, drag);
        marks = objectsOf(w, ObjectType::Mark);
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[1].kind, MARK_UNDERLINE);
        QCOMPARE(w.sheet(1)->background().cacheKey(), background);

        w.editor->undo();
        QCOMPARE(objectsOf(w, ObjectType::Mark).size(), 1);
        w.editor->undo();
        QCOMPARE(objectsOf(w, ObjectType::Mark)[0].colour, MARK_COLOURS[0]);
    }

    // A tap on a highlight with the marker picks it and lays nothing (so it never darkens); the mark's bar
    // recolours it and deletes it, and Backspace deletes a picked mark too.
    void pickingAMark() {
        Workspace w;
        openWorksheet(w, LINE + showText(72, 600, "Water rises fast", 12));
        Overlay* overlay = w.editor->stage()->overlay();
        w.editor->tools().chooseTool(HIGHLIGHT_TOOL);
        dragThrough(overlay, {onStage(w, 0, {80, 704}), onStage(w, 0, {120, 704})});
        dragThrough(overlay, {onStage(w, 0, {80, 604}), onStage(w, 0, {120, 604})});
        QCOMPARE(objectsOf(w, ObjectType::Mark).size(), 2);

        dragThrough(overlay, {onStage(w, 0, {90, 704})});
        QCOMPARE(objectsOf(w, ObjectType::Mark).size(), 2);
        QCOMPARE(int(w.editor->selection().picked().kind), int(Picked::Kind::Mark));
        QCOMPARE(w.editor->selection().picked().id, objectsOf(w, ObjectType::Mark)[0].id);
        QCOMPARE(overlay->findChildren<QWidget*>(QStringLiteral("markOutline")).size(), 1);

        auto* bar = overlay->findChild<QFrame*>(QStringLiteral("answerBar"));
        QVERIFY(bar);
        QList<QAbstractButton*> swatches;
        for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Change colour")) swatches.append(b);
        QCOMPARE(swatches.size(), 4);
        QVERIFY(swatches[0]->isChecked() && !swatches[3]->isChecked());
        swatches[3]->click();
        QCOMPARE(objectsOf(w, ObjectType::Mark)[0].colour, MARK_COLOURS[3]);
        bar = overlay->findChild<QFrame*>(QStringLiteral("answerBar"));
        bar->findChild<QAbstractButton*>(QStringLiteral("answerDelete"))->click();
        QCOMPARE(objectsOf(w, ObjectType::Mark).size(), 1);
        QVERIFY(!w.editor->selection().hasPicked());

        // With the Select tool the mark's own click target picks it.
        w.editor->tools().chooseTool(SELECT_TOOL);
        dragThrough(overlay, {onStage(w, 0, {90, 604})});
        QCOMPARE(int(w.editor->selection().picked().kind), int(Picked::Kind::Mark));
        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_Backspace);
        QVERIFY(objectsOf(w, ObjectType::Mark).isEmpty());
        w.editor->undo();
        QCOMPARE(objectsOf(w, ObjectType::Mark).size(), 1);
    }

    // Over a page without printed words (a scan, blank paper) the marker leaves a translucent freehand stroke
    // in its colour: 14 points wide as a highlight, 2 as an underline.
    void freehandFallback_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("width");
        QTest::newRow("highlight") << MARK_HIGHLIGHT << 14.0;
        QTest::newRow("underline") << MARK_UNDERLINE << 2.0;
    }
    void freehandFallback() {
        QFETCH(QString, kind);
        QFETCH(double, width);
        Workspace w;
        QVERIFY(openBlank(w));
        w.editor->tools().chooseTool(HIGHLIGHT_TOOL);
        marker(w)->setKind(kind);
        dragThrough(w.editor->stage()->overlay(),
                    {onStage(w, 0, {100, 400}), onStage(w, 0, {150, 402}), onStage(w, 0, {200, 400})});
        QVERIFY(objectsOf(w, ObjectType::Mark).isEmpty());
        const QVector<PageObject> ink = objectsOf(w, ObjectType::Ink);
        QCOMPARE(ink.size(), 1);
        const Stroke& stroke = ink[0].strokes.first();
        QCOMPARE(stroke.width, width);
        QCOMPARE(stroke.alpha.value_or(1), MARK_ALPHA);
        QCOMPARE(stroke.colour, MARK_COLOURS[0]);
    }

    // A drag makes a shape from where it started to where it ended (page points, y upward); a tap makes
    // nothing; the line width is the pen's thickness.
    void drawingShapes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("penWidth");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("made");
        QTest::newRow("a tap makes nothing") << SHAPE_LINE << 3.0 << QPointF(200, 400) << QPointF(201, 401) << false;
        QTest::newRow("2 across, 40 down: a vertical line")
            << SHAPE_LINE << 3.0 << QPointF(200, 400) << QPointF(202, 360) << true;
        QTest::newRow("up and to the left: the arrow's head at the upper left")
            << SHAPE_ARROW << 3.0 << QPointF(300, 300) << QPointF(200, 380) << true;
        QTest::newRow("a box with a 10-point outline")
            << SHAPE_BOX << 10.0 << QPointF(100, 500) << QPointF(250, 420) << true;
        QTest::newRow("an ellipse") << SHAPE_ELLIPSE << 3.0 << QPointF(100, 500) << QPointF(250, 420) << true;
    }
    void drawingShapes() {
        QFETCH(QString, kind);
        QFETCH(double, penWidth);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(bool, made);
        Workspace w;
        QVERIFY(openBlank(w));
        w.editor->tools().chooseTool(DRAW_TOOL);
        dynamic_cast<DrawTool*>(w.editor->tools().entry(DRAW_TOOL)->handler)->setPenWidth(penWidth);
        w.editor->tools().chooseTool(SHAPE_TOOL);
        shaper(w)->setKind(kind);
        const QPointF middle = (from + to) / 2;
        dragThrough(w.editor->stage()->overlay(), {onStage(w, 0, {from.x(), from.y()}),
                                                   onStage(w, 0, {middle.x(), middle.y()}),
                                                   onStage(w, 0, {to.x(), to.y()})});
        const QVector<PageObject> shapes = objectsOf(w, ObjectType::Shape);
        QCOMPARE(shapes.size(), made ? 1 : 0);
        if (!made) return;
        const double pixel = 1 / w.editor->layout().scale;
        QCOMPARE(shapes[0].kind, kind);
        QCOMPARE(shapes[0].width, penWidth);
        QCOMPARE(shapes[0].colour, SHAPE_RED);
        QVERIFY(std::abs(shapes[0].x - from.x()) <= pixel && std::abs(shapes[0].y - from.y()) <= pixel);
        QVERIFY(std::abs(shapes[0].x + shapes[0].w - to.x()) <= pixel);
        QVERIFY(std::abs(shapes[0].y + shapes[0].h - to.y()) <= pixel);
        QCOMPARE(shapes[0].z, 1.0);
        w.editor->undo();
        QVERIFY(objectsOf(w, ObjectType::Shape).isEmpty());
    }

    // A shape takes the pointer whatever tool is in hand: a click picks it (a second lets it go) and a
    // press on it with the pen draws nothing. Backspace deletes the picked shape; the eraser leaves shapes.
    void pickingShapes() {
        Workspace w;
        QVERIFY(openBlank(w));
        Overlay* overlay = w.editor->stage()->overlay();
        w.editor->tools().chooseTool(SHAPE_TOOL);
        dragThrough(overlay, {onStage(w, 0, {100, 400}), onStage(w, 0, {300, 400})});
        QCOMPARE(objectsOf(w, ObjectType::Shape).size(), 1);

        w.editor->tools().chooseTool(DRAW_TOOL);
        dragThrough(overlay, {onStage(w, 0, {200, 401}), onStage(w, 0, {200, 300})});
        QVERIFY(objectsOf(w, ObjectType::Ink).isEmpty());
        dragThrough(overlay, {onStage(w, 0, {200, 401})});
        QCOMPARE(int(w.editor->selection().picked().kind), int(Picked::Kind::Object));
        QVERIFY(overlay->findChild<QWidget*>(QStringLiteral("shapeOutline")));
        dragThrough(overlay, {onStage(w, 0, {200, 401})});
        QVERIFY(!w.editor->selection().hasPicked());
        // Away from a long line its view lets the pen through.
        dragThrough(overlay, {onStage(w, 0, {150, 380}), onStage(w, 0, {160, 300})});
        QCOMPARE(objectsOf(w, ObjectType::Ink).size(), 1);

        w.editor->tools().chooseTool(ERASER_TOOL);
        dragThrough(overlay, {onStage(w, 0, {120, 390}), onStage(w, 0, {280, 410})});
        QCOMPARE(objectsOf(w, ObjectType::Shape).size(), 1);

        w.editor->tools().chooseTool(SELECT_TOOL);
        dragThrough(overlay, {onStage(w, 0, {250, 399})});
        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_Backspace);
        QVERIFY(objectsOf(w, ObjectType::Shape).isEmpty());
        QVERIFY(!overlay->findChild<QWidget*>(QStringLiteral("shapeView")));
    }
};

QTEST_MAIN(MarksTest)
#include "tst_marks.moc"
