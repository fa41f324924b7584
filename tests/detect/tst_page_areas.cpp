// One page's answer areas as the editor asks for them: form fields first, the drawn shapes only without them.
#include "detect/page_areas.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QtTest>

using namespace wn;

namespace {

// A widget annotation of a field.
QByteArray widget(const QByteArray& type, const QByteArray& name, const QByteArray& rect,
                  int fieldFlags = 0) {
    return "<< /Type /Annot /Subtype /Widget /FT /" + type + " /T (" + name + ") /F 4 /Ff " +
           QByteArray::number(fieldFlags) + " /Rect [" + rect + "] >>";
}

// A page whose annotations are objects 4, 5, …, with `content` drawn on it.
std::unique_ptr<PdfDocument> formPdf(const QByteArray& content, const QVector<QByteArray>& widgets) {
    QByteArray refs;
    for (int i = 0; i < widgets.size(); ++i)
        refs += QByteArray::number(4 + i) + " 0 R ";
    FixturePage page{content};
    page.extra = "/Annots [" + refs + "]";
    return PdfDocument::open(fixturePdf({page}, "/AcroForm << /Fields [" + refs + "] >>", widgets));
}

// Every field is also drawn as a bordered box, as form makers do.
const QByteArray FIELD_BOXES = "100 700 200 20 re S 100 600 200 20 re S 100 300 400 200 re S";

} // namespace

class TestPageAreas : public QObject {
    Q_OBJECT
  private slots:
    void formFieldsOnly();
    void noUsableFieldFallsThroughToShapes();
    void damagedAnnotationsFallThroughToShapes();
    void shapesScoredAgainstText();
    void byPageKind();
};

void TestPageAreas::formFieldsOnly() {
    const auto doc =
        formPdf(FIELD_BOXES,
                {widget("Tx", "name", "100 700 300 720"), widget("Btn", "agree", "320 700 332 712"),
                 widget("Tx", "class", "300 620 100 600"), widget("Btn", "late", "320 600 332 612", 1 << 15),
                 widget("Tx", "essay", "100 300 500 500", 1 << 12)});
    const QVector<AnswerArea> areas = detectPdfPageAreas(*doc, 0);
    QCOMPARE(areas.size(), 3);
    const QStringList names = {"name", "class", "essay"};
    const QVector<QRectF> rects = {{100, 700, 200, 20}, {100, 600, 200, 20}, {100, 300, 400, 200}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(areas[i].fieldName, names[i]);
        QCOMPARE(QRectF(areas[i].x, areas[i].y, areas[i].w, areas[i].h), rects[i]);
        QCOMPARE(areas[i].tier, QStringLiteral("auto"));
        QCOMPARE(areas[i].score, 99.0);
        QCOMPARE(areas[i].source, QStringLiteral("form"));
        QCOMPARE(areas[i].multiline, i == 2);
    }
}

// A read-only field and a 5-point-tall one give no form areas, so the drawn box is found instead.
void TestPageAreas::noUsableFieldFallsThroughToShapes() {
    const auto doc = formPdf("100 600 200 50 re S", {widget("Tx", "total", "100 700 300 720", 1),
                                                     widget("Tx", "tiny", "100 650 300 655")});
    const QVector<AnswerArea> areas = detectPdfPageAreas(*doc, 0);
    QCOMPARE(areas.size(), 1);
    QCOMPARE(QRectF(areas[0].x, areas[0].y, areas[0].w, areas[0].h), QRectF(100, 600, 200, 50));
    QVERIFY(areas[0].source.isEmpty());
    QCOMPARE(areas[0].score, 3.0);
}

void TestPageAreas::damagedAnnotationsFallThroughToShapes() {
    FixturePage page{"100 600 200 50 re S"};
    page.extra = "/Annots [4 0 R 9 0 R] ";
    const auto doc = PdfDocument::open(fixturePdf({page}, {}, {"<< /Subtype /Widget /FT /Tx /Rect 7 >>"}));
    QCOMPARE(detectPdfPageAreas(*doc, 0).size(), 1);
}

void TestPageAreas::shapesScoredAgainstText() {
    FixturePage page{"BT /F1 12 Tf 100 660 Td (1. Explain why the sky is blue?) Tj ET 100 600 200 50 re S "
                     "BT /F1 12 Tf 100 400 Td (oxygen nitrogen) Tj ET 90 380 300 50 re S"};
    const auto doc = PdfDocument::open(fixturePdf({page}));
    const QVector<AnswerArea> areas = detectPdfPageAreas(*doc, 0);
    QCOMPARE(areas.size(), 2);
    QCOMPARE(areas[0].score, 6.0);
    QCOMPARE(areas[0].tier, QStringLiteral("auto"));
    QCOMPARE(areas[1].score, -4.0);
    QCOMPARE(areas[1].tier, QStringLiteral("ignored"));
}

void TestPageAreas::byPageKind() {
    const auto doc = PdfDocument::open(fixturePdf({{"100 600 200 50 re S"}, {"100 300 300 40 re S"}}));
    const Page second = makePdfPage(1, 595.28, 841.89, 1);
    QCOMPARE(pageAnswerAreas(second, doc.get()).size(), 1);
    QCOMPARE(pageAnswerAreas(second, doc.get()).first().y, 300.0);
    QVERIFY(pageAnswerAreas(second, nullptr).isEmpty());
    QVERIFY(pageAnswerAreas(makeTemplatePage(1, 595.28, 841.89, "ruled"), doc.get()).isEmpty());
    Page scan = makeScanPage(1, 595.28, 841.89, "photo");
    AnswerArea stored;
    stored.x = 40;
    stored.tier = QStringLiteral("suggested");
    scan.ocrAreas = {stored};
    const QVector<AnswerArea> areas = pageAnswerAreas(scan, doc.get());
    QCOMPARE(areas.size(), 1);
    QCOMPARE(areas[0].x, 40.0);
}

QTEST_GUILESS_MAIN(TestPageAreas)
#include "tst_page_areas.moc"
