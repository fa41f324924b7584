// Cost of writing the finished PDF.
//   bench_export [RUNS]
// 1. A 20-page worksheet with 30 answers, a page of ink and a picture on every page, exported, against
//    `mutool merge` copying the same 20 pages (the cost of copying pages alone). Best of RUNS (5) runs, ms.
// 2. The size of one page of Chinese text in the subset CJK face (about 45 KB expected).
#include "export/export_document.h"
#include "worksheet.h"
#include "timing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace wn;

namespace {


// Each seed gives a different picture: the hue steps by 17 degrees and wraps at 360 (seed 3 gives
// 51, seed 22 gives 14), and the seed also shifts the phase of the wave of ellipses. The result is
// encoded JPEG data, the form in which the export options hold an asset.
QByteArray picture(int seed) {
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(seed * 17 % 360, 90, 230));
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPointF(i * 12, 180 + 120 * std::sin(i + seed)), 20, 20);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return jpeg;
}

// Builds the document and, as a side effect, fills `options.assets` with the pictures it refers to
// by key. The export must therefore be given this same `options`, or the image objects would name
// assets it does not hold.
Document filledIn(ExportOptions& options) {
    Document doc;
    doc.name = QStringLiteral("Chemistry.pdf");
    for (int p = 0; p < PAGES; ++p) {
        Page page = makePdfPage(p + 1, 595.28, 841.89, p);
        for (int q = 0; q < ANSWERS; ++q) {
            TextOptions text;
            text.text =
                QStringLiteral("The particles gain energy and move faster, so answer %1 holds.").arg(q);
            text.fontFamily = q % 3 == 0 ? QStringLiteral("lora") : QStringLiteral("sans");
            page.objects << makeTextObject(300, 812 - q * 25, 260, text);
        }
        PageObject ink = makeInkObject();
        for (int s = 0; s < 8; ++s) {
            Stroke stroke;
            // Points run from x = 40 to 276 (40 + 59 * 4), left of the answers, which start at
            // 300. Strokes lie 10 apart and wave in step, so they never cross.
            for (int i = 0; i < 60; ++i)
                stroke.points << PointF{40.0 + i * 4, 100 + s * 10 + 6 * std::sin(i * 0.4)};
            ink.strokes << stroke;
        }
        page.objects << ink;
        const QString asset = QStringLiteral("pic%1").arg(p);
        // One key and one picture a page, so no image data is shared between pages.
        options.assets.insert(asset, {picture(p), QStringLiteral("image/jpeg")});
        page.objects << makeImageObject(380, 200, 160, 120, asset);
        doc.pages << page;
    }
    return doc;
}

void exportBench(int runs) {
    const QByteArray source = worksheet(PAGES, ANSWERS);
    ExportOptions options;
    const Document doc = filledIn(options);
    ExportResult result;
    // Only the export is timed: the source and the filled-in document are built once, beforehand.
    // `result` keeps the last run's output for the counts printed below.
    const double ours = bestOf(runs, [&] { result = exportDocument(doc, source, options); });

    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pdf")), out = dir.filePath(QStringLiteral("out.pdf"));
    QFile file(in);
    file.open(QIODevice::WriteOnly);
    file.write(source);
    // Closed before the merge so that buffered bytes reach the disk, where the tool reads them.
    file.close();
    bool ok = true;
    const double merge = bestOf(runs, [&] {
        // The tool is called before `ok` is looked at, so every run does the work even after a
        // failure, and one failure keeps `ok` false to the end.
        ok = runTool(QStringLiteral("mutool"), {QStringLiteral("merge"), QStringLiteral("-o"), out, in,
                                                QStringLiteral("1-%1").arg(PAGES)}) &&
             ok;
    });
    std::printf("export of %d pages, %d answers, ink and a picture each: %.1f ms (%d answers, %d pictures, "
                "%lld KB)\n",
                PAGES, ANSWERS, ours, result.answers, result.images, result.bytes.size() / 1024);
    if (ok)
        std::printf("mutool merge of the same %d pages: %.1f ms (export / merge = %.2f)\n", PAGES, merge,
                    ours / merge);
    else
        std::printf("mutool merge failed or is missing\n");
}

// The size of a one-page export of `text` at 12 points across the page.
qsizetype cjkPageBytes(const QString& text) {
    Document doc;
    doc.name = QStringLiteral("Notes");
    Page page = makeTemplatePage(1, 595.28, 841.89);
    TextOptions options;
    options.text = text;
    options.size = 12;
    page.objects << makeTextObject(40, 800, 515, options);
    doc.pages << page;
    ExportOptions exportOptions;
    // Left out so that its content does not add to the size measured.
    exportOptions.watermark = false;
    return exportDocument(doc, std::nullopt, exportOptions).bytes.size();
}

void cjkPageSize() {
    const QString sentence = QStringLiteral(
        "今天我们在化学课上学习了物质的三种状态。固体的粒子排列紧密，只能在固定的位置振动；液体的粒子可以互相"
        "滑动，"
        "所以液体没有固定的形状；气体的粒子之间距离很大，运动得很快。加热时，粒子获得能量，运动加快，"
        "物质可能从固体变成液体，再变成气体。老师让我们用自己的话解释蒸发和沸腾的区别，并举出日常生活中的例子"
        "。");
    QString prose;
    for (int i = 0; i < 5; ++i)
        prose += sentence + QLatin1Char('\n');
    std::printf("one page of Chinese prose (%lld characters, few repeated) in the subset face: %.1f KB\n",
                prose.size(), cjkPageBytes(prose) / 1024.0);
    // The worst case for a page: every character a different ideograph (a page holds about 1,500 at 12 pt).
    QString distinct;
    // A step of 13 never repeats a character and spreads them widely: the last is 0x4E00 + 1499 *
    // 13 = 0x9A1F, still inside the CJK Unified Ideographs block, which ends at 0x9FFF.
    for (int i = 0; i < 1500; ++i)
        distinct += QChar(0x4E00 + i * 13);
    std::printf("one page of 1,500 different ideographs in the subset face: %.1f KB\n",
                cjkPageBytes(distinct) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number reads as 0 and is raised to 1, so at least one run is
    // always timed.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    exportBench(runs);
    cjkPageSize();
    return 0;
}
