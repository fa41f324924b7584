// A blank notebook from the empty library's "New document": stored with its stamped title and its paper as
// the preview, opened in the workspace with a hint of how to begin; a cancelled dialog makes nothing.
#include "app/main_window.h"
#include "app/workspace_view.h"
#include "app_fixture.h"
#include "editor/editor.h"
#include "ui/toast.h"

#include <QPushButton>
#include <QtTest>

using namespace wn;

class TestNewBlank : public QObject {
    Q_OBJECT
  private slots:
    void newDocumentFromTheEmptyLibrary() {
        AppFixture f;
        f.store->putSettings(QJsonObject{
            {"documents", QJsonObject{{"dateStamp", "suffix"}, {"defaultPaper", "dots"}}}});
        MainWindow main{*f.store, *f.prefs};
        main.show();
        QString offeredPaper;
        // Empty for the first click, which stands for a cancelled dialog. The lambda captures it
        // by reference, so filling it in later changes what the next click receives.
        std::optional<BlankChoice> answer;
        main.askForBlank = [&](const QString& paper, const QString&) {
            offeredPaper = paper;
            return answer;
        };
        auto* button = main.findChild<QPushButton*>(QStringLiteral("emptyNew"));
        QVERIFY(button);

        button->click(); // cancelled
        // The recorded paper proves the dialog was reached and was offered the default from the
        // settings, so the empty store below follows from the cancel.
        QCOMPARE(offeredPaper, QStringLiteral("dots"));
        QVERIFY(f.store->listDocs().isEmpty());

        // Cornell differs from the offered dots, so the page check below shows that the choice
        // wins over the default.
        answer = BlankChoice{QStringLiteral("Geography"), QStringLiteral("cornell"), QStringLiteral("a5"), 4};
        button->click();
        const QVector<Document> docs = f.store->listDocs();
        QCOMPARE(docs.size(), 1);
        const Document doc = *f.store->getDoc(docs.first().id);
        // The "suffix" setting puts the date after the title, while the name stays unstamped.
        QCOMPARE(doc.title, QStringLiteral("Geography — ") + QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(doc.name, QStringLiteral("Geography.notes"));
        QCOMPARE(doc.pages.size(), 4);
        QCOMPARE(doc.pages[0].from->paper, QStringLiteral("cornell"));
        // A5 is 148 mm wide: 148 / 25.4 * 72 is about 419.53 points.
        QCOMPARE(doc.pages[0].width, 419.53);
        QVERIFY(f.store->getThumb(doc.id));
        QCOMPARE(main.currentView(), static_cast<QWidget*>(main.workspace()));
        QCOMPARE(main.workspace()->editor()->currentDoc()->id, doc.id);
        QStringList texts;
        for (Toast* t : main.toasts()->toasts())
            texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Choose Text from the tools on the left to start writing.")));
    }
};

QTEST_MAIN(TestNewBlank)
#include "tst_new_blank.moc"
