// The document info dialog and the new blank document dialog.
#include "dialogs/colour_swatches.h"
#include "dialogs/info_dialog.h"
#include "dialogs/new_document_dialog.h"
#include "dialogs/subject_chooser.h"
#include "ui/appearance.h"
#include "model/catalogues.h"
#include "store/document_store.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace wn;

namespace {

// The default locale for one test, put back afterwards even when the test fails.
struct DefaultLocale {
    // The body runs after the members are initialised, so the old default is already held in
    // before when the new one is set here.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before); }
    // A default-constructed QLocale is a copy of the default in force at that moment. As a member
    // it is built ahead of the constructor body, so it holds the locale from before the change,
    // which the destructor puts back.
    const QLocale before;
};

// One page of 595.28 by 841.89 points and a size of 5000, with no topics, word count or language.
// The info rows checked below are worked out from these values.
Document sample() {
    NewDocument args{QStringLiteral("d1"), QStringLiteral("cells.pdf"), {}, 5000, {}, {}, {}};
    args.pages = {makePdfPage(1, 595.28, 841.89, 0)};
    return makeDocument(args);
}

// A store holding the sample document, due on `dueOn` (no date when empty).
struct Stored {
    // By the time this body runs doc is already the sample and the store is open, so the date is
    // set on the copy first and then filed with it. An empty argument leaves dueOn unset rather
    // than holding an empty string.
    explicit Stored(const QString& dueOn = {}) {
        if (!dueOn.isEmpty()) doc.dueOn = dueOn;
        store.putDoc(doc);
    }
    // The order of these members matters. The store needs the directory's path, so dir is built
    // first; destruction runs the other way, so the store is gone before the temporary directory
    // is removed.
    QTemporaryDir dir;
    DocumentStore store{dir.path()};
    Document doc = sample();
};

} // namespace

// Qt Test runs the private slots in order, once per row where a matching _data slot exists. Each
// dialog test builds its own store and dialog, works the widgets through their object names, then
// compares the stored document or the dialog's own result. The tests share window_, which is sized
// but not shown here, and each deletes its dialog before the next one starts.
class TestForms : public QObject {
    Q_OBJECT
    QWidget window_;

    // The due date field's text, or a note that there is no such text field.
    static QString dueText(QWidget* dialog) {
        // A missing field gives a readable text instead of a null dereference, so the comparison
        // fails and says why.
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("infoDue"));
        return field ? field->text() : QStringLiteral("(no text field)");
    }

  private slots:
    void initTestCase() { window_.resize(800, 700); }

    void infoRowsAndTopics() {
        Document doc = sample();
        QVector<QPair<QString, QString>> rows = infoRows(doc);
        QCOMPARE(rows.first().first, QStringLiteral("File name")); // no "About" without topics
        // Captures rows by reference, so after rows is assigned again below the same lambda reads
        // the new list. An absent label gives "(missing)", which no expected value matches.
        auto value = [&](const QString& label) {
            for (const auto& r : rows)
                if (r.first == label) return r.second;
            return QStringLiteral("(missing)");
        };
        QCOMPARE(value("Topics"), QStringLiteral("—"));
        // Both sides are rounded to whole points: 595.28 gives 595 and 841.89 gives 842.
        QCOMPARE(value("Page size"), QStringLiteral("595 × 842 pt"));
        // 5000 / 1024 is about 4.88 and the expected text is 4 KB, so the size is cut down to
        // whole kilobytes, not rounded.
        QCOMPARE(value("File size"), QStringLiteral("4 KB"));
        QCOMPARE(value("Words in document"), QStringLiteral("—"));
        QCOMPARE(value("Detected text language"), QStringLiteral("Unknown"));

        doc.detected.topics.phrases = {QStringLiteral("cell membrane"), QStringLiteral("Cell Wall")};
        // "wall" and "cell" are here because the phrases already contain them, one of them in
        // another case; "vacuole" is here to go past the limit.
        doc.detected.topics.keywords = {QStringLiteral("wall"),    QStringLiteral("nucleus"),
                                        QStringLiteral("osmosis"), QStringLiteral("cell"),
                                        QStringLiteral("mitosis"), QStringLiteral("ribosome"),
                                        QStringLiteral("vacuole")};
        rows = infoRows(doc);
        QCOMPARE(rows.first().first, QStringLiteral("About"));
        // Phrases come first, then the keywords no phrase already covers. "wall" and "cell" drop
        // out, being words of "Cell Wall" whatever the case. That leaves two phrases and four
        // keywords, six in all, and "vacuole" would be the seventh.
        QCOMPARE(value("Topics"),
                 QStringLiteral("cell membrane, Cell Wall, nucleus, osmosis, mitosis, ribosome"));
    }

    void infoClearsTheDueDateAndDeletes() {
        Stored s(QStringLiteral("2026-03-04"));
        auto* dialog = new InfoDialog(s.store, s.doc, {}, &window_);
        // The spy has to exist before the click, since it records only signals sent after it is
        // connected.
        QSignalSpy finished(dialog, &ModalShell::finished);
        QCOMPARE(dueText(dialog), QStringLiteral("2026-03-04"));
        dialog->titleField()->clear();
        dialog->findChild<QToolButton*>(QStringLiteral("infoDueClear"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("infoSave"))->click();
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("saved"));
        const Document stored = *s.store.getDoc(QStringLiteral("d1"));
        // Clearing removes the date altogether; an empty string in dueOn would fail here.
        QVERIFY(!stored.dueOn);
        QCOMPARE(stored.title, QStringLiteral("cells")); // empty title keeps the old one
        // Saving marks the subject as settled even though the chooser was not touched.
        QVERIFY(stored.categoryLocked);
        delete dialog;

        // A second dialog on the same document, as the first has already finished. s.doc is still
        // the copy made before the save, but only its id and title matter for deleting.
        dialog = new InfoDialog(s.store, s.doc, {}, &window_);
        QSignalSpy deleted(dialog, &ModalShell::finished);
        QString asked;
        // Stands in for the question to the user: it keeps the wording for the check below and
        // answers yes, so the test does not wait on a message box.
        dialog->confirm = [&](const QString& q) {
            asked = q;
            return true;
        };
        dialog->findChild<QPushButton*>(QStringLiteral("infoDelete"))->click();
        QVERIFY(asked.startsWith(QStringLiteral("Move \"cells\" to Recently Deleted?")));
        QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("deleted"));
        delete dialog;
    }

    // A stored date opens as it is stored, read as the card reads it; a rename keeps it byte for byte, even
    // one the dialog cannot read.
    void infoKeepsAnUntouchedDueDate_data() {
        QTest::addColumn<QString>("dueOn");
        QTest::addColumn<QString>("reads"); // the day it names, empty when none
        QTest::newRow("stored form") << "2026-12-17"
                                     << "2026-12-17";
        QTest::newRow("one-digit parts") << "2026-3-4"
                                         << "2026-03-04";
        // February 2026 has 28 days, so the 30th runs two days over and is read as 2 March.
        QTest::newRow("day past the month's end") << "2026-02-30"
                                                  << "2026-03-02";
        QTest::newRow("not a date") << "next Friday"
                                    << "";
    }
    void infoKeepsAnUntouchedDueDate() {
        QFETCH(QString, dueOn);
        QFETCH(QString, reads);
        // The hint is written in the long format of the default locale, so that locale is fixed
        // here instead of being left to the machine running the test.
        const DefaultLocale gb(QLocale(QLocale::English, QLocale::UnitedKingdom));
        Stored s(dueOn);
        auto* dialog = new InfoDialog(s.store, s.doc, {}, &window_);
        dialog->titleField()->setText(QStringLiteral("Cell parts"));
        dialog->findChild<QPushButton*>(QStringLiteral("infoSave"))->click();
        const Document stored = *s.store.getDoc(s.doc.id);
        QCOMPARE(stored.title, QStringLiteral("Cell parts"));
        // Compares the raw text, so "2026-3-4" must not come back as "2026-03-04", and "next
        // Friday" must not be dropped.
        QCOMPARE(stored.dueOn.value_or(QStringLiteral("(none)")), dueOn);

        QCOMPARE(dueText(dialog), dueOn);
        QLabel* hint = dialog->findChild<QLabel*>(QStringLiteral("infoDueHint"));
        // isHidden asks about the label's own state. isVisible would also need its ancestors on
        // screen, and window_ is not shown.
        QVERIFY(hint && !hint->isHidden());
        // An empty reads gives an invalid date, which sends the "not a date" row to the second
        // check.
        const QDate day = QDate::fromString(reads, Qt::ISODate);
        if (day.isValid())
            QCOMPARE(hint->text(), QLocale().toString(day, QLocale::LongFormat));
        else
            QVERIFY(hint->text().contains(QStringLiteral("not a date")));
        delete dialog;
    }

    // The field shows what is typed and files the day it names; what it cannot read is said in the dialog,
    // which stays open with the stored date untouched.
    void infoReadsATypedDueDate_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filed"); // empty: refused
        const QLocale gb(QLocale::English, QLocale::UnitedKingdom),
            us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("stored form") << gb << "2026-12-17"
                                     << "2026-12-17";
        QTest::newRow("British short form") << gb << "17/12/2026"
                                            << "2026-12-17";
        // The same day as the British row with month and day swapped and a two-digit year, which
        // must be read as 2026 and not 1926.
        QTest::newRow("American short form") << us << "12/17/26"
                                             << "2026-12-17";
        QTest::newRow("words") << gb << "next week"
                               << "";
    }
    void infoReadsATypedDueDate() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, filed);
        const DefaultLocale typing(locale);
        // The starting date differs from every date in the filed column, so a save that changed
        // nothing cannot pass for one that worked.
        Stored s(QStringLiteral("2026-01-10"));
        auto* dialog = new InfoDialog(s.store, s.doc, {}, &window_);
        QSignalSpy finished(dialog, &ModalShell::finished);
        QWidget* due = dialog->findChild<QWidget*>(QStringLiteral("infoDue"));
        // Selects the old date first, so the typed text replaces it instead of being added to it.
        QTest::keyClick(due, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(due, typed);
        dialog->findChild<QPushButton*>(QStringLiteral("infoSave"))->click();
        if (filed.isEmpty()) {
            // No finished signal means the dialog refused to close.
            QCOMPARE(finished.count(), 0);
            QCOMPARE(*s.store.getDoc(s.doc.id)->dueOn, QStringLiteral("2026-01-10"));
            QLabel* hint = dialog->findChild<QLabel*>(QStringLiteral("infoDueHint"));
            QVERIFY(hint && !hint->isHidden() && hint->text().contains(QStringLiteral("not a date")));
        } else {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(s.store.getDoc(s.doc.id)->dueOn.value_or(QString()), filed);
        }
        // Holds for both outcomes: "17/12/2026" is filed as 2026-12-17 but stays in the field as
        // it was typed.
        QCOMPARE(dueText(dialog), typed);
        delete dialog;
    }

    // The calendar opens at the date in the field, else today, in the theme's colours, and a day chosen in it
    // is written in.
    void infoCalendar_data() {
        QTest::addColumn<QString>("dueOn");
        QTest::addColumn<QDate>("opensAt");
        QTest::newRow("due date") << "2026-12-17" << QDate(2026, 12, 17);
        QTest::newRow("one-digit parts") << "2026-3-4" << QDate(2026, 3, 4);
        // Without a readable date the calendar falls back to today, for an empty field and for
        // "next Friday" alike.
        QTest::newRow("none") << "" << QDate::currentDate();
        QTest::newRow("not a date") << "next Friday" << QDate::currentDate();
    }
    void infoCalendar() {
        QFETCH(QString, dueOn);
        QFETCH(QDate, opensAt);
        Stored s(dueOn);
        auto* dialog = new InfoDialog(s.store, s.doc, {}, &window_);
        auto* open = dialog->findChild<QAbstractButton*>(QStringLiteral("infoDueCalendar"));
        QVERIFY(open);
        open->click();
        // The calendar floats in the window, above the dialog.
        QCalendarWidget* calendar = nullptr;
        // Searches from the window, because the calendar is not looked for inside the dialog.
        // isVisibleTo tells whether it would show if window_ did, which works while window_ itself
        // is off screen.
        for (QCalendarWidget* c : window_.findChildren<QCalendarWidget*>())
            if (c->isVisibleTo(&window_)) calendar = c;
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), opensAt);
        QCOMPARE(calendar->yearShown(), opensAt.year());
        QCOMPARE(calendar->monthShown(), opensAt.month());
        // Qt paints weekend days red unless told otherwise, so Sunday shows whether the theme's
        // text colour was really applied.
        QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(paletteInForce().text));
        // The day grid is an item view inside QCalendarWidget, and it is the part that handles the
        // keys.
        auto* days = calendar->findChild<QAbstractItemView*>();
        // Right moves the selection one day on and Return chooses it, so a calendar opened at
        // 2026-12-17 writes 2026-12-18. The chosen day is written in ISO form, whatever form the
        // field held before.
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QVERIFY(!calendar->isVisibleTo(&window_));
        QCOMPARE(dueText(dialog), opensAt.addDays(1).toString(Qt::ISODate));
        delete dialog;
    }

    // Each swatch is a control named by its colour id; a clicked colour is filed, and switching the subject
    // first forgets it.
    void infoSwatches() {
        Stored s;
        auto* dialog = new InfoDialog(s.store, s.doc, {}, &window_);
        ColourSwatches* swatches = dialog->chooser()->swatches();
        for (const ColourPair& c : CATEGORY_COLOURS())
            QCOMPARE(swatches->swatch(c.id)->accessibleName(), c.id);
        swatches->swatch(QStringLiteral("teal"))->click();
        QCOMPARE(dialog->chooser()->colour(), QStringLiteral("teal"));
        QVERIFY(swatches->swatch(QStringLiteral("teal"))->isChecked());
        // Choosing another subject drops the teal picked above, so a colour meant for one subject
        // is not carried to the next.
        dialog->chooser()->list()->setCurrentIndex(
            dialog->chooser()->list()->findText(QStringLiteral("Biology")));
        QVERIFY(dialog->chooser()->colour().isEmpty());
        // Picked after the switch, so this is the colour that Save files for Biology.
        swatches->swatch(QStringLiteral("rose"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("infoSave"))->click();
        QCOMPARE(s.store.getDoc(s.doc.id)->category, QStringLiteral("Biology"));
        // The colour belongs to the subject, not the document, so it is read back from the store's
        // list of categories.
        for (const Category& c : s.store.listCategories())
            if (c.name == QStringLiteral("Biology")) QCOMPARE(c.colour, QStringLiteral("rose"));
        delete dialog;
    }

    void newDocumentResult_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("sizeId");
        QTest::addColumn<QString>("typed");
        // A position in the page count list, not a count: in the rows below 0 gives 1 page, 2
        // gives 4 and 4 gives 16.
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
        // The spaces around the typed name are trimmed, and known ids are kept as given.
        QTest::newRow("settings' defaults") << "grid"
                                            << "a5"
                                            << "  Lab log  " << 2 << "Lab log"
                                            << "grid"
                                            << "a5" << 4;
        // Ids that are not in the catalogues fall back to ruled and a4, the same as empty ones.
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
        // One button for each paper type, so a type added to the catalogue must get its button
        // too.
        QCOMPARE(dialog->papers()->buttons().size(), PAPER_TYPES().size());
        QTest::keyClicks(dialog->nameField(), typed);
        // Set before Return is pressed, because Return finishes the dialog with whatever is chosen
        // at that moment.
        dialog->counts()->setCurrentIndex(countIndex);
        QTest::keyClick(dialog->nameField(), Qt::Key_Return); // Enter creates
        QCOMPARE(finished.count(), 1);
        QVERIFY(finished.at(0).at(0).toBool());
        // The choice can still be read after finished, as the dialog lives until the delete below.
        const NewDocumentChoice c = dialog->choice();
        QCOMPARE(c.title, wantTitle);
        QCOMPARE(c.paper, wantPaper);
        QCOMPARE(c.sizeId, wantSize);
        QCOMPARE(c.pageCount, wantCount);
        delete dialog;
    }
};

// Supplies main with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
