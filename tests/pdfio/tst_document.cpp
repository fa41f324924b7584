// Opening PDFs and reading what the rest of the program needs from them, in page space.
#include "pdf_fixture.h"
#include "pdfio/loaded_document.h"
#include "pdfio/pdf_error.h"
#include "pdfio/pdf_writer.h"

#include <QFile>
#include <QtTest>

using namespace wn;

// Most tests build a PDF with fixturePdf, open it and compare what PdfDocument reports with
// numbers worked out from the bytes. Page space stays unrotated and starts at the visible box's
// corner, while the view is the page as turned for the reader; several tests exist to keep the two
// apart.
class TestDocument : public QObject {
    Q_OBJECT
  private slots:
    void sizesAndRotation_data();
    void sizesAndRotation();
    void textItemsInPageSpace_data();
    void textItemsInPageSpace();
    void textRunsSplitByFont();
    void textLayerCharacters();
    void rejectsUnreadableFiles_data();
    void rejectsUnreadableFiles();
    void loadKeepsSeparateCopies();
    void rendersWithRotation();
    void operatorsInOrder_data();
    void operatorsInOrder();
    void widgets();
};

// `extra` goes into the page's dictionary. `view` is the size after turning and `space` the size
// before it, so the two differ only for quarter turns.
void TestDocument::sizesAndRotation_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QSizeF>("view");
    QTest::addColumn<QSizeF>("space");
    QTest::addColumn<int>("rotation");
    const QSizeF a4(595.28, 841.89);
    QTest::newRow("upright") << QByteArray() << a4 << a4 << 0;
    QTest::newRow("quarter turn") << QByteArray("/Rotate 90") << a4.transposed() << a4 << 90;
    QTest::newRow("half turn") << QByteArray("/Rotate 180") << a4 << a4 << 180;
    // A negative turn is reported as its equivalent from 0 up to 360: −90 becomes 270.
    QTest::newRow("negative turn") << QByteArray("/Rotate -90") << a4.transposed() << a4 << 270;
    // The visible box sets both sizes: 576 − 36 = 540 wide and 756 − 36 = 720 high.
    QTest::newRow("crop box") << QByteArray("/CropBox [36 36 576 756]") << QSizeF(540, 720)
                              << QSizeF(540, 720) << 0;
}

void TestDocument::sizesAndRotation() {
    QFETCH(QByteArray, extra);
    QFETCH(QSizeF, view);
    QFETCH(QSizeF, space);
    QFETCH(int, rotation);
    FixturePage page = textPage("x");
    page.extra = extra;
    const auto doc = PdfDocument::open(fixturePdf({page, textPage("y")}));
    QCOMPARE(doc->pageCount(), 2);
    QCOMPARE(doc->pageSize(0), view);
    QCOMPARE(doc->pageSpaceSize(0), space);
    QCOMPARE(doc->pageRotation(0), rotation);
    // The second page has no /Rotate, so the first page's turn must not carry over to it.
    QCOMPARE(doc->pageRotation(1), 0);
}

void TestDocument::textItemsInPageSpace_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QPointF>("origin");
    // Page space is unrotated and starts at the visible box's corner.
    QTest::newRow("upright") << QByteArray() << QPointF(72, 700);
    QTest::newRow("quarter turn") << QByteArray("/Rotate 90") << QPointF(72, 700);
    QTest::newRow("three-quarter turn") << QByteArray("/Rotate 270") << QPointF(72, 700);
    // The text is drawn at (72, 700), and the box's corner at (36, 36) becomes the origin: 72 − 36
    // = 36 and 700 − 36 = 664.
    QTest::newRow("crop box") << QByteArray("/CropBox [36 36 576 756]") << QPointF(36, 664);
}

// One Tj should come back as one item. Entries 0 and 3 of the transform hold the 24-point size,
// entry 1 is zero because turning the page must not turn the text in page space, and entries 4 and
// 5 are where the baseline starts.
void TestDocument::textItemsInPageSpace() {
    QFETCH(QByteArray, extra);
    QFETCH(QPointF, origin);
    FixturePage page = textPage("Hello world");
    page.extra = extra;
    const auto doc = PdfDocument::open(fixturePdf({page}));
    const QVector<TextItem> items = doc->textItems(0);
    QCOMPARE(items.size(), 1);
    const TextItem& item = items.first();
    QCOMPARE(item.str, QStringLiteral("Hello world"));
    QCOMPARE(item.transform[0], 24.0);
    QCOMPARE(item.transform[1], 0.0);
    QCOMPARE(item.transform[3], 24.0);
    QVERIFY2(qAbs(item.transform[4] - origin.x()) < 0.01, qPrintable(QString::number(item.transform[4])));
    QVERIFY2(qAbs(item.transform[5] - origin.y()) < 0.01, qPrintable(QString::number(item.transform[5])));
    QCOMPARE(item.height, 24.0);
    // Helvetica's "Hello world" is 4945 thousandths of an em: 118.68 points at 24 points.
    QVERIFY2(qAbs(item.width - 118.68) < 0.05, qPrintable(QString::number(item.width)));
}

void TestDocument::textRunsSplitByFont() {
    // The font is /F1 throughout. "Name:" and " Siti" share a baseline and differ only in size, 12
    // against 20, which is enough to split them. "Class" goes back to 12 but stands 100 points
    // lower, in a text object of its own.
    FixturePage page{"BT /F1 12 Tf 72 700 Td (Name:) Tj /F1 20 Tf ( Siti) Tj ET "
                     "BT /F1 12 Tf 72 600 Td (Class) Tj ET"};
    const auto doc = PdfDocument::open(fixturePdf({page}));
    QStringList strs;
    for (const TextItem& item : doc->textItems(0))
        strs << item.str.trimmed();
    // The items are trimmed because this test is about where runs split, not about which run keeps
    // the space before "Siti".
    QCOMPARE(strs, QStringList({"Name:", "Siti", "Class"}));
}

void TestDocument::textLayerCharacters() {
    const auto doc = PdfDocument::open(fixturePdf({textPage("Hi", 100, 500)}));
    const QVector<TextLine> lines = doc->textLayer(0);
    // The counts are checked first because QCOMPARE leaves the test on a mismatch, which keeps the
    // indexing below within bounds.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].chars.size(), 2);
    QCOMPARE(lines[0].chars[0].text, QStringLiteral("H"));
    const QRectF h = lines[0].chars[0].quad.boundingRect();
    const QRectF i = lines[0].chars[1].quad.boundingRect();
    QVERIFY(qAbs(h.left() - 100) < 0.5);
    QVERIFY(h.top() < 500 && h.bottom() > 510); // QRectF's bottom is its larger y: above the baseline
    // The letters follow one another: "i" may start at most half a point before the box of "H"
    // ends.
    QVERIFY(i.left() >= h.right() - 0.5);
}

void TestDocument::rejectsUnreadableFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString damaged = QStringLiteral("This file is damaged or is not a PDF.");
    QTest::newRow("empty") << QByteArray() << damaged;
    QTest::newRow("not a pdf") << QByteArray("PK\x03\x04 a zip, not a worksheet") << damaged;
    QTest::newRow("header only") << QByteArray("%PDF-1.7\n") << damaged;
    // This file is well formed, with an empty /Kids and a /Count of 0, so it has to get its own
    // message and not the one for damage.
    QTest::newRow("no pages") << fixturePdf({}) << QStringLiteral("This PDF has no pages.");
    const QByteArray whole = fixturePdf({textPage("one"), textPage("two")});
    // The first "2 0 obj" is the header of the page tree, so what remains is the file header and
    // the catalogue, with no pages, table or trailer.
    QTest::newRow("cut short") << whole.left(whole.indexOf("2 0 obj")) << damaged;
    // Read from disk because fixturePdf has no means of writing an encrypted file.
    QFile encrypted(QStringLiteral(WN_TEST_DATA "/pdfio/encrypted.pdf"));
    QVERIFY(encrypted.open(QIODevice::ReadOnly));
    QTest::newRow("password") << encrypted.readAll()
                              << QStringLiteral("This PDF is protected with a password.");
}

void TestDocument::rejectsUnreadableFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    try {
        loadDocument(bytes);
        // QFAIL records the failure and returns, so the catch below sees only what loadDocument
        // throws. An exception that is not a PdfError is not caught here.
        QFAIL("opened");
    } catch (const PdfError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void TestDocument::loadKeepsSeparateCopies() {
    const QByteArray bytes = fixturePdf({textPage("one"), textPage("two"), textPage("three")});
    // Built from pointer and size to force a deep copy. A plain copy would share its buffer with
    // `bytes`, and a change made in place would then alter both and go unnoticed.
    const QByteArray before(bytes.constData(), bytes.size());
    LoadedDocument loaded = loadDocument(bytes);
    QCOMPARE(bytes, before);
    QCOMPARE(loaded.pristine, bytes);
    // Equal contents are not enough: `pristine` must have a buffer of its own, not an implicitly
    // shared one. constData does not detach, so comparing the pointers is a true test of that.
    QVERIFY(loaded.pristine.constData() != bytes.constData());
    QCOMPARE(loaded.doc->pageCount(), 3);
    // The writer gets intact bytes even while the engine holds the document open.
    PdfWriter writer;
    // `loaded.doc` is still open at this point. Appending from `pristine` must find all three
    // pages, and the saved result must open again with the same three.
    QCOMPARE(writer.appendPages(loaded.pristine), 3);
    QCOMPARE(PdfDocument::open(writer.save())->pageCount(), 3);
}

void TestDocument::rendersWithRotation() {
    // A black square in the page's bottom-left corner.
    FixturePage page{"0 0 100 100 re f"};
    page.extra = "/Rotate 90";
    const auto doc = PdfDocument::open(fixturePdf({page}));
    // Allows nearly black pixels, so slight differences in how the fill is drawn do not matter.
    const auto isBlack = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 20; };

    // Turned a quarter clockwise, the page's bottom-left lands at the view's top-left.
    const QImage own = doc->render(0, 1);
    // Sizes round up: a turned A4 page is 841.89 by 595.28, giving 842 by 596, where rounding to
    // nearest would give 595.
    QCOMPARE(own.size(), QSize(842, 596));
    QVERIFY(isBlack(own, 10, 10));
    // Each corner rules out a mistake. The square would show at the view's bottom-left if the turn
    // were ignored; that corner holds the page's bottom-right, and the view's top-right holds the
    // page's top-left.
    QVERIFY(!isBlack(own, 10, 585));
    QVERIFY(!isBlack(own, 831, 10));

    // The third argument replaces the page's own /Rotate, so 0 shows it unturned. At scale 2 the
    // square covers 200 pixels each way from the bottom-left corner, which takes in (10, 1673).
    const QImage upright = doc->render(0, 2, 0);
    QCOMPARE(upright.size(), QSize(1191, 1684));
    QVERIFY(isBlack(upright, 10, 1673));
    QVERIFY(!isBlack(upright, 10, 10));
    QCOMPARE(QColor(upright.pixel(600, 800)), QColor(Qt::white));
}

using Ops = QVector<QPair<QString, QVector<double>>>;

// Each row gives a page's content and the exact operators expected, with their arguments.
// `objects` become objects 4 and up of the file.
void TestDocument::operatorsInOrder_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QVector<QByteArray>>("objects");
    QTest::addColumn<Ops>("expected");
    // With no crop box and no form, the operators come back just as written, with nothing added in
    // front.
    QTest::newRow("paths") << QByteArray(
                                  "q 1 0 0 1 10 20 cm 2 w 0 0 100 50 re S Q 5 5 m 200 5 l 200 8 l h f* n")
                           << QByteArray() << QVector<QByteArray>()
                           << Ops{{"q", {}},       {"cm", {1, 0, 0, 1, 10, 20}},
                                  {"w", {2}},      {"re", {0, 0, 100, 50}},
                                  {"S", {}},       {"Q", {}},
                                  {"m", {5, 5}},   {"l", {200, 5}},
                                  {"l", {200, 8}}, {"h", {}},
                                  {"f*", {}},      {"n", {}}};
    // The Do is replaced by the form's own operators, wrapped in q and Q with the form's /Matrix
    // as a cm. The wrapping ends the form's scaling before the page's own line from (0, 0) to (1,
    // 1).
    const QByteArray form = "0 0 10 10 re B";
    QTest::newRow("form inlined")
        << QByteArray("/X1 Do 0 0 m 1 1 l S") << QByteArray()
        << QVector<QByteArray>{"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                               "/Matrix [2 0 0 2 50 60] /Length " +
                               QByteArray::number(form.size()) + " >>\nstream\n" + form + "\nendstream"}
        << Ops{{"q", {}},
               {"cm", {2, 0, 0, 2, 50, 60}},
               {"re", {0, 0, 10, 10}},
               {"B", {}},
               {"Q", {}},
               {"m", {0, 0}},
               {"l", {1, 1}},
               {"S", {}}};
    // A leading cm of (−36, −36) moves the box's corner to the origin. The rectangle keeps its
    // written numbers, 36 36 10 10, and lands at (0, 0) once that matrix is applied.
    QTest::newRow("crop box moves the origin")
        << QByteArray("36 36 10 10 re f") << QByteArray("/CropBox [36 36 576 756]") << QVector<QByteArray>()
        << Ops{{"cm", {1, 0, 0, 1, -36, -36}}, {"re", {36, 36, 10, 10}}, {"f", {}}};
}

void TestDocument::operatorsInOrder() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, extra);
    QFETCH(QVector<QByteArray>, objects);
    QFETCH(Ops, expected);
    FixturePage page{content, extra};
    // Object 4 is the first of `objects`, so /X1 names the form. Rows without objects must not
    // refer to it, as object 4 is then the page itself.
    if (!objects.isEmpty()) page.resources = "/XObject << /X1 4 0 R >>";
    const auto doc = PdfDocument::open(fixturePdf({page}, {}, objects));
    Ops actual;
    for (const PdfOperator& op : doc->operators(0)) {
        QVector<double> args;
        // Only as many arguments as the operator takes are compared; what the rest of `args` holds
        // is of no interest.
        for (int i = 0; i < pdfOpArity(op.op); ++i)
            args << op.args[size_t(i)];
        actual.append({pdfOpName(op.op), args});
    }
    QCOMPARE(actual, expected);
}

void TestDocument::widgets() {
    // These become objects 4 to 8. Object 6 is a field without a widget of its own, and object 7
    // is its kid.
    const QVector<QByteArray> objects = {
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Ff 4096 /F 4 /Rect [300 720 100 700] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (agree) /Rect [100 650 112 662] >>",
        "<< /T (answers) /FT /Tx /Ff 1 /Kids [7 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /Parent 6 0 R /T (q1) /Rect [100 600 400 620] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (broken) /Rect [1 2 3] >>",
    };
    FixturePage page{"0 0 1 1 re f"};
    // Lists the widgets only, so the parent field 6 is absent here and is reached through the
    // /Parent of object 7. The results below come in this order.
    page.extra = "/Annots [4 0 R 5 0 R 7 0 R 8 0 R]";
    const auto doc =
        PdfDocument::open(fixturePdf({page}, "/AcroForm << /Fields [4 0 R 5 0 R 6 0 R 8 0 R] >>", objects));
    const QVector<WidgetInfo> widgets = doc->widgets(0);
    QCOMPARE(widgets.size(), 4);
    QCOMPARE(widgets[0].fieldType, QStringLiteral("Tx"));
    QCOMPARE(widgets[0].name, QStringLiteral("name"));
    // The /Rect names its corners right to left and top to bottom, [300 720 100 700]. It must come
    // back normalised: left 100, bottom 700, 200 wide and 20 high.
    QCOMPARE(widgets[0].rect, QRectF(100, 700, 200, 20));
    QVERIFY(widgets[0].multiline());
    QVERIFY(!widgets[0].readOnly());
    QCOMPARE(widgets[1].fieldType, QStringLiteral("Btn"));
    // A kid takes its type, flags and the first part of its name from its parent field.
    QCOMPARE(widgets[2].fieldType, QStringLiteral("Tx"));
    QCOMPARE(widgets[2].name, QStringLiteral("answers.q1"));
    QVERIFY(widgets[2].readOnly());
    // Three numbers do not make a rectangle. The widget is still listed, with no rect, so code
    // using `rect` has to allow for an empty one.
    QCOMPARE(widgets[3].rect, std::nullopt);
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
