// A teacher marking a script: one click a mark, one more to take it back, the running score, "Clear marks"
// leaving the student's work alone, and stamped comments from the comment bank.
#include "editor/grade_marks.h"
#include "editor/mark_panel.h"
#include "editor/mode_buttons.h"
#include "editor/selection.h"
#include "editor/stamp_panel.h"
#include "editor/tools.h"
#include "model/catalogues.h"
#include "workspace_fixture.h"

#include <QAbstractButton>
#include <QComboBox>

using namespace wn;
using namespace wn::testing;

namespace {

QVector<PageObject> ofType(const Workspace& w, const QString& type) {
    QVector<PageObject> out;
    for (const Page& page : w.editor->currentDoc()->pages)
        for (const PageObject& o : page.objects)
            if (o.is(type)) out.append(o);
    return out;
}

MarkPanel* markPanel(Workspace& w) {
    return qobject_cast<MarkPanel*>(w.editor->tools().entry(GRADE_TOOL)->panel);
}

void clickAt(Workspace& w, PointF at) {
    dragThrough(w.editor->stage()->overlay(), {onStage(w, 0, at)});
}

} // namespace

class MarkingTest : public QObject {
    Q_OBJECT
  private slots:
    void runningScore_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("total");
        QTest::newRow("none") << QStringList{} << "No marks yet";
        QTest::newRow("two ticks, a half and a cross") << QStringList{"tick", "tick", "half", "cross"} << "2.5 / 4";
        QTest::newRow("three ticks") << QStringList{"tick", "tick", "tick"} << "3 / 3";
    }
    // Each click with the Mark tool drops one mark of the kind chosen (keys 1, 2 and 3 choose), right on an
    // answer too, and the total follows.
    void runningScore() {
        QFETCH(QStringList, kinds);
        QFETCH(QString, total);
        Workspace w;
        Document doc = blankDoc(1);
        doc.pages[0].objects.append(makeTextObject(100, 700, 300, {.text = QStringLiteral("Evaporation")}));
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        w.editor->tools().chooseTool(GRADE_TOOL);
        w.editor->canvas()->setFocus();
        for (int i = 0; i < kinds.size(); ++i) {
            QTest::keyClick(w.editor->canvas(), Qt::Key(Qt::Key_1 + GRADE_KINDS.indexOf(kinds[i])));
            clickAt(w, {120.0 + 40 * i, 695});
        }
        const QVector<PageObject> marks = ofType(w, ObjectType::Grade);
        QCOMPARE(marks.size(), kinds.size());
        for (int i = 0; i < marks.size(); ++i) {
            QCOMPARE(marks[i].kind, kinds[i]);
            QCOMPARE(marks[i].colour, gradeMark(kinds[i]).colour);
        }
        QCOMPARE(markPanel(w)->total()->text(), total);
        QCOMPARE(ofType(w, ObjectType::Text).size(), 1);
    }

    // A click on a placed mark takes it back and places nothing; "Clear marks" asks with the count, removes
    // every mark on every page and nothing else, and one undo brings them all back.
    void takingMarksBack() {
        Workspace w;
        Document doc = blankDoc(2);
        doc.pages[1].objects.append(makeGradeObject(100, 100, QStringLiteral("cross")));
        doc.pages[0].objects.append(makeTextObject(100, 300, 300, {.text = QStringLiteral("Condensation")}));
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        w.editor->tools().chooseTool(GRADE_TOOL);
        clickAt(w, {200, 500});
        clickAt(w, {300, 500});
        QCOMPARE(ofType(w, ObjectType::Grade).size(), 3);
        auto* placed = w.editor->stage()->overlay()->findChild<QAbstractButton*>(QStringLiteral("gradeMark"));
        QVERIFY(placed);
        dragThrough(w.editor->stage()->overlay(), {QPointF(placed->geometry().center())});
        QTRY_COMPARE(ofType(w, ObjectType::Grade).size(), 2);
        QCOMPARE(markPanel(w)->total()->text(), QStringLiteral("1 / 2"));

        QStringList asked;
        markPanel(w)->confirm = [&](const QString& q) {
            asked << q;
            return true;
        };
        markPanel(w)->findChild<QAbstractButton*>(QStringLiteral("clearGrades"))->click();
        QCOMPARE(asked, QStringList{GradeMarks::clearQuestion(2)});
        QVERIFY(ofType(w, ObjectType::Grade).isEmpty());
        QCOMPARE(ofType(w, ObjectType::Text).size(), 1);
        QCOMPARE(markPanel(w)->total()->text(), QStringLiteral("No marks yet"));
        w.editor->undo();
        QCOMPARE(ofType(w, ObjectType::Grade).size(), 2);
    }

    // A stamp carries its wording and colour; editing the bank keeps a surviving current phrase, else the
    // first becomes current, and a stamp already placed keeps its words. A click picks a stamp, Backspace
    // removes it.
    void stamps() {
        Workspace w;
        QVERIFY(openBlank(w));
        w.store.putSettings(QJsonObject{{"marking", QJsonObject{{"comments", QJsonArray{"Great diagram", "Neat"}}}}});
        w.editor->tools().chooseTool(STAMP_TOOL);
        auto* panel = qobject_cast<StampPanel*>(w.editor->tools().entry(STAMP_TOOL)->panel);
        QCOMPARE(panel->wordings()->count(), 2);
        panel->wordings()->setCurrentIndex(1);
        clickAt(w, {150, 400});
        QVector<PageObject> stamps = ofType(w, ObjectType::Stamp);
        QCOMPARE(stamps.size(), 1);
        QCOMPARE(stamps[0].text, QStringLiteral("Neat"));
        QCOMPARE(stamps[0].colour, QStringLiteral("#d1352a"));

        panel->fillStampChoices({"See me", "Neat"});
        QCOMPARE(panel->wording(), QStringLiteral("Neat"));
        panel->fillStampChoices({"See me", "Nearly"});
        QCOMPARE(panel->wording(), QStringLiteral("See me"));
        panel->fillStampChoices({});
        QCOMPARE(panel->wording(), QString());
        QCOMPARE(ofType(w, ObjectType::Stamp)[0].text, QStringLiteral("Neat"));

        auto* view = w.editor->stage()->overlay()->findChild<QWidget*>(QStringLiteral("stampView"));
        QVERIFY(view);
        w.editor->tools().chooseTool(SELECT_TOOL);
        dragThrough(w.editor->stage()->overlay(), {QPointF(view->geometry().center())});
        QCOMPARE(w.editor->selection().picked().id, stamps[0].id);
        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_Backspace);
        QVERIFY(ofType(w, ObjectType::Stamp).isEmpty());
    }
};

QTEST_MAIN(MarkingTest)
#include "tst_marking.moc"
