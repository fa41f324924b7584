#include "editor/answer_field.h"
#include "editor/colour_palette.h"
#include "editor/draw_panel.h"
#include "editor/draw_tool.h"
#include "editor/erase_panel.h"
#include "editor/eraser_tool.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/tools.h"
#include "workspace_fixture.h"

#include <QSlider>

using namespace wn;
using namespace wn::testing;

namespace {

const PageObject* inkOf(const Page& page) {
    for (const PageObject& o : page.objects)
        if (o.is(ObjectType::Ink)) return &o;
    return nullptr;
}

} // namespace

class DrawTest : public QObject {
    Q_OBJECT
  private slots:
    // A stroke lands on its page in page points, alike at any zoom; it is drawn into the sheet's picture over
    // the background as painted (the page is not painted again), and one undo takes it back.
    void aStrokeAtAnyZoom_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("300 %") << 3.0;
        QTest::newRow("50 %") << 0.5;
    }
    void aStrokeAtAnyZoom() {
        QFETCH(double, zoom);
        Workspace w;
        Document doc = blankDoc(1);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        w.editor->setZoom(zoom);
        w.editor->tools().chooseTool(DRAW_TOOL);
        QTRY_VERIFY(w.sheet(1)->painted());
        const qint64 background = w.sheet(1)->background().cacheKey();
        const QVector<PointF> through{{100, 700}, {160, 640}, {220, 700}, {280, 640}};
        QVector<QPointF> drag;
        for (PointF p : through)
            drag.append(onStage(w, 0, p));
        dragThrough(w.editor->stage()->overlay(), drag);

        const PageObject* ink = inkOf(w.editor->currentDoc()->pages[0]);
        QVERIFY(ink);
        QCOMPARE(ink->strokes.size(), 1);
        const Stroke& stroke = ink->strokes.first();
        QCOMPARE(stroke.colour, PEN_BLACK);
        QCOMPARE(stroke.width, PEN_WIDTH);
        QCOMPARE(stroke.alpha.value_or(-1), 1.0);
        const double pixel = 1 / w.editor->layout().scale; // a pixel in points
        QCOMPARE(stroke.points.size(), through.size());
        for (qsizetype i = 0; i < through.size(); ++i) {
            QVERIFY(std::abs(stroke.points[i].x - through[i].x) <= pixel);
            QVERIFY(std::abs(stroke.points[i].y - through[i].y) <= pixel);
        }
        QCOMPARE(w.sheet(1)->background().cacheKey(), background);
        const QPointF start = onStage(w, 0, through.first()) - w.sheet(1)->pos();
        const auto shade = [&] {
            const QImage& picture = w.sheet(1)->picture();
            const double ratio = picture.width() / double(w.sheet(1)->width());
            return qGray(picture.pixel((start * ratio).toPoint()));
        };
        QVERIFY(shade() < 100);

        w.editor->undo();
        QVERIFY(!inkOf(w.editor->currentDoc()->pages[0]));
        QCOMPARE(w.sheet(1)->background().cacheKey(), background);
        QVERIFY(shade() > 200);
    }

    // A tap makes nothing; a second stroke joins the page's one ink object.
    void tapsAndSecondStrokes() {
        Workspace w;
        Document doc = blankDoc(1);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        w.editor->tools().chooseTool(DRAW_TOOL);
        Overlay* overlay = w.editor->stage()->overlay();
        dragThrough(overlay, {onStage(w, 0, {100, 500}), onStage(w, 0, {100, 500})});
        QVERIFY(w.editor->currentDoc()->pages[0].objects.isEmpty());
        dragThrough(overlay, {onStage(w, 0, {100, 500}), onStage(w, 0, {200, 500})});
        dragThrough(overlay, {onStage(w, 0, {100, 400}), onStage(w, 0, {200, 400})});
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        QCOMPARE(inkOf(w.editor->currentDoc()->pages[0])->strokes.size(), 2);
    }

    // The panel: a swatch and the slider set the pen for the next stroke; taking the tool again brings back
    // the black pen at 3 points; "Clear page" asks, then takes every stroke of the page as one undo step.
    void thePanel() {
        Workspace w;
        Document doc = blankDoc(1);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        w.editor->tools().chooseTool(DRAW_TOOL);
        auto* panel = qobject_cast<DrawPanel*>(w.editor->tools().entry(DRAW_TOOL)->panel);
        QVERIFY(panel);
        QTest::mousePress(panel->colours()->swatches().at(1), Qt::LeftButton);
        panel->thickness()->setValue(12); // 6 points
        dragThrough(w.editor->stage()->overlay(), {onStage(w, 0, {100, 500}), onStage(w, 0, {200, 500})});
        const Stroke& red = inkOf(w.editor->currentDoc()->pages[0])->strokes.first();
        QCOMPARE(red.colour, QStringLiteral("#d1352a"));
        QCOMPARE(red.width, 6.0);

        w.editor->tools().chooseTool(SELECT_TOOL);
        w.editor->tools().chooseTool(DRAW_TOOL);
        auto* tool = static_cast<DrawTool*>(w.editor->tools().entry(DRAW_TOOL)->handler);
        QCOMPARE(tool->pen().colour, PEN_BLACK);
        QCOMPARE(panel->thickness()->value(), 6);

        QStringList asked;
        bool answer = false;
        panel->confirm = [&](const QString& question) {
            asked << question;
            return answer;
        };
        QPushButton* clear = panel->findChild<QPushButton*>(QStringLiteral("clearDrawing"));
        clear->click();
        QCOMPARE(asked, QStringList{CLEAR_PAGE_QUESTION});
        QVERIFY(inkOf(w.editor->currentDoc()->pages[0]));
        answer = true;
        clear->click();
        QVERIFY(!inkOf(w.editor->currentDoc()->pages[0]));
        w.editor->undo();
        QCOMPARE(inkOf(w.editor->currentDoc()->pages[0])->strokes.size(), 1);
        asked.clear();
        w.editor->undo();
        clear->click(); // nothing to clear: not asked
        QVERIFY(asked.isEmpty());
    }

    // The Eraser, one undo step a gesture: Partial rubs a stroke through its middle into two and along its
    // whole length into none (the page keeps no empty ink object); Object takes a touched stroke whole, and
    // an answer under the pointer with a warning that names it, which Ctrl+Z brings back.
    void erasing() {
        Workspace w;
        Document doc = blankDoc(1);
        PageObject answer =
            makeTextObject(300, 300, 200, {.text = QStringLiteral("The river meanders across its plain")});
        doc.pages[0].objects.append(answer);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        Overlay* overlay = w.editor->stage()->overlay();
        w.editor->tools().chooseTool(DRAW_TOOL);
        dragThrough(overlay,
                    {onStage(w, 0, {100, 600}), onStage(w, 0, {200, 600}), onStage(w, 0, {300, 600})});
        w.editor->tools().chooseTool(ERASER_TOOL);
        const auto erasable = [&] {
            const QList<AnswerField*> fields = overlay->findChildren<AnswerField*>();
            return !fields.isEmpty() &&
                   std::all_of(fields.begin(), fields.end(), [](AnswerField* f) { return f->erasable(); });
        };
        QVERIFY(erasable());
        auto* panel = qobject_cast<ErasePanel*>(w.editor->tools().entry(ERASER_TOOL)->panel);
        panel->partialMode()->click();
        QVERIFY(panel->partialMode()->isChecked() && !panel->objectMode()->isChecked());

        const auto strokes = [&] {
            const PageObject* ink = inkOf(w.editor->currentDoc()->pages[0]);
            return ink ? ink->strokes.size() : 0;
        };
        dragThrough(overlay,
                    {onStage(w, 0, {200, 640}), onStage(w, 0, {200, 600}), onStage(w, 0, {200, 560})});
        QCOMPARE(strokes(), 2);
        QVector<QPointF> rub; // the whole length, as a mouse reports a slow rub
        for (double x = 90; x <= 310; x += 5)
            rub.append(onStage(w, 0, {x, 600}));
        dragThrough(overlay, rub);
        QVERIFY(!inkOf(w.editor->currentDoc()->pages[0]));
        w.editor->undo();
        QCOMPARE(strokes(), 2);
        w.editor->undo();
        QCOMPARE(strokes(), 1);

        panel->objectMode()->click();
        dragThrough(overlay, {onStage(w, 0, {150, 605})});
        QCOMPARE(strokes(), 0);
        QSignalSpy toasts(w.editor.get(), &Editor::toast);
        dragThrough(overlay, {onStage(w, 0, {305, 295})});
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 0);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(),
                 QStringLiteral(
                     "Erased an answer — \"The river meanders across it…\". Press Ctrl+Z to bring it back."));
        QCOMPARE(toasts.first().at(1).toString(), QStringLiteral("warn"));
        w.editor->undo();
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.first().text, answer.text);
        QVERIFY(erasable()); // the answer brought back shows its box too
        w.editor->tools().chooseTool(SELECT_TOOL);
        QVERIFY(!overlay->findChildren<AnswerField*>().first()->erasable());
    }

    // A stylus draws through its own events; its eraser end erases whatever tool is in hand; and while it is
    // near the screen a touch on the page (the hand resting there) draws nothing.
    void stylus() {
        Workspace w;
        QVERIFY(openBlank(w));
        w.editor->tools().chooseTool(DRAW_TOOL);
        Overlay* overlay = w.editor->stage()->overlay();
        const auto strokes = [&] {
            const PageObject* ink = inkOf(w.editor->currentDoc()->pages[0]);
            return ink ? ink->strokes.size() : 0;
        };
        const auto stylusThrough = [&](const QPointingDevice* end, const QVector<QPointF>& points) {
            const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                                  Qt::MouseButtons buttons) {
                QTabletEvent event(type, end, at, overlay->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0,
                                   Qt::NoModifier, button, buttons);
                QApplication::sendEvent(overlay, &event);
            };
            send(QEvent::TabletPress, points.first(), Qt::LeftButton, Qt::LeftButton);
            for (qsizetype i = 1; i < points.size(); ++i)
                send(QEvent::TabletMove, points[i], Qt::NoButton, Qt::LeftButton);
            send(QEvent::TabletRelease, points.last(), Qt::LeftButton, Qt::NoButton);
        };
        const QPointingDevice pen(QStringLiteral("pen"), 1, QInputDevice::DeviceType::Stylus,
                                  QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1,
                                  2);
        const QPointingDevice rubber(QStringLiteral("pen"), 1, QInputDevice::DeviceType::Stylus,
                                     QPointingDevice::PointerType::Eraser, QInputDevice::Capability::Position,
                                     1, 2);
        stylusThrough(&pen,
                      {onStage(w, 0, {100, 500}), onStage(w, 0, {150, 520}), onStage(w, 0, {200, 500})});
        QCOMPARE(strokes(), 1);
        stylusThrough(&rubber, {onStage(w, 0, {150, 515})});
        QCOMPARE(strokes(), 0);
        QCOMPARE(w.editor->tool(), DRAW_TOOL);

        QPointingDevice* finger = QTest::createTouchDevice();
        const auto touchThrough = [&](const QVector<QPointF>& points) {
            const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
                QMouseEvent event(type, at, overlay->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier,
                                  finger);
                QApplication::sendEvent(overlay, &event);
            };
            send(QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
            send(QEvent::MouseMove, points.last(), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
        };
        QEvent near(QEvent::TabletEnterProximity);
        QApplication::sendEvent(qApp, &near);
        touchThrough({onStage(w, 0, {100, 300}), onStage(w, 0, {200, 300})});
        QCOMPARE(strokes(), 0);
        QEvent away(QEvent::TabletLeaveProximity);
        QApplication::sendEvent(qApp, &away);
        touchThrough({onStage(w, 0, {100, 300}), onStage(w, 0, {200, 300})});
        QCOMPARE(strokes(), 1);
    }

    // With the Select tool a click on a stroke picks it (its outline and Delete bar show); Delete removes it
    // as one undo step, a click on bare page lets it go, and a drag there still selects nothing but words.
    void pickingAStroke() {
        Workspace w;
        QVERIFY(openBlank(w));
        Overlay* overlay = w.editor->stage()->overlay();
        w.editor->tools().chooseTool(DRAW_TOOL);
        dragThrough(overlay, {onStage(w, 0, {100, 500}), onStage(w, 0, {300, 500})});
        dragThrough(overlay, {onStage(w, 0, {100, 300}), onStage(w, 0, {300, 300})});
        w.editor->tools().chooseTool(SELECT_TOOL);

        dragThrough(overlay, {onStage(w, 0, {200, 505})}); // within 10 points of the first stroke
        const Picked picked = w.editor->selection().picked();
        QCOMPARE(int(picked.kind), int(Picked::Kind::Stroke));
        QCOMPARE(picked.stroke, 0);
        QWidget* outline = overlay->findChild<QWidget*>(QStringLiteral("strokeOutline"));
        QVERIFY(outline && outline->geometry().contains(onStage(w, 0, {200, 500}).toPoint()));
        QVERIFY(overlay->findChild<QPushButton*>(QStringLiteral("answerDelete")));

        dragThrough(overlay, {onStage(w, 0, {200, 700})});
        QVERIFY(!w.editor->selection().hasPicked());
        QVERIFY(!overlay->findChild<QWidget*>(QStringLiteral("strokeOutline")));

        dragThrough(overlay, {onStage(w, 0, {200, 300})});
        QCOMPARE(w.editor->selection().picked().stroke, 1);
        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_Delete);
        QCOMPARE(inkOf(w.editor->currentDoc()->pages[0])->strokes.size(), 1);
        QCOMPARE(inkOf(w.editor->currentDoc()->pages[0])->strokes.first().points.first().y, 500.0);
        QVERIFY(!w.editor->selection().hasPicked());
        w.editor->undo();
        QCOMPARE(inkOf(w.editor->currentDoc()->pages[0])->strokes.size(), 2);
    }
};

QTEST_MAIN(DrawTest)
#include "tst_draw.moc"
