// The export sheet, driven as a student would: what it offers, what it says back and what it returns.
#include "dialogs/export_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace wn;

using Pages = QVector<int>;
Q_DECLARE_METATYPE(wn::Document)
Q_DECLARE_METATYPE(wn::Settings)

namespace {

// An eight-page worksheet: page 1 holds an answer, an empty answer box and ink; page 3 a picture; page 5 a
// stamp.
Document worksheet() {
    // The title, not the PDF's name, is what the suggested file name is built from, as in "Chapter
    // 3 Worksheet (completed)".
    NewDocument args{QStringLiteral("d1"),
                     QStringLiteral("ch3.pdf"),
                     QStringLiteral("Chapter 3 Worksheet"),
                     1000,
                     {},
                     {},
                     {}};
    for (int n = 1; n <= 8; ++n)
        args.pages.append(makePdfPage(n, 595.28, 841.89, n - 1));
    Document doc = makeDocument(args);
    TextOptions answer;
    answer.text = QStringLiteral("Osmosis");
    TextOptions empty;
    empty.text = QStringLiteral("  \n ");
    // Indices count from 0, so this is page 1. The five objects placed on pages 1, 3 and 5 make
    // four items, since the answer of white space alone is left out.
    doc.pages[0].objects = {makeTextObject(50, 50, 200, answer), makeTextObject(50, 120, 200, empty),
                            makeInkObject()};
    doc.pages[2].objects = {makeImageObject(10, 10, 100, 80, QStringLiteral("a1"))};
    doc.pages[4].objects = {makeStampObject(300, 300)};
    return doc;
}

Settings named(const QString& student, bool credit) {
    Settings s;
    s.documents.studentName = student;
    s.exporting.watermark = credit;
    return s;
}

// Looks the control up by object name and type. A missing one stops the whole run, so callers use
// the result without a null check.
template <typename T> T* control(QWidget* sheet, const char* id) {
    T* found = sheet->findChild<T*>(QString::fromLatin1(id));
    if (!found) qFatal("no control %s", id);
    return found;
}

// The sheet askForExport opened over `window`.
ExportSheet* openSheet(QWidget& window) {
    // Works while a sheet is open as a child of the window. Tests that make a sheet themselves
    // destroy it before they end, so that it is not found here later.
    auto* sheet = window.findChild<ExportSheet*>();
    if (!sheet || !sheet->isVisible()) qFatal("the export sheet is not open");
    return sheet;
}

// Chooses the option whose value is `value` in the list `id`.
void choose(QWidget* sheet, const char* id, const QString& value) {
    auto* list = control<QComboBox>(sheet, id);
    const int at = list->findData(value);
    // A failed check returns from this helper only; the calling test goes on with the list as it
    // was.
    QVERIFY2(at >= 0, qPrintable(value));
    list->setCurrentIndex(at);
}

} // namespace

// One window is the parent of the sheets in all these tests. A test either lets askForExport open
// the sheet and answers it from a timer, or builds an ExportSheet and reads choice() from it
// directly.
class TestExportSheet : public QObject {
    Q_OBJECT
    QWidget window_;

  private slots:
    // Runs once before the other slots. Child widgets report isVisible() as true only while their
    // window is shown, and openSheet and several tests depend on that.
    void initTestCase() {
        window_.resize(900, 900);
        window_.show();
    }

    // Opened and confirmed at once, the sheet returns exactly what "Hand in" exports.
    void untouchedIsTheHandInChoice_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<Settings>("settings");
        QTest::newRow("worksheet, student named, no credit")
            << worksheet() << named(QStringLiteral("Ana"), false);
        QTest::newRow("notebook, no name")
            << makeBlankDocument(QStringLiteral("Maths notes"), "ruled", "a4", 3) << named({}, true);
    }
    void untouchedIsTheHandInChoice() {
        QFETCH(Document, doc);
        QFETCH(Settings, settings);
        // askForExport does not return until the sheet is closed, so the click is queued
        // beforehand and runs from the event loop the sheet is waiting in.
        QTimer::singleShot(0, &window_,
                           [this] { control<QPushButton>(openSheet(window_), "exportConfirm")->click(); });
        const std::optional<ExportChoice> choice = askForExport(doc, 2, settings, &window_);
        QVERIFY(choice);
        // The current page, 2, is passed to the sheet but not to defaultExportChoice, so in an
        // untouched sheet it must not affect the result.
        QCOMPARE(*choice, defaultExportChoice(doc, settings));
    }

    // Both ways out give an empty optional rather than a default choice. A single-shot timer fires
    // once, so the second sheet needs its own.
    void cancelReturnsNothing() {
        const Document doc = worksheet();
        QTimer::singleShot(0, &window_,
                           [this] { control<QPushButton>(openSheet(window_), "exportCancel")->click(); });
        QVERIFY(!askForExport(doc, 1, Settings{}, &window_));
        QTimer::singleShot(0, &window_, [this] { QTest::keyClick(openSheet(window_), Qt::Key_Escape); });
        QVERIFY(!askForExport(doc, 1, Settings{}, &window_));
    }

    // The export button and the subtitle follow the format; only a PDF's name gets an extension.
    void formatNamesWhatIsWritten_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("fileName");
        const QString images = QStringLiteral("Writes one image per page. Your original is never changed.");
        QTest::newRow("pdf") << "pdf"
                             << "Export PDF"
                             << "Writes a new PDF. Your original is never changed."
                             << "Chapter 3 Worksheet (completed).pdf";
        QTest::newRow("png") << "png"
                             << "Export PNG" << images << "Chapter 3 Worksheet (completed)";
        QTest::newRow("jpg") << "jpg"
                             << "Export JPG" << images << "Chapter 3 Worksheet (completed)";
    }
    void formatNamesWhatIsWritten() {
        QFETCH(QString, format);
        QFETCH(QString, button);
        QFETCH(QString, subtitle);
        QFETCH(QString, fileName);
        const Document doc = worksheet();
        // The controls and choice() can be used without opening the sheet; the tests that check
        // visibility call open() first.
        ExportSheet sheet(doc, 1, Settings{}, &window_);
        choose(&sheet, "exportFormat", QStringLiteral("jpg")); // from elsewhere, so every row is a change
        choose(&sheet, "exportFormat", format);
        QCOMPARE(control<QPushButton>(&sheet, "exportConfirm")->text(), button);
        QCOMPARE(control<QLabel>(&sheet, "modalSubtitle")->text(), subtitle);
        QCOMPARE(sheet.choice().format, format);
        QCOMPARE(sheet.choice().fileName, fileName);
    }

    // The pages chosen, the note about them (blank answers are not items) and whether the sheet can export.
    void pageChoice_data() {
        // The worksheet has eight pages, and pageChoice passes 3 as the current one. An empty page
        // list goes with the note "No pages match that."
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Pages>("pages");
        QTest::addColumn<QString>("note");
        QTest::newRow("all") << "all"
                             << "" << Pages{1, 2, 3, 4, 5, 6, 7, 8} << "8 pages, 4 items on them.";
        QTest::newRow("this page") << "current"
                                   << "" << Pages{3} << "1 page, 1 item on them.";
        // Pages 1, 2, 3 and 5 hold 2, 0, 1 and 1 items.
        QTest::newRow("range") << "range"
                               << "1-3, 5" << Pages{1, 2, 3, 5} << "4 pages, 4 items on them.";
        QTest::newRow("range without items") << "range"
                                             << "7" << Pages{7} << "1 page, 0 items on them.";
        QTest::newRow("one blank answer is no item") << "range"
                                                     << "1" << Pages{1} << "1 page, 2 items on them.";
        // Numbers outside 1 to 8 are dropped instead of being moved to the nearest page.
        QTest::newRow("range out of bounds") << "range"
                                             << "0, 99" << Pages{} << "No pages match that.";
        QTest::newRow("range not typed yet") << "range"
                                             << "" << Pages{} << "No pages match that.";
    }
    void pageChoice() {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(Pages, pages);
        QFETCH(QString, note);
        const Document doc = worksheet();
        auto* sheet = new ExportSheet(doc, 3, Settings{}, &window_);
        QSignalSpy finished(sheet, &ModalShell::finished);
        sheet->open();
        auto* range = control<QLineEdit>(sheet, "exportRange");
        auto* confirm = control<QPushButton>(sheet, "exportConfirm");
        QVERIFY(!range->isVisible());
        // Index 1 is the option for the current page, and its label carries the page number passed
        // to the constructor.
        QCOMPARE(control<QComboBox>(sheet, "exportPages")->itemText(1),
                 QStringLiteral("This page only (page 3)"));

        choose(sheet, "exportPages", which);
        QCOMPARE(range->isVisible(), which == QLatin1String("range"));
        QCOMPARE(range->placeholderText(), QStringLiteral("e.g. 1-3, 5"));
        // Rows other than the range ones have nothing to type, so no key is sent to the hidden
        // field.
        QTest::keyClicks(range, typed);
        QCOMPARE(control<QLabel>(sheet, "exportNote")->text(), note);
        QCOMPARE(confirm->isEnabled(), !pages.isEmpty());
        QCOMPARE(sheet->choice().pageNumbers, pages);

        if (range->isVisible()) { // Return confirms only when there is something to export
            QTest::keyClick(range, Qt::Key_Return);
            // With no pages the key must leave the sheet open, so the signal count stays at 0.
            QCOMPARE(finished.count(), pages.isEmpty() ? 0 : 1);
        }
        // The window is the parent and would otherwise keep the sheet alive into later rows.
        delete sheet;
    }

    void singlePageDocumentSaysPage() {
        Document doc = makeBlankDocument(QStringLiteral("Scrap"));
        ExportSheet sheet(doc, 1, Settings{}, &window_);
        QCOMPARE(control<QComboBox>(&sheet, "exportPages")->itemText(0), QStringLiteral("All 1 page"));
        QCOMPARE(control<QLabel>(&sheet, "exportNote")->text(), QStringLiteral("1 page, 0 items on them."));
    }

    // What is typed replaces the suggested name, then loses its outer spaces. If nothing is left,
    // "Document" takes its place, and the PDF format still adds its extension.
    void fileNameIsTrimmedOrDocument_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("emptied") << ""
                                 << "Document.pdf";
        QTest::newRow("only spaces") << "   "
                                     << "Document.pdf";
        QTest::newRow("spaces around") << "  Lab report  "
                                       << "Lab report.pdf";
    }
    void fileNameIsTrimmedOrDocument() {
        QFETCH(QString, typed);
        QFETCH(QString, fileName);
        const Document doc = worksheet();
        ExportSheet sheet(doc, 1, named(QStringLiteral("Ana"), true), &window_);
        auto* name = control<QLineEdit>(&sheet, "exportName");
        // With a student named, that name leads the title; without one the suggestion is the title
        // followed by "(completed)".
        QCOMPARE(name->text(), QStringLiteral("Ana — Chapter 3 Worksheet"));
        QCOMPARE(name->accessibleName(), QStringLiteral("File name"));
        name->setText(typed);
        QCOMPARE(sheet.choice().fileName, fileName);
    }

    // Ticking "Number the pages" shows its options; what they say is what the choice says.
    void numberingOptions() {
        const Document doc = worksheet();
        auto* sheet = new ExportSheet(doc, 1, Settings{}, &window_);
        sheet->open();
        auto* options = control<QWidget>(sheet, "exportNumbering");
        QVERIFY(!options->isVisible());
        control<QCheckBox>(sheet, "exportNumber")->click();
        QVERIFY(options->isVisible());
        choose(sheet, "exportPosition", QStringLiteral("top-right"));
        choose(sheet, "exportLooks", QStringLiteral("n-of-m"));
        choose(sheet, "exportFont", QStringLiteral("mono"));
        // 0 is a real starting number here and must not be taken for an unset one.
        control<QSpinBox>(sheet, "exportStart")->setValue(0);
        const ExportChoice c = sheet->choice();
        QVERIFY(c.numberPages);
        QCOMPARE(c.numbering.position, QStringLiteral("top-right"));
        QCOMPARE(c.numbering.format, QStringLiteral("n-of-m"));
        QCOMPARE(c.numbering.family, QStringLiteral("mono"));
        QCOMPARE(c.numbering.start, std::optional<double>(0));
        // Not touched above, so this is the size the sheet starts with.
        QCOMPARE(c.numbering.size, std::optional<double>(9));
        control<QCheckBox>(sheet, "exportNumber")->click();
        QVERIFY(!options->isVisible());
        // The options were filled in, yet unticking the box is enough to turn numbering off.
        QVERIFY(!sheet->choice().numberPages);
        delete sheet;
    }

    // What is typed in the number fields (before they tidy it on leaving), read as the sheet reads it.
    void typedNumbers_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("sizeGiven");
        QTest::addColumn<double>("startGiven");
        QTest::newRow("in range") << "12"
                                  << "5" << 12.0 << 5.0;
        QTest::newRow("empty") << ""
                               << "" << 9.0 << 1.0;
        // The two fields treat zero differently: a size of 0 gives the same 9 as an empty field,
        // not the lower limit 6, while a start of 0 is kept.
        QTest::newRow("zero") << "0"
                              << "0" << 9.0 << 0.0;
        // A size of 3 is raised to 6, and in the next row 40 is lowered to 16. The start of 120 is
        // left as typed.
        QTest::newRow("too small") << "3"
                                   << "0" << 6.0 << 0.0;
        QTest::newRow("too large") << "40"
                                   << "120" << 16.0 << 120.0;
    }
    void typedNumbers() {
        QFETCH(QString, size);
        QFETCH(QString, start);
        QFETCH(double, sizeGiven);
        QFETCH(double, startGiven);
        const Document doc = worksheet();
        ExportSheet sheet(doc, 1, Settings{}, &window_);
        // Writes into the spin box's inner line edit, as typing does. setValue would force the
        // number into the box's range and skip the case under test.
        control<QSpinBox>(&sheet, "exportSize")->findChild<QLineEdit*>()->setText(size);
        control<QSpinBox>(&sheet, "exportStart")->findChild<QLineEdit*>()->setText(start);
        QCOMPARE(sheet.choice().numbering.size, std::optional<double>(sizeGiven));
        QCOMPARE(sheet.choice().numbering.start, std::optional<double>(startGiven));
    }

    // The ruled lines are asked about only where a page has paper: no source, or a paper template.
    void paperRowOnlyWithPaper_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<bool>("asked");
        // Eight PDF pages and one grid page: a single page with paper is enough for the sheet to
        // ask.
        Document withTemplate = worksheet();
        withTemplate.pages.append(makeTemplatePage(9, 595.28, 841.89, QStringLiteral("grid")));
        Document withUnsourced = worksheet();
        withUnsourced.pages[7].from.reset();
        QTest::newRow("worksheet") << worksheet() << false;
        QTest::newRow("notebook") << makeBlankDocument(QStringLiteral("Notes")) << true;
        QTest::newRow("worksheet with a paper page") << withTemplate << true;
        QTest::newRow("page with no source") << withUnsourced << true;
        QTest::newRow("scan") << makeScanDocument(QStringLiteral("Photo"), QStringLiteral("a1")) << false;
    }
    void paperRowOnlyWithPaper() {
        QFETCH(Document, doc);
        QFETCH(bool, asked);
        ExportSheet sheet(doc, 1, Settings{}, &window_);
        // Looked up without control(), which would abort when the tick box is absent, and absent
        // is the right answer for some documents.
        auto* paper = sheet.findChild<QCheckBox*>(QStringLiteral("exportPaper"));
        QCOMPARE(paper != nullptr, asked);
        // Paper is included by default, even when the sheet does not ask about it.
        QVERIFY(sheet.choice().includePaper);
        if (!paper) return;
        QVERIFY(paper->isChecked());
        paper->click();
        QVERIFY(!sheet.choice().includePaper);
    }

    // The tick box starts from the watermark setting, and what the choice carries afterwards is
    // the state of the box, not the setting.
    void creditFollowsTheTick() {
        const Document doc = worksheet();
        ExportSheet sheet(doc, 1, named({}, true), &window_);
        auto* credit = control<QCheckBox>(&sheet, "exportCredit");
        QCOMPARE(credit->text(), QStringLiteral("Small \"Wispel Notes\" credit on the page"));
        QVERIFY(credit->isChecked());
        credit->click();
        QVERIFY(!sheet.choice().watermark);
    }
};

// Widgets need a full application object, so this uses QTEST_MAIN and not the variant without a
// GUI.
QTEST_MAIN(TestExportSheet)
#include "tst_export_sheet.moc"
