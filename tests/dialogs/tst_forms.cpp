// The document info dialog and the new blank document dialog.
#include "dialogs/colour_swatches.h"
#include "dialogs/info_dialog.h"
#include "dialogs/new_document_dialog.h"
#include "dialogs/subject_chooser.h"
#include "model/catalogues.h"
#include "store/document_store.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace wn;

class TestForms : public QObject {
    Q_OBJECT
    QWidget window_;

    static Document sample() {
        NewDocument args{QStringLiteral("d1"), QStringLiteral("cells.pdf"), {}, 5000, {}, {}, {}};
        args.pages = {makePdfPage(1, 595.28, 841.89, 0)};
        return makeDocument(args);
    }

  private slots:
    void initTestCase() { window_.resize(800, 700); }

    void infoRowsAndTopics() {
        Document doc = sample();
        QVector<QPair<QString, QString>> rows = infoRows(doc);
        QCOMPARE(rows.first().first, QStringLiteral("File name")); // no "About" without topics
        auto value = [&](const QString& label) {
            for (const auto& r : rows)
                if (r.first == label) return r.second;
            return QStringLiteral("(missing)");
        };
        QCOMPARE(value("Topics"), QStringLiteral("—"));
        QCOMPARE(value("Page size"), QStringLiteral("595 × 842 pt"));
        QCOMPARE(value("File size"), QStringLiteral("4 KB"));
        QCOMPARE(value("Words in document"), QStringLiteral("—"));
        QCOMPARE(value("Detected text language"), QStringLiteral("Unknown"));

        doc.detected.topics.phrases = {QStringLiteral("cell membrane"), QStringLiteral("Cell Wall")};
        doc.detected.topics.keywords = {QStringLiteral("wall"),    QStringLiteral("nucleus"),
                                        QStringLiteral("osmosis"), QStringLiteral("cell"),
                                        QStringLiteral("mitosis"), QStringLiteral("ribosome"),
                                        QStringLiteral("vacuole")};
        rows = infoRows(doc);
        QCOMPARE(rows.first().first, QStringLiteral("About"));
        QCOMPARE(value("Topics"),
                 QStringLiteral("cell membrane, Cell Wall, nucleus, osmosis, mitosis, ribosome"));
    }

    void infoClearsTheDueDateAndDeletes() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = sample();
        doc.dueOn = QStringLiteral("2026-03-04");
        store.putDoc(doc);
        auto* dialog = new InfoDialog(store, doc, {}, &window_);
        QSignalSpy finished(dialog, &ModalShell::finished);
        QCOMPARE(dialog->dueText(), QStringLiteral("2026-03-04"));
        dialog->titleField()->clear();
        dialog->findChild<QToolButton*>(QStringLiteral("infoDueClear"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("infoSave"))->click();
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("saved"));
        const Document stored = *store.getDoc(QStringLiteral("d1"));
        QVERIFY(!stored.dueOn);
        QCOMPARE(stored.title, QStringLiteral("cells")); // empty title keeps the old one
        QVERIFY(stored.categoryLocked);
        delete dialog;

        dialog = new InfoDialog(store, doc, {}, &window_);
        QSignalSpy deleted(dialog, &ModalShell::finished);
        QString asked;
        dialog->confirm = [&](const QString& q) {
            asked = q;
            return true;
        };
        dialog->findChild<QPushButton*>(QStringLiteral("infoDelete"))->click();
        QVERIFY(asked.startsWith(QStringLiteral("Move \"cells\" to Recently Deleted?")));
        QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("deleted"));
        delete dialog;
    }

    // Each swatch is a control named by its colour id; a clicked colour is filed, and switching the subject
    // first forgets it.
    void infoSwatches() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = sample();
        store.putDoc(doc);
        auto* dialog = new InfoDialog(store, doc, {}, &window_);
        ColourSwatches* swatches = dialog->chooser()->swatches();
        for (const ColourPair& c : CATEGORY_COLOURS())
            QCOMPARE(swatches->swatch(c.id)->accessibleName(), c.id);
        swatches->swatch(QStringLiteral("teal"))->click();
        QCOMPARE(dialog->chooser()->colour(), QStringLiteral("teal"));
        QVERIFY(swatches->swatch(QStringLiteral("teal"))->isChecked());
        dialog->chooser()->list()->setCurrentIndex(
            dialog->chooser()->list()->findText(QStringLiteral("Biology")));
        QVERIFY(dialog->chooser()->colour().isEmpty());
        swatches->swatch(QStringLiteral("rose"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("infoSave"))->click();
        QCOMPARE(store.getDoc(doc.id)->category, QStringLiteral("Biology"));
        for (const Category& c : store.listCategories())
            if (c.name == QStringLiteral("Biology")) QCOMPARE(c.colour, QStringLiteral("rose"));
        delete dialog;
    }

    void newDocumentResult_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("sizeId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("countIndex");
        QTest::addColumn<QString>("wantTitle");
        QTest::addColumn<QString>("wantPaper");
        QTest::addColumn<QString>("wantSize");
        QTest::addColumn<int>("wantCount");
        QTest::newRow("no defaults") << ""
                                     << ""
                                     << "" << 0 << "Untitled"
                                     << "ruled"
                                     << "a4" << 1;
        QTest::newRow("settings' defaults") << "grid"
                                            << "a5"
                                            << "  Lab log  " << 2 << "Lab log"
                                            << "grid"
                                            << "a5" << 4;
        QTest::newRow("unknown ids") << "wavy"
                                     << "b9"
                                     << "x" << 4 << "x"
                                     << "ruled"
                                     << "a4" << 16;
    }
    void newDocumentResult() {
        QFETCH(QString, paper);
        QFETCH(QString, sizeId);
        QFETCH(QString, typed);
        QFETCH(int, countIndex);
        QFETCH(QString, wantTitle);
        QFETCH(QString, wantPaper);
        QFETCH(QString, wantSize);
        QFETCH(int, wantCount);
        auto* dialog = new NewDocumentDialog(paper, sizeId, &window_);
        QSignalSpy finished(dialog, &ModalShell::finished);
        QCOMPARE(dialog->papers()->buttons().size(), PAPER_TYPES().size());
        QTest::keyClicks(dialog->nameField(), typed);
        dialog->counts()->setCurrentIndex(countIndex);
        QTest::keyClick(dialog->nameField(), Qt::Key_Return); // Enter creates
        QCOMPARE(finished.count(), 1);
        QVERIFY(finished.at(0).at(0).toBool());
        const NewDocumentChoice c = dialog->choice();
        QCOMPARE(c.title, wantTitle);
        QCOMPARE(c.paper, wantPaper);
        QCOMPARE(c.sizeId, wantSize);
        QCOMPARE(c.pageCount, wantCount);
        delete dialog;
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
