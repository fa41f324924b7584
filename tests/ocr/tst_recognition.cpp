// Reading pages with the real engine and model: printed English and Malay words come back with boxes around
// the ink, a blank sheet reads as nothing, requests made together each get their own page, the engine starts
// only when a page arrives, and a bad image fails that request alone.
#include "ocr/recognise.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>
#include <cmath>

using namespace wn;

class TestRecognition : public QObject {
    Q_OBJECT
  private slots:
    void startsOnFirstRequestAndReadsRequestsInTurn();
    void readsPrintedWordsWithTheirBoxes_data();
    void readsPrintedWordsWithTheirBoxes();
    void blankSheetReadsAsNothing();
    void badImageFailsOnlyItsOwnRequest();
};

namespace {

// A stored page's size: A4 at about 150 dots per inch.
const QSize PAGE(1273, 1800);

struct DrawnWord {
    QString text;
    QRect ink; // where its ink is, in the page's pixels
    int line;
};

struct DrawnPage {
    QImage image;
    QVector<DrawnWord> words;
    int lines = 0;
};

// `lines` of words at 28 pixels on a white page, 64 pixels apart.
DrawnPage drawPage(const QStringList& lines) {
    DrawnPage page{QImage(PAGE, QImage::Format_RGB32), {}, int(lines.size())};
    page.image.fill(Qt::white);
    QPainter painter(&page.image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (int l = 0; l < lines.size(); ++l) {
        int x = 120;
        const int baseline = 220 + l * 64;
        for (const QString& word : lines.at(l).split(' ')) {
            painter.drawText(x, baseline, word);
            page.words.append({word, metrics.tightBoundingRect(word).translated(x, baseline), l});
            x += metrics.horizontalAdvance(word + ' ');
        }
    }
    return page;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// The page as a phone stores a photo taken sideways: the pixels turned a quarter left, and EXIF orientation 6
// ("turn a quarter right to show") in an APP1 segment after the JPEG's start marker.
QByteArray sidewaysJpeg(const QImage& upright) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    upright.transformed(QTransform().rotate(-90)).save(&buffer, "jpeg", 90);
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) // big-endian, first directory at 8
                            + QByteArray("\0\x01", 2)        // one entry
                            + QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12) // orientation, short, 1, 6
                            + QByteArray("\0\0\0\0", 4);                           // no next directory
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(exif.size()) + 2;
    const QByteArray app1 = QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif;
    return bytes.left(2) + app1 + bytes.mid(2);
}

bool hasLetterOrDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QRectF rectOf(const RecognitionBox& box) {
    return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

// Whether `outer` holds `inner` give or take `slack` pixels on each side.
bool encloses(const QRectF& outer, const QRectF& inner, double slack) {
    return outer.adjusted(-slack, -slack, slack, slack).contains(inner);
}

template <typename T> QString failureOf(QFuture<T> future) {
    try {
        future.waitForFinished();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

const QStringList WORKSHEET = {
    QStringLiteral("Science Worksheet Chapter Three"), QStringLiteral("Lembaran Kerja Sains Bab Tiga"),
    QStringLiteral("Name and class of the pupil"),     QStringLiteral("Nama dan kelas murid"),
    QStringLiteral("Answer every question below"),     QStringLiteral("Jawab semua soalan di bawah"),
};

} // namespace

void TestRecognition::startsOnFirstRequestAndReadsRequestsInTurn() {
    QVERIFY(!recognitionEngineStarted());
    const QByteArray maths = png(
        drawPage({QStringLiteral("Mathematics homework"), QStringLiteral("Fractions and decimals")}).image);
    const QByteArray geography =
        png(drawPage({QStringLiteral("Geography revision"), QStringLiteral("Rivers and mountains")}).image);

    // Both asked for before either is read.
    QFuture<QString> first = recognisePage(maths);
    QFuture<RecognisedPage> second = recognisePageLayout(geography);
    QVERIFY(recognitionEngineStarted());

    const QString mathsText = first.result(), geographyText = second.result().text;
    QVERIFY2(mathsText.contains(QLatin1String("Fractions and decimals")), qPrintable(mathsText));
    QVERIFY2(!mathsText.contains(QLatin1String("Rivers")), qPrintable(mathsText));
    QVERIFY2(geographyText.contains(QLatin1String("Rivers and mountains")), qPrintable(geographyText));
    QVERIFY2(!geographyText.contains(QLatin1String("Fractions")), qPrintable(geographyText));
}

void TestRecognition::readsPrintedWordsWithTheirBoxes_data() {
    QTest::addColumn<bool>("sideways");
    QTest::newRow("png") << false;
    QTest::newRow("jpeg taken sideways") << true;
}

void TestRecognition::readsPrintedWordsWithTheirBoxes() {
    QFETCH(bool, sideways);
    const DrawnPage drawn = drawPage(WORKSHEET);
    const RecognisedPage page =
        recognisePageLayout(sideways ? sidewaysJpeg(drawn.image) : png(drawn.image)).result();

    QCOMPARE(QSize(page.width, page.height), PAGE);
    QCOMPARE(page.text.split('\n', Qt::SkipEmptyParts).size(), drawn.lines);
    QCOMPARE(page.lines.size(), drawn.lines);
    int read = 0;
    for (const DrawnWord& word : drawn.words) {
        const auto found = std::find_if(page.words.begin(), page.words.end(),
                                        [&](const RecognitionBox& box) { return box.text == word.text; });
        if (found == page.words.end()) continue;
        ++read;
        // Tight around the ink, give or take antialiasing.
        QVERIFY2(encloses(rectOf(*found), word.ink, 2) && encloses(QRectF(word.ink), rectOf(*found), 2),
                 qPrintable(word.text));
        QVERIFY2(found->confidence > 50, qPrintable(word.text));
        const RecognitionBox& line = page.lines.at(word.line);
        QVERIFY2(encloses(rectOf(line), word.ink, 2), qPrintable(word.text));
        QVERIFY2(line.text.contains(word.text), qPrintable(line.text));
    }
    QVERIFY2(
        read >= drawn.words.size() * 9 / 10,
        qPrintable(
            QStringLiteral("%1 of %2 words read:\n%3").arg(read).arg(drawn.words.size()).arg(page.text)));

    // The boxes as the command line prints them read back as the same boxes.
    const QVector<RecognitionBox> back =
        recognitionBoxesFromJson(page.toJson().value(QLatin1String("words")).toArray());
    QCOMPARE(back.size(), page.words.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        QCOMPARE(back.at(i).text, page.words.at(i).text);
        QCOMPARE(rectOf(back.at(i)), rectOf(page.words.at(i)));
        QCOMPARE(back.at(i).confidence, page.words.at(i).confidence);
    }
}

// A photographed blank sheet as the scanner stores it: cleaned up to white but for specks of dust, as JPEG.
// Tesseract reads some of them as full stops and stars.
void TestRecognition::blankSheetReadsAsNothing() {
    QImage sheet(PAGE, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    const struct {
        QPoint at;
        double radius;
    } specks[] = {{{300, 400}, 3}, {{880, 1210}, 2}, {{640, 760}, 4}, {{210, 1530}, 5}};
    for (const auto& speck : specks)
        for (int y = -5; y <= 5; ++y)
            for (int x = -5; x <= 5; ++x)
                if (std::hypot(x, y) <= speck.radius)
                    sheet.setPixel(speck.at + QPoint(x, y), qRgb(120, 120, 120));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    sheet.save(&buffer, "jpeg", 85);

    const RecognisedPage page = recognisePageLayout(jpeg).result();
    QCOMPARE(page.text, QString());
    for (const RecognitionBox& box : page.words + page.lines)
        QVERIFY2(!hasLetterOrDigit(box.text), qPrintable(box.text));
    QCOMPARE(QSize(page.width, page.height), PAGE);
}

void TestRecognition::badImageFailsOnlyItsOwnRequest() {
    const QByteArray notAnImage("%PDF-1.7 this is not a picture");
    QFuture<QString> text = recognisePage(notAnImage);
    QFuture<RecognisedPage> layout = recognisePageLayout(notAnImage);
    QFuture<QString> good = recognisePage(png(drawPage({QStringLiteral("Sejarah Malaysia")}).image));
    for (const QString& failure : {failureOf(text), failureOf(layout)})
        QVERIFY2(failure.startsWith(QLatin1String("OCR failed")), qPrintable(failure));
    QCOMPARE(good.result(), QStringLiteral("Sejarah Malaysia"));
}

QTEST_MAIN(TestRecognition)
#include "tst_recognition.moc"
