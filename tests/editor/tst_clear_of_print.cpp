// What the editor shows over a worksheet keeps clear of its print: an answer area's caption and an answer's
// bar go where they hide no printed words, and stay in their usual place above when that hides none.
#include "editor/answer_field.h"
#include "editor/area_box.h"
#include "pdf_fixture.h"
#include "workspace_fixture.h"

#include <QEnterEvent>
#include <QLabel>

using namespace wn;
using namespace wn::testing;

namespace {

// A box to answer in, from (200, 600) to (350, 624) in points.
const QByteArray BOX = "200 600 150 24 re S ";

// Opens a one-page worksheet drawing `content`; returns its one area box once the sheet has painted.
AreaBox* openBox(Workspace& w, const QByteArray& content) {
    const QByteArray bytes = fixturePdf({FixturePage{content}});
    Document doc = pdfDoc(bytes, 1, 595.28, 841.89);
    w.store.putDoc(doc);
    w.editor->openDocument(doc, bytes);
    const auto boxes = [&] { return w.editor->stage()->overlay()->findChildren<AreaBox*>(); };
    if (!QTest::qWaitFor([&] { return w.sheet(1)->painted() && boxes().size() == 1; })) return nullptr;
    return boxes().first();
}

// `text` printed in 12-point Helvetica from (x, y).
QByteArray words(double x, double y, const QByteArray& text) {
    return "BT /F1 12 Tf " + QByteArray::number(x) + ' ' + QByteArray::number(y) + " Td (" + text +
           ") Tj ET ";
}

} // namespace

class TestClearOfPrint : public QObject {
    Q_OBJECT
  private slots:
    // The caption shows just above the box, left-aligned, unless that hides print: then above and
    // right-aligned, or below.
    void areaCaption_data() {
        QTest::addColumn<QByteArray>("around");
        QTest::addColumn<QString>("place");
        QTest::newRow("nothing near") << QByteArray() << "above";
        QTest::newRow("a heading above its left end") << words(200, 628, "Decimal") << "above, right";
        QTest::newRow("a line all along above")
            << words(200, 628, "Write the answer to this question here") << "below";
    }
    void areaCaption() {
        QFETCH(QByteArray, around);
        QFETCH(QString, place);
        Workspace w;
        AreaBox* box = openBox(w, BOX + around);
        QVERIFY(box);
        QEnterEvent enter(QPointF(5, 5), box->mapTo(box->window(), QPointF(5, 5)),
                          box->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(box, &enter);
        QLabel* caption = nullptr;
        for (QLabel* label :
             w.editor->stage()->overlay()->findChildren<QLabel*>(QStringLiteral("areaCaption")))
            if (label->isVisible()) caption = label;
        QVERIFY(caption);
        const QRect c = caption->geometry(), b = box->geometry();
        QVERIFY(!w.editor->stage()->hasPrintIn(c));
        QCOMPARE(c.bottom() < b.top(), place != "below");
        QCOMPARE(c.top() > b.bottom(), place == "below");
        QCOMPARE(place == "above, right" ? c.right() : c.left(),
                 place == "above, right" ? b.right() : b.left());
    }

    // An answer's bar shows 26 pixels above the answer unless that hides print, such as the question
    // printed just above: then below it or beside it.
    void answerBar_data() {
        QTest::addColumn<QByteArray>("around");
        QTest::addColumn<bool>("above");
        QTest::newRow("room above") << QByteArray() << true;
        QTest::newRow("the question just above") << words(200, 630, "1. Name the longest river.") << false;
    }
    void answerBar() {
        QFETCH(QByteArray, around);
        QFETCH(bool, above);
        Workspace w;
        AreaBox* box = openBox(w, BOX + around);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QWidget* bar = nullptr;
        QTRY_VERIFY((bar = w.editor->stage()->overlay()->findChild<QWidget*>(QStringLiteral("answerBar"))) &&
                    bar->isVisible());
        const auto* field = qobject_cast<AnswerField*>(QApplication::focusWidget());
        QVERIFY(field);
        const QRect answer = field->geometry().marginsRemoved(
            QMargins(FIELD_MARGIN, FIELD_MARGIN, FIELD_MARGIN, FIELD_MARGIN));
        QVERIFY(!w.editor->stage()->hasPrintIn(bar->geometry()));
        QVERIFY(!bar->geometry().intersects(answer));
        QCOMPARE(bar->geometry().bottom() < answer.top(), above);
    }
};

QTEST_MAIN(TestClearOfPrint)
#include "tst_clear_of_print.moc"
