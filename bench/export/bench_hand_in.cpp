// "Hand in" from the button to the file complete, for a filled-in 20-page worksheet (30 answers a page),
// against `mutool merge` copying the same 20 pages. The whole hand-in (reading the store, building the PDF off
// the interface thread, writing it whole) should add little to the export itself (bench_export).
//   bench_hand_in [RUNS]    best of RUNS (5) runs, ms
#include "app/hand_in.h"
#include "app/main_window.h"
#include "app/workspace_view.h"
#include "model/ids.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "timing.h"
#include "worksheet.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>

using namespace wn;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir dir;
    DocumentStore store(dir.filePath(QStringLiteral("data")));
    DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
    const QByteArray pdf = worksheet(PAGES, ANSWERS);
    NewDocument args;
    args.id = hashBytes(pdf);
    args.name = QStringLiteral("chemistry.pdf");
    for (int i = 0; i < PAGES; ++i)
        args.pages.append(makePdfPage(i + 1, 595.28, 841.89, i));
    Document doc = makeDocument(args);
    for (Page& page : doc.pages)
        for (int q = 0; q < ANSWERS; ++q)
            page.objects.append(makeTextObject(302, 800 - q * 25 + 8, 250, {.text = QStringLiteral("It boils.")}));
    store.putDoc(doc);

    MainWindow main(store, prefs);
    main.show();
    main.workspace()->openDocument(doc, pdf);
    HandIn& handIn = *main.handIn();
    const QString out = dir.filePath(QStringLiteral("handed.pdf"));
    handIn.choosePath = [&](const QString&) { return out; };
    QSignalSpy handed(&handIn, &HandIn::handedIn);
    const double handInMs = bestOf(runs, [&] {
        handIn.handIn();
        if (!handed.wait(60000)) std::fprintf(stderr, "the hand-in did not finish\n");
    });
    std::printf("hand in of a %d-page worksheet with %d answers, button to file complete: %.1f ms (%lld KB)\n",
                PAGES, PAGES * ANSWERS, handInMs, QFile(out).size() / 1024);

    const QString in = dir.filePath(QStringLiteral("in.pdf")), merged = dir.filePath(QStringLiteral("merged.pdf"));
    QFile file(in);
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    bool ok = true;
    const double merge = bestOf(runs, [&] {
        ok = runTool(QStringLiteral("mutool"), {QStringLiteral("merge"), QStringLiteral("-o"), merged, in}) && ok;
    });
    if (ok)
        std::printf("mutool merge of the same %d pages: %.1f ms (hand in / merge = %.2f)\n", PAGES, merge,
                    handInMs / merge);
    else
        std::printf("mutool merge failed or is missing\n");
    return 0;
}
