// Timings of the PDF layer on real files made by other programs.
//   bench_pdfio                     both figures below on the multi-page manuals Debian ships
//   bench_pdfio render FILE [RUNS]  every page at 150 dpi through pdfio, against `mutool draw` on the same
//   file bench_pdfio open FILE [RUNS]    loadDocument, every page size, the labels and page 1's text
// Each figure is the best of RUNS runs, in milliseconds. Rendering should take under 1.15 times mutool's
// time.
#include "pdfio/loaded_document.h"
#include "timing.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace wn;

namespace {

constexpr double RENDER_TARGET = 1.15;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Best times of pdfio and of mutool draw; false when mutool failed.
bool renderBench(const QString& path, int runs) {
    const QByteArray bytes = readFile(path);
    const double scale = 150.0 / 72;
    int pages = 0;
    const double ours = bestOf(runs, [&] {
        const auto doc = loadDocument(bytes).doc;
        pages = doc->pageCount();
        for (int i = 0; i < pages; ++i)
            doc->render(i, scale);
    });
    bool ok = true;
    const double theirs = bestOf(runs, [&] {
        ok = runTool("mutool", {"draw", "-q", "-r", "150", "-F", "pnm", "-o", "/dev/null", path}) && ok;
    });
    if (!ok) {
        std::fprintf(stderr, "mutool draw failed on %s\n", qPrintable(path));
        return false;
    }
    const double ratio = ours / theirs;
    std::printf("%s: render %d pages at 150 dpi: pdfio %.1f ms, mutool draw %.1f ms, ratio %.3f (%s %.2f)\n",
                qPrintable(QFileInfo(path).fileName()), pages, ours, theirs, ratio,
                ratio < RENDER_TARGET ? "under" : "OVER the target of", RENDER_TARGET);
    return true;
}

void openBench(const QString& path, int runs) {
    const QByteArray bytes = readFile(path);
    int pages = 0, items = 0;
    bool labelled = false;
    const double ms = bestOf(runs, [&] {
        const LoadedDocument loaded = loadDocument(bytes);
        pages = loaded.doc->pageCount();
        for (int i = 0; i < pages; ++i)
            loaded.doc->pageSize(i);
        labelled = loaded.doc->pageLabels().has_value();
        items = int(loaded.doc->textItems(0).size());
    });
    std::printf("%s: open %d pages, read every size, the labels (%s) and page 1's text (%d items): %.2f ms\n",
                qPrintable(QFileInfo(path).fileName()), pages, labelled ? "a table" : "none", items, ms);
}

// The manuals, and one 100-page file joined from them with a page-label table.
int everything() {
    QStringList sources;
    for (const char* f : {"/usr/share/doc/libtasn1-doc/libtasn1.pdf",
                          "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf"})
        if (QFileInfo::exists(QString::fromLatin1(f))) sources << QString::fromLatin1(f);
    if (sources.isEmpty()) {
        std::fprintf(stderr, "no multi-page PDF found under /usr/share/doc\n");
        return 1;
    }
    for (const QString& source : sources)
        if (!renderBench(source, 5)) return 1;

    QTemporaryDir dir;
    QStringList merge = {"merge", "-o", dir.filePath("joined.pdf")};
    for (int pages = 0; pages < 100;) {
        for (const QString& source : sources) {
            const int take = std::min(100 - pages, loadDocument(readFile(source)).doc->pageCount());
            if (take <= 0) break;
            merge << source << QStringLiteral("1-%1").arg(take);
            pages += take;
        }
    }
    const QString hundred = dir.filePath("hundred.pdf");
    if (!runTool("mutool", merge) ||
        !runTool("mutool", {"run", WN_BENCH_DIR "/add_labels.js", dir.filePath("joined.pdf"), hundred})) {
        std::fprintf(stderr, "mutool could not make the 100-page file\n");
        return 1;
    }
    if (!renderBench(hundred, 3)) return 1;
    openBench(hundred, 20);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return everything();
    const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    if (args.size() >= 2 && args[0] == QLatin1String("render")) return renderBench(args[1], runs) ? 0 : 1;
    if (args.size() >= 2 && args[0] == QLatin1String("open")) {
        openBench(args[1], runs);
        return 0;
    }
    std::fprintf(stderr, "usage: bench_pdfio [render|open FILE [RUNS]]\n");
    return 2;
}
