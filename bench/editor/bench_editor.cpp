// The editor's costs: opening a 100-page worksheet to its first sheet painted, zooming to 300 % and scrolling
// it end to end there (time to sharp, pictures held, peak memory), scrolling it in night mode at 200 % (the longest the
// interface thread is busy with one event: a frame), and taking an undo snapshot of a busy document.
//   bench_editor                 run the measurements
//   bench_editor --write FILE    write the 100-page worksheet (for the whole-process comparison)
#include "app/workspace_view.h"
#include "busy_time.h"
#include "editor/editor.h"
#include "editor/night.h"
#include "editor/sheet.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "history/history.h"
#include "model/document.h"
#include "model/ids.h"
#include "pdfio/loaded_document.h"
#include "pdf_fixture.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace wn;

namespace {

constexpr int PAGES = 100;

// A worksheet page: a heading, questions and ruled answer lines, labelled i, ii, … for its front matter.
QByteArray worksheet() {
    QVector<FixturePage> pages;
    for (int n = 1; n <= PAGES; ++n) {
        FixturePage page = textPage("Worksheet " + QByteArray::number(n) + ": Rivers and flooding", 60, 780);
        page.content += "\n";
        for (int q = 0; q < 8; ++q) {
            const int y = 720 - q * 80;
            page.content += "BT /F1 11 Tf 60 " + QByteArray::number(y) + " Td (" + QByteArray::number(q + 1) +
                            ". Describe how a meander forms and explain the role of erosion.) Tj ET\n";
            for (int line = 1; line <= 2; ++line)
                page.content += "0.5 w 60 " + QByteArray::number(y - 22 * line) + " m 535 " +
                                QByteArray::number(y - 22 * line) + " l S\n";
        }
        pages.append(page);
    }
    return fixturePdf(pages, "/PageLabels << /Nums [0 << /S /r >> 4 << /S /D >> ] >>");
}

Document recordFor(const QByteArray& bytes) {
    NewDocument args;
    args.id = hashBytes(bytes);
    args.name = QStringLiteral("rivers.pdf");
    for (int i = 0; i < PAGES; ++i)
        args.pages.append(makePdfPage(i + 1, 595.28, 841.89, i));
    return makeDocument(args);
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        QFile out(QString::fromLocal8Bit(argv[2]));
        return out.open(QIODevice::WriteOnly) && out.write(worksheet()) > 0 ? 0 : 1;
    }
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    DocumentStore store(dir.filePath(QStringLiteral("data")));
    DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
    const QByteArray bytes = worksheet();
    Document doc = recordFor(bytes);
    store.putDoc(doc);

    WorkspaceView view(store, prefs);
    view.resize(1280, 820);
    view.show();
    Editor& editor = *view.editor();
    auto* canvas = view.findChild<QScrollArea*>(QStringLiteral("canvasArea"));

    // Opening, to the first sheet painted (best of five).
    const double open = bestOf(5, [&] {
        view.closeDocument();
        view.openDocument(doc, bytes);
        waitFor([&] { return editor.paintedSheets() > 0; });
    });
    std::printf("%d-page worksheet, %.2f MB\n", PAGES, bytes.size() / 1e6);
    std::printf("  open to first sheet painted   %8.1f ms\n", open);

    // Scrolling end to end at 300 %, one view height a step, each step until what the view shows is sharp:
    // its sheets painted and, where a sheet is painted in tiles, the tiles under the view there.
    QScrollBar* bar = canvas->verticalScrollBar();
    const auto sharp = [&] {
        const double ratio = editor.stage()->devicePixelRatioF();
        const int top = bar->value() - editor.stage()->y(), bottom = top + canvas->viewport()->height();
        for (const SheetBox& box : editor.layout().boxes) {
            if (!box.shown || box.top + box.height < top || box.top > bottom) continue;
            const Sheet* sheet = editor.stage()->sheet(box.index);
            if (!sheet->painted()) return false;
            if (!editor.painter().tiled(box.index)) continue;
            const int from = int(std::max(0, top - box.top) * ratio), to = int((std::min(bottom, box.top + box.height) - box.top) * ratio);
            const int width = int(std::lround(box.width * ratio));
            for (int y = from / TILE * TILE; y < to; y += TILE)
                for (int x = 0; x < width; x += TILE)
                    if (!sheet->tiles().contains(Sheet::tileKey(QRect(x, y, TILE, TILE)))) return false;
        }
        return true;
    };
    editor.setZoom(1.0);
    waitFor(sharp);
    QElapsedTimer zooming;
    zooming.start();
    editor.setZoom(MAX_ZOOM);
    waitFor(sharp);
    std::printf("  zoom 100%% to 300%%, to sharp  %8.1f ms\n", zooming.nsecsElapsed() / 1e6);
    QVector<double> stepTimes;
    int mostHeld = 0;
    while (bar->value() < bar->maximum()) {
        QElapsedTimer step;
        step.start();
        bar->setValue(bar->value() + canvas->viewport()->height());
        waitFor(sharp);
        stepTimes.push_back(step.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        mostHeld = std::max(mostHeld, editor.paintedSheets());
    }
    std::printf("  scroll at 300%%: %lld steps to sharp, median %6.1f ms, worst %6.1f ms\n",
                (long long)stepTimes.size(), median(stepTimes), worst(stepTimes));
    std::printf("  pictures held at most         %8d of %d sheets\n", mostHeld, PAGES);
    std::printf("  peak memory                   %8.1f MB\n", peakKb() / 1024.0);

    // Night mode at 200 %, end to end: each step until the sheet in view shows its night picture. The
    // inversion is the painting thread's; the interface thread only places pictures and paints.
    editor.setNight(true);
    editor.setZoom(2.0);
    bar->setValue(0);
    waitFor([&] { return editor.paintedSheets() > 0; });
    app.counting = true;
    int nightSteps = 0;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + canvas->viewport()->height() / 2);
        const int row = bar->value() - editor.stage()->y();
        const int page = pageAtLine(editor.layout(), row + canvas->viewport()->height() / 2.0);
        waitFor([&] { return !editor.stage()->sheet(page - 1)->nightBackground().isNull(); });
        QCoreApplication::processEvents();
        ++nightSteps;
    }
    app.counting = false;
    std::printf("  night scroll at 200%%: %d steps, worst frame %6.1f ms\n", nightSteps, app.longest);
    const QImage sheet = loadDocument(bytes).doc->render(0, editor.layout().scale * editor.stage()->devicePixelRatioF());
    std::printf("  night picture of a %dx%d sheet %6.1f ms (on the painting thread)\n", sheet.width(),
                sheet.height(), bestOf(3, [&] { nightImage(sheet); }));
    editor.setNight(false);

    // An undo snapshot of 20 pages of 200 objects, then the change it was taken for (one object edited).
    QVector<Page> pages;
    for (int p = 0; p < 20; ++p) {
        Page page = makePdfPage(p + 1, 595.28, 841.89, p);
        for (int o = 0; o < 200; ++o) {
            PageObject object;
            object.id = newId();
            object.type = QStringLiteral("text");
            object.text = QStringLiteral("An answer of a few words, number %1").arg(o);
            object.x = o;
            object.y = 800 - o;
            page.objects.append(object);
        }
        pages.append(page);
    }
    History history;
    const int captures = 500;
    QElapsedTimer capturing;
    capturing.start();
    for (int i = 0; i < captures; ++i) {
        history.capture(pages);
        pages[i % 20].objects[i % 200].text += QLatin1Char('x');
    }
    std::printf("  undo capture, 20 x 200 objects %7.3f ms a capture (with the change it precedes)\n",
                capturing.nsecsElapsed() / 1e6 / captures);
    return 0;
}
