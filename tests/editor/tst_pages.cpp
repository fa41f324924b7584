// The "Page" menu on an open document: each operation is one undo step that the autosave keeps, the page acted
// on stays in view, and items that cannot act are disabled.
#include "../pdfio/pdf_fixture.h"
#include "editor/page_actions.h"
#include "model/page_ops.h"
#include "workspace_fixture.h"

using namespace wn;
using namespace wn::testing;

namespace {

QStringList idsOf(const Workspace& w) {
    QStringList ids;
    for (const Page& p : w.editor->currentDoc()->pages)
        ids << p.id;
    return ids;
}

// A notebook of three grid pages, the second holding one answer.
Document notebook() {
    Document doc = makeBlankDocument(QStringLiteral("Notes"), QStringLiteral("grid"), QStringLiteral("a4"), 3);
    doc.pages[1].objects.append(makeTextObject(100, 700, 200, {.text = QStringLiteral("Evaporation")}));
    return doc;
}

void open(Workspace& w, Document doc, const QByteArray& pdf = {}) {
    w.store.putDoc(doc);
    w.editor->openDocument(doc, pdf);
    QVERIFY(QTest::qWaitFor([&] { return w.sheet(1)->painted(); }));
}

QAbstractButton* item(Workspace& w, const char* name) {
    return w.window.findChild<QAbstractButton*>(QLatin1String(name));
}

} // namespace

class PagesTest : public QObject {
    Q_OBJECT
  private slots:
    // Each operation from page `from`: the pages' order after it and the page then in view; undo puts the
    // pages back as they were, and what the store holds follows.
    void operationsAndTheirUndo_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("order"); // a, b, c: the three pages; + a new one
        QTest::addColumn<int>("inView");
        QTest::newRow("add after the first") << 1 << "addPage" << "a+bc" << 2;
        QTest::newRow("add after the last") << 3 << "addPage" << "abc+" << 4;
        QTest::newRow("move the first later") << 1 << "movePageDown" << "bac" << 2;
        QTest::newRow("move the last earlier") << 3 << "movePageUp" << "acb" << 2;
        QTest::newRow("delete the first") << 1 << "deletePage" << "bc" << 1;
        QTest::newRow("delete the last") << 3 << "deletePage" << "ab" << 2;
    }
    void operationsAndTheirUndo() {
        QFETCH(int, from);
        QFETCH(QString, item);
        QFETCH(QString, order);
        QFETCH(int, inView);
        Workspace w;
        const Document doc = notebook();
        open(w, doc);
        const QStringList before = idsOf(w);
        w.editor->goToPage(from, false);
        ::item(w, qPrintable(item))->click();

        const QStringList after = idsOf(w);
        QCOMPARE(after.size(), order.size());
        for (int i = 0; i < order.size(); ++i) {
            if (order[i] == QLatin1Char('+')) {
                QVERIFY(!before.contains(after[i]));
                const Page& added = w.editor->currentDoc()->pages[i];
                QCOMPARE(added.from->paper, QStringLiteral("grid")); // the page's own paper
                QCOMPARE(added.width, doc.pages[0].width);
            } else {
                QCOMPARE(after[i], before[order[i].unicode() - 'a']);
            }
        }
        QCOMPARE(w.editor->currentPageNumber(), inView);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(w.editor->currentDoc()->pages[i].n, i + 1);
        w.editor->flush();
        QCOMPARE(w.store.getDoc(doc.id)->pages.size(), after.size());

        w.editor->undo();
        QCOMPARE(idsOf(w), before);
        QCOMPARE(w.editor->currentDoc()->pages[1].objects.size(), 1); // the answer came back with its page
        w.editor->flush();
        QCOMPARE(w.store.getDoc(doc.id)->pages.size(), before.size());
    }

    // Four quarter turns bring a page back to how it started, ink and all; each turn is one undo step. A page
    // holding an answer says answers stay upright; one holding only ink says nothing.
    void turningPages() {
        Workspace w;
        Document doc = notebook();
        PageObject ink = makeInkObject();
        Stroke stroke;
        stroke.points = {{100, 100}, {200, 150}};
        ink.strokes = {stroke};
        doc.pages[0].objects.append(ink);
        open(w, doc);
        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });
        for (int turn = 1; turn <= 4; ++turn) {
            item(w, "rotatePage")->click();
            QCOMPARE(w.editor->currentDoc()->pages[0].rotation, turn % 4 * 90);
        }
        QCOMPARE(w.editor->currentDoc()->pages[0].objects[0].strokes[0].points, stroke.points);
        QVERIFY(toasts.isEmpty());
        w.editor->undo();
        QCOMPARE(w.editor->currentDoc()->pages[0].rotation, 270);

        w.editor->goToPage(2, false);
        item(w, "rotatePage")->click();
        QCOMPARE(toasts, QStringList{PAGE_ROTATED});
    }

    // Deleting a page that holds objects asks first, with their count; an empty page goes at once; the only
    // page cannot be deleted, and the first cannot move earlier nor the last later.
    void deletingAndDisabledItems() {
        Workspace w;
        Document doc = notebook();
        doc.pages[1].objects.append(makeShapeObject(QStringLiteral("line"), 10, 10, 50, 50));
        open(w, doc);
        QStringList asked;
        bool answer = false;
        w.editor->pageActions().confirm = [&](const QString& q) {
            asked << q;
            return answer;
        };
        QVERIFY(!item(w, "movePageUp")->isEnabled());
        QVERIFY(item(w, "movePageDown")->isEnabled());
        w.editor->goToPage(2, false);
        item(w, "deletePage")->click();
        QCOMPARE(asked, QStringList{QStringLiteral("This page holds 2 items. Delete it?")});
        QCOMPARE(w.editor->currentDoc()->pages.size(), 3);
        answer = true;
        item(w, "deletePage")->click();
        QCOMPARE(w.editor->currentDoc()->pages.size(), 2);
        w.editor->goToPage(2, false);
        QVERIFY(!item(w, "movePageDown")->isEnabled());
        item(w, "deletePage")->click(); // empty: no question
        QCOMPARE(asked.size(), 2);
        QCOMPARE(w.editor->currentDoc()->pages.size(), 1);
        QVERIFY(!item(w, "deletePage")->isEnabled());
    }

    // A blank page added after a worksheet page is ruled (a worksheet has no paper of its own).
    void addingAfterAWorksheetPage() {
        Workspace w;
        const QByteArray bytes = fixturePdf({textPage("Rivers")});
        open(w, pdfDoc(bytes, 1, 595.28, 841.89), bytes);
        item(w, "addPage")->click();
        QCOMPARE(w.editor->currentDoc()->pages.size(), 2);
        QCOMPARE(w.editor->currentDoc()->pages[1].from->paper, QStringLiteral("ruled"));
        QCOMPARE(w.editor->currentPageNumber(), 2);
    }
};

QTEST_MAIN(PagesTest)
#include "tst_pages.moc"
