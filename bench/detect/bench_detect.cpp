// Answer-area detection of every page of a 50-page worksheet (reading the form fields, then the drawing
// operators and the text items in one pass over the content, then finding and scoring the areas) against
// drawing the same page at screen scale.
// Detection runs when a page is first drawn, so it must cost well under a render.
//
//   bench_detect [FILE.pdf]   measures FILE.pdf's pages instead of the generated worksheet
#include "detect/answer_areas.h"
#include "detect/page_areas.h"
#include "detect/score_areas.h"
#include "pdfio/pdf_document.h"
#include "pdfio/pdf_writer.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace wn;

namespace {

constexpr int PAGES = 50;
// A page 900 pixels wide, as the editor fits an A4 page to a common window, and twice that on a high-density
// screen.
constexpr double SCREEN_SCALE = 900 / 595.28, HIDPI_SCALE = 2 * SCREEN_SCALE;

// A worksheet page: a title, numbered questions with ruled answer lines, a bordered answer box, a word bank,
// a table drawn from thin rectangles, fill-in-the-blank rules in the prose, and body text.
PdfContent worksheetPage(int n) {
    PdfContent c;
    c.setLineWidth(0.6);
    c.showText(QStringLiteral("Helvetica-Bold"), 16, {60, 790},
               QStringLiteral("Worksheet %1: Rivers").arg(n));
    c.showText(QStringLiteral("Helvetica"), 11, {60, 760}, QStringLiteral("Name:"));
    c.strokeLine({95, 758}, {290, 758});
    c.showText(QStringLiteral("Helvetica"), 11, {310, 760}, QStringLiteral("Class:"));
    c.strokeLine({345, 758}, {450, 758});
    double y = 725;
    for (int q = 1; q <= 3; ++q) {
        c.showText(
            QStringLiteral("Helvetica-Bold"), 11, {60, y},
            QStringLiteral("%1. Describe two features of a meander and explain how they form.").arg(q));
        for (int line = 0; line < 4; ++line)
            c.strokeLine({60, y - 25 - line * 24}, {535, y - 25 - line * 24});
        y -= 130;
    }
    c.showText(QStringLiteral("Helvetica"), 11, {60, y},
               QStringLiteral("Word bank: source mouth delta estuary"));
    c.setFillColour({0.9, 0.9, 0.9});
    c.fillRect({60, y - 70, 300, 60});
    c.setFillColour({0, 0, 0});
    for (int row = 0; row <= 4; ++row)
        c.fillRect({60, y - 100 - row * 30.0, 475, 0.5});
    for (int col = 0; col <= 3; ++col)
        c.fillRect({60 + col * 158.33, y - 220, 0.5, 120});
    for (int line = 0; line < 12; ++line) {
        const double base = y - 240 - line * 14;
        c.showText(
            QStringLiteral("Helvetica"), 10, {60, base},
            QStringLiteral("The place where a river starts is the source and where it meets the sea is"));
        if (line % 3 == 0) c.strokeLine({420, base - 2}, {520, base - 2});
    }
    return c;
}

QByteArray worksheet() {
    PdfWriter writer;
    for (int i = 0; i < PAGES; ++i)
        writer.draw(writer.addPage({595.28, 841.89}), worksheetPage(i + 1));
    return writer.save();
}

QByteArray readFile(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return file.readAll();
}

// Median time of one call per page in microseconds, after one untimed pass over every page.
double medianMicros(int pages, const std::function<void(int)>& call) {
    for (int i = 0; i < pages; ++i)
        call(i);
    QVector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < pages; ++i) {
        t.start();
        call(i);
        times.append(t.nsecsElapsed() / 1e3);
    }
    std::sort(times.begin(), times.end());
    return times.at(pages / 2);
}

} // namespace

int main(int argc, char** argv) {
    const auto doc = PdfDocument::open(argc > 1 ? readFile(argv[1]) : worksheet());
    const int pages = doc->pageCount();
    int areas = 0;
    for (int i = 0; i < pages; ++i)
        areas += int(detectPdfPageAreas(*doc, i).size());

    const double ops = medianMicros(pages, [&](int i) { doc->operators(i); });
    const double text = medianMicros(pages, [&](int i) { doc->textItems(i); });
    const double both = medianMicros(pages, [&](int i) { doc->content(i); });
    QVector<QVector<PdfOperator>> pageOps;
    QVector<QVector<TextItem>> pageText;
    for (int i = 0; i < pages; ++i) {
        pageOps.append(doc->operators(i));
        pageText.append(doc->textItems(i));
    }
    const double geometry =
        medianMicros(pages, [&](int i) { scoreAreas(detectAnswerAreas(pageOps[i]), pageText[i]); });
    const double detect = medianMicros(pages, [&](int i) { detectPdfPageAreas(*doc, i); });
    // The same reads through the PDF engine alone, without the program's own content scanner.
    setFastContentRead(false);
    const double bothEngine = medianMicros(pages, [&](int i) { doc->content(i); });
    const double detectEngine = medianMicros(pages, [&](int i) { detectPdfPageAreas(*doc, i); });
    setFastContentRead(true);
    const double render = medianMicros(pages, [&](int i) { doc->render(i, SCREEN_SCALE); });
    const double hidpi = medianMicros(pages, [&](int i) { doc->render(i, HIDPI_SCALE); });

    std::printf("%d pages, %d areas found, %d operators and %d text items on page 1\n", pages, areas,
                int(pageOps[0].size()), int(pageText[0].size()));
    std::printf("  read operators          %8.0f us/page\n", ops);
    std::printf("  read text items         %8.0f us/page\n", text);
    std::printf("  read both in one pass   %8.0f us/page\n", both);
    std::printf("  ... by the engine alone %8.0f us/page%s\n", bothEngine,
                fastContentRead() ? "" : " (this engine version reads this way always)");
    std::printf("  find and score areas    %8.0f us/page\n", geometry);
    std::printf("  whole page detection    %8.0f us/page\n", detect);
    std::printf("  ... by the engine alone %8.0f us/page\n", detectEngine);
    std::printf("  render at %.2fx         %8.0f us/page\n", SCREEN_SCALE, render);
    std::printf("  render at %.2fx         %8.0f us/page\n", HIDPI_SCALE, hidpi);
    std::printf("  detection / render      %8.2f at %.2fx, %.2f at %.2fx\n", detect / render, SCREEN_SCALE,
                detect / hidpi, HIDPI_SCALE);
    return 0;
}
