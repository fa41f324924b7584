// Recognising one stored A4 page (1273 by 1800 pixels, JPEG): the first request, which starts the engine and
// loads the English model, apart from warm requests. A warm page should take well under 5 s.
//   bench_recognise [RUNS] [IMAGE]    median of RUNS (5) warm runs, ms; IMAGE instead of a drawn worksheet
#include "ocr/recognise.h"
#include "timing.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

using namespace wn;

namespace {

// A printed worksheet: a title, then twenty questions, each with two rules to answer on.
QByteArray worksheetJpeg() {
    QImage page(1273, 1800, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(100, 130, QStringLiteral("Science: Forces and Motion / Sains: Daya dan Gerakan"));
    font.setPixelSize(24);
    font.setBold(false);
    painter.setFont(font);
    for (int q = 0; q < 20; ++q) {
        const int y = 210 + q * 78;
        painter.drawText(
            100, y,
            QStringLiteral("%1. Explain why a ball rolling on grass slows down before it stops.").arg(q + 1));
        painter.drawLine(130, y + 28, 1170, y + 28);
        painter.drawLine(130, y + 56, 1170, y + 56);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "jpeg", 85);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // Nothing is shown; fonts only need a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QByteArray image;
    if (argc > 2) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "could not read %s\n", argv[2]);
            return 1;
        }
        image = file.readAll();
    } else {
        image = worksheetJpeg();
    }

    RecognisedPage page;
    const double first = bestOf(1, [&] { page = recognisePageLayout(image).result(); });
    std::printf(
        "first page (engine start and model load included): %.0f ms, %d by %d pixels, %lld words, %lld "
        "lines\n",
        first, page.width, page.height, qlonglong(page.words.size()), qlonglong(page.lines.size()));
    QVector<double> warm;
    for (int i = 0; i < runs; ++i)
        warm.append(bestOf(1, [&] { recognisePageLayout(image).result(); }));
    std::sort(warm.begin(), warm.end());
    const double median = (warm.at((runs - 1) / 2) + warm.at(runs / 2)) / 2;
    std::printf("warm page, median of %d: %.0f ms (fastest %.0f, slowest %.0f; target under 5000)\n", runs,
                median, warm.first(), warm.last());
    return 0;
}
