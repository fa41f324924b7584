// Joining finished PDFs, with a name tag on the first page of each labelled part.
#include "pdf_fixture.h"
#include "pdfio/merge.h"
#include "pdfio/pdf_document.h"
#include "pdfio/pdf_error.h"
#include "pdfio/standard_font.h"

#include <QFile>
#include <QtTest>

using namespace wn;

// Joins small PDFs with mergePdfs and reopens the returned bytes, so page count, text, drawn boxes
// and form fields are judged from the output itself. Label cases and failure cases come as rows
// from their _data functions. A merge that cannot be done must throw a PdfError with the exact
// message. The tests share no state, so their order does not matter.
class TestMerge : public QObject {
    Q_OBJECT
  private slots:
    void tagsFirstPageOfLabelledParts_data();
    void tagsFirstPageOfLabelledParts();
    void tagGeometry();
    void failures_data();
    void failures();
    void keepsAnnotationsAndOpensEditLockedFiles();
};

namespace {

// The text carries the given name and a page number from 1, so pages(2, "B") yields "B page 1" and
// "B page 2", and the order after joining can be read back.
QByteArray pages(int count, const QByteArray& name) {
    QVector<FixturePage> list;
    for (int i = 1; i <= count; ++i)
        list << textPage(name + " page " + QByteArray::number(i));
    return fixturePdf(list);
}

// A file that cannot be opened gives empty bytes rather than an error here, so it shows up only in
// the test that merges them.
QByteArray readData(const QString& name) {
    QFile file(QStringLiteral(WN_TEST_DATA "/pdfio/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestMerge::tagsFirstPageOfLabelledParts_data() {
    QTest::addColumn<std::optional<QString>>("first");
    QTest::addColumn<std::optional<QString>>("second");
    QTest::addColumn<QVector<int>>("tagged");
    using L = std::optional<QString>;
    // The tagged pages are indices into the joined document, from 0: the first part has 3 pages,
    // so the second part starts at 3.
    QTest::newRow("both labelled") << L("Nur Aisyah") << L("Ben Tan") << QVector<int>{0, 3};
    QTest::newRow("second only") << L() << L("Ben Tan") << QVector<int>{3};
    // A label that is present but empty counts like no label at all: no page gains a text item.
    QTest::newRow("empty label") << L("") << L() << QVector<int>{};
}

void TestMerge::tagsFirstPageOfLabelledParts() {
    QFETCH(std::optional<QString>, first);
    QFETCH(std::optional<QString>, second);
    QFETCH(QVector<int>, tagged);
    const auto merged = PdfDocument::open(mergePdfs({{pages(3, "A"), first}, {pages(2, "B"), second}}));
    QCOMPARE(merged->pageCount(), 5);
    const QStringList expectedText = {"A page 1", "A page 2", "A page 3", "B page 1", "B page 2"};
    for (int page = 0; page < 5; ++page) {
        QStringList texts;
        for (const TextItem& item : merged->textItems(page))
            texts << item.str;
        QVERIFY(texts.contains(expectedText[page]));
        // Index 0 opens the first part. The label is dereferenced only on tagged pages, 0 or 3, so
        // a row must not tag a page whose part has no label.
        const std::optional<QString> label = page == 0 ? first : second;
        QCOMPARE(texts.size(), tagged.contains(page) ? 2 : 1);
        if (tagged.contains(page)) QVERIFY2(texts.contains(*label), qPrintable(texts.join('|')));
    }
}

void TestMerge::tagGeometry() {
    const QString label = QStringLiteral("Nur Aisyah");
    FixturePage letter = textPage("letter");
    letter.size = QSizeF(612, 792);
    const auto merged = PdfDocument::open(mergePdfs({{fixturePdf({letter}), label}}));
    const double h = 792;

    // The label: white Helvetica-Bold 8 with its baseline at (27, H − 25).
    const QVector<TextItem> items = merged->textItems(0);
    const auto tag =
        std::find_if(items.begin(), items.end(), [&](const TextItem& i) { return i.str == label; });
    // Must come before the dereferences below, as a failed QVERIFY leaves the function.
    QVERIFY(tag != items.end());
    QCOMPARE(tag->height, 8.0);
    QCOMPARE(tag->transform[4], 27.0);
    QCOMPARE(tag->transform[5], h - 25);

    // The box behind it: at (20, H − 30), as wide as the label plus 14, 18 high.
    const double w = standardTextWidth(QStringLiteral("Helvetica-Bold"), 8, label);
    // Bounds the measured width by itself, because the box check below is only relative to it.
    QVERIFY(w > 40 && w < 50);
    const QVector<QRectF> rects = replayPaths(merged->operators(0)).rects;
    const bool found = std::any_of(rects.begin(), rects.end(), [&](const QRectF& r) {
        return qAbs(r.x() - 20) < 0.01 && qAbs(r.y() - (h - 30)) < 0.01 &&
               qAbs(r.width() - (w + 14)) < 0.01 && qAbs(r.height() - 18) < 0.01;
    });
    QVERIFY(found);

    // Drawn: the box is dark where the label is not.
    const QImage image = merged->render(0, 1);
    // Image rows count from the top, so the box's lower edge, y = 762, is row 30 and this samples
    // row 28. Column 22 is inside the box, which starts at 20, and left of the label, which starts
    // at 27.
    QVERIFY(image.pixelColor(22, int(792 - (h - 30) - 2)).lightness() < 80);
}

void TestMerge::failures_data() {
    QTest::addColumn<QVector<MergePart>>("parts");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QVector<MergePart>{} << "Nothing to merge.";
    // The sound part comes first, so one bad part later in the list must still fail the whole
    // merge.
    QTest::newRow("password") << QVector<MergePart>{{pages(1, "A"), {}}, {readData("encrypted.pdf"), {}}}
                              << "This PDF is protected with a password.";
    QTest::newRow("damaged part") << QVector<MergePart>{{QByteArray("not a pdf"), {}}}
                                  << "This file is damaged or is not a PDF.";
    QTest::newRow("label the bold face cannot write")
        << QVector<MergePart>{{pages(1, "A"), QStringLiteral("李明")}}
        << QString::fromUtf8("The standard PDF font cannot write the character \"李\" (U+674E).");
}

void TestMerge::failures() {
    QFETCH(QVector<MergePart>, parts);
    QFETCH(QString, message);
    try {
        mergePdfs(parts);
        // Reached only when nothing was thrown.
        QFAIL("merged");
    } catch (const PdfError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void TestMerge::keepsAnnotationsAndOpensEditLockedFiles() {
    // The fixture's extra objects are numbered from 4 in list order, so these are 4 and 5, and 6
    // is the page they point back to.
    const QVector<QByteArray> objects = {
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Siti) /Rect [100 700 300 720] /P 6 0 R >>",
        "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [6 0 R /Fit] >>",
    };
    FixturePage page = textPage("form");
    page.extra = "/Annots [4 0 R 5 0 R]";
    const QByteArray form = fixturePdf({page}, "/AcroForm << /Fields [4 0 R] >>", objects);
    const auto merged = PdfDocument::open(mergePdfs({{form, {}}, {readData("owner-locked.pdf"), {}}}));
    QCOMPARE(merged->pageCount(), 2);
    const QVector<WidgetInfo> widgets = merged->widgets(0);
    // The link is an annotation too, but only the form field counts as a widget.
    QCOMPARE(widgets.size(), 1);
    // /Rect holds two corners, so [100 700 300 720] becomes a width of 200 and a height of 20,
    // with y still measured upwards.
    QCOMPARE(widgets[0].rect, QRectF(100, 700, 200, 20));
    QCOMPARE(widgets[0].fieldType, QStringLiteral("Tx"));
    QCOMPARE(merged->textItems(1).value(0).str, QStringLiteral("Secret worksheet"));
}

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
