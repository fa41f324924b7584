// Study mode and the blanks counter on an open document: answers parked and tried again, compared ("same as
// before", never "correct"), put back; verdicts the student records; the blanks left across pages and page
// kinds.
#include "../pdfio/pdf_fixture.h"
#include "editor/answers.h"
#include "editor/blanks_counter.h"
#include "editor/study_mode.h"
#include "editor/tools.h"
#include "workspace_fixture.h"

#include <QAbstractButton>

using namespace wn;
using namespace wn::testing;

namespace {

QStringList texts(const Workspace& w) {
    QStringList out;
    for (const Page& page : w.editor->currentDoc()->pages)
        for (const PageObject& o : page.objects)
            if (o.is(ObjectType::Text)) out << o.text;
    return out;
}

// Sets answer `index`'s text as typing would, without an undo step.
void type(Workspace& w, int index, const QString& text) {
    int i = 0;
    w.editor->editObjects(
        [&](QVector<Page>& pages) {
            for (Page& page : pages)
                for (PageObject& o : page.objects)
                    if (o.is(ObjectType::Text) && i++ == index) o.text = text;
        },
        false);
}

Document sheet(const QStringList& answers) {
    Document doc = blankDoc(2);
    for (int i = 0; i < answers.size(); ++i)
        doc.pages[0].objects.append(
            makeTextObject(100, 700 - 60 * i, 300, {.text = answers[i]}));
    return doc;
}

} // namespace

class StudyTest : public QObject {
    Q_OBJECT
  private slots:
    // Three filled answers and an empty one: the three are parked (stored before the screen empties), two
    // retyped alike but for case and spacing read 2 of 3 the same, an answer added during the attempt goes
    // with Done, and the real answers come back. Nothing is an undo step.
    void anAttempt() {
        Workspace w;
        const Document doc = sheet({"Evaporation", "Condensation", "Rain falls", ""});
        Document copy = doc;
        w.store.putDoc(copy);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });
        QVERIFY(!w.c.studyStart->isHidden());
        w.c.studyStart->click();
        QCOMPARE(texts(w), QStringList({"", "", "", ""}));
        QCOMPARE(toasts.last(), QStringLiteral("Your 3 answers are hidden. Try them again, then press Show my answers."));
        const std::optional<Document> stored = w.store.getDoc(doc.id);
        QVERIFY(stored && stored->study);
        QCOMPARE(stored->study->saved.size(), 3);
        QVERIFY(w.c.studyStart->isHidden() && !w.c.studyBar->isHidden());
        QCOMPARE(w.c.studyTag->text(), QStringLiteral("Studying"));
        QVERIFY(!w.editor->history().canUndo());

        type(w, 0, "  evaporation ");
        type(w, 1, "CONDENSATION");
        type(w, 2, "Snow");
        w.editor->answers().addText(0, 100, 300, 200);
        type(w, 4, "practice");
        w.c.studyReveal->click();
        QCOMPARE(toasts.last(), QStringLiteral("2 of 3 the same as before."));
        QCOMPARE(w.c.studyScore->text(), QStringLiteral("2 / 3 the same"));
        QCOMPARE(w.c.studyReveal->text(), QStringLiteral("Try again"));
        QStringList labels;
        for (QLabel* l : w.editor->stage()->overlay()->findChildren<QLabel*>(QStringLiteral("studyBefore")))
            labels << l->text();
        labels.sort();
        QCOMPARE(labels, QStringList({"before: Rain falls", "✓ same as before", "✓ same as before"}));

        w.c.studyExit->click();
        QCOMPARE(texts(w), QStringList({"Evaporation", "Condensation", "Rain falls", ""}));
        QVERIFY(!w.editor->currentDoc()->study);
        QCOMPARE(toasts.last(), QStringLiteral("Your answers are back."));
    }

    // Verdicts: ✗ marks an answer wrong and ✗ again takes it off; "Study 1 wrong" hides only that one; a parked
    // answer cannot be erased; closing half-way and opening again carries on.
    void verdictsAndWrongOnes() {
        Workspace w;
        Document doc = sheet({"Evaporation", "Condensation"});
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        QVERIFY(w.c.studyWrong->isHidden());
        const auto wrongButton = [&] {
            return w.editor->stage()->overlay()->findChild<QAbstractButton*>(QStringLiteral("verdictWrong"));
        };
        wrongButton()->click();
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects[0].verdict, QStringLiteral("wrong"));
        QCOMPARE(w.c.studyWrong->text(), QStringLiteral("Study 1 wrong"));
        wrongButton()->click();
        QTRY_VERIFY(w.editor->currentDoc()->pages[0].objects[0].verdict.isEmpty());
        wrongButton()->click();
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects[0].verdict, QStringLiteral("wrong"));

        w.c.studyWrong->click();
        QCOMPARE(texts(w), QStringList({"", "Condensation"}));
        QCOMPARE(w.c.studyTag->text(), QStringLiteral("Wrong ones"));
        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });
        QVERIFY(w.editor->study().refusesRemoval(w.editor->currentDoc()->pages[0].objects[0].id));
        QCOMPARE(toasts, QStringList{PARKED_WARNING});

        w.editor->closeDocument();
        w.editor->openDocument(*w.store.getDoc(doc.id), {});
        QTRY_VERIFY(w.sheet(1)->painted());
        QVERIFY(!w.c.studyBar->isHidden());
        w.c.studyExit->click();
        QCOMPARE(texts(w), QStringList({"Evaporation", "Condensation"}));
    }

    // A subject locked meanwhile (from another window): the parking cannot be written, so nothing is hidden and
    // the student is told.
    void aLockedSubjectRefuses() {
        Workspace w;
        Document doc = sheet({"Mitosis"});
        doc.category = QStringLiteral("Biology");
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        {
            DocumentStore other(w.dir.filePath(QStringLiteral("data")));
            for (const Category& c : other.listCategories())
                if (c.name == QLatin1String("Biology")) other.lockCategory(c.id, QStringLiteral("secret"));
        }
        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });
        w.c.studyStart->click();
        QCOMPARE(toasts, QStringList{"Could not start study mode — your answers were left exactly as they are."});
        QCOMPARE(texts(w), QStringList{"Mitosis"});
        QVERIFY(!w.editor->currentDoc()->study);
    }

    // The counter over pages and page kinds: empty answers and the areas found that no answer has taken;
    // "All filled in" once none is left; hidden where there is nothing to answer.
    void blanksLeft() {
        Workspace w;
        QVERIFY(openBlank(w));
        QVERIFY(w.c.blanksLeft->isHidden());

        const QByteArray bytes = fixturePdf({FixturePage{"200 600 150 24 re S "}});
        Document worksheet = pdfDoc(bytes, 1, 595.28, 841.89);
        worksheet.pages[0].objects.append(makeTextObject(72, 750, 200, {}));
        w.store.putDoc(worksheet);
        w.editor->openDocument(worksheet, bytes);
        QTRY_VERIFY(w.sheet(1)->painted());
        QTRY_COMPARE(w.c.blanksLeft->text(), QStringLiteral("2 blanks left")); // the empty answer and the box
        type(w, 0, "Aisha");
        QCOMPARE(w.c.blanksLeft->text(), QStringLiteral("1 blank left"));
        w.c.blanksLeft->click(); // makes the answer in the box
        QTRY_COMPARE(texts(w).size(), 2);
        type(w, 1, "42");
        QCOMPARE(w.c.blanksLeft->text(), QStringLiteral("All filled in"));
        QVERIFY(!w.c.blanksLeft->isEnabled());
    }
};

QTEST_MAIN(StudyTest)
#include "tst_study.moc"
