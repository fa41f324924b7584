// Ink on a busy page: a worksheet page that already holds 500 strokes. Drawing a new stroke over it, the time
// from each pointer move to the new piece painted (median and worst; a 120 Hz pen moves every 8 ms), and
// erasing one stroke: its time to painted and the pages it had painted again (the page's background must
// not be, only its ink drawn over it anew).
//   bench_ink
#include "app/workspace_view.h"
#include "busy_time.h"
#include "editor/editor.h"
#include "editor/ink_preview.h"
#include "editor/sheet.h"
#include "editor/stage.h"
#include "editor/tools.h"
#include "model/document.h"
#include "pdf_fixture.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace wn;

namespace {

constexpr int STROKES = 500;

// 500 wavy strokes of 40 points across the page.
PageObject busyInk() {
    QRandomGenerator random(7);
    PageObject ink = makeInkObject();
    for (int s = 0; s < STROKES; ++s) {
        Stroke stroke;
        const double x = 40 + random.bounded(400.0), y = 60 + random.bounded(700.0);
        for (int i = 0; i < 40; ++i)
            stroke.points.append({x + i * 3.0, y + 6 * std::sin(i / 3.0)});
        stroke.colour = QStringLiteral("#2563a8");
        stroke.width = 2;
        stroke.alpha = 1;
        ink.strokes.append(stroke);
    }
    return ink;
}

void send(QWidget* overlay, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, overlay->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(overlay, &event);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    DocumentStore store(dir.filePath(QStringLiteral("data")));
    DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
    const QByteArray bytes = fixturePdf({textPage("Worksheet 1: Rivers and flooding", 60, 780)});
    NewDocument args;
    args.id = hashBytes(bytes);
    args.name = QStringLiteral("rivers.pdf");
    args.pages.append(makePdfPage(1, 595.28, 841.89, 0));
    Document doc = makeDocument(args);
    doc.pages[0].objects.append(busyInk());
    store.putDoc(doc);

    WorkspaceView view(store, prefs);
    view.resize(1280, 820);
    view.show();
    Editor& editor = *view.editor();
    view.openDocument(doc, bytes);
    waitFor([&] { return editor.paintedSheets() > 0; });
    Sheet* sheet = editor.stage()->sheet(0);
    QWidget* overlay = editor.stage()->overlay();
    const QPoint origin = sheet->geometry().topLeft();

    // Drawing: each move until the preview has painted its new piece.
    editor.tools().chooseTool(QStringLiteral("draw"));
    app.watched = editor.stage()->preview();
    app.counting = true;
    QVector<double> moves;
    send(overlay, QEvent::MouseButtonPress, origin + QPointF(100, 300), Qt::LeftButton);
    for (int i = 1; i <= 300; ++i) {
        const QPointF at = origin + QPointF(100 + i * 2.5, 300 + 40 * std::sin(i / 10.0));
        const int before = app.paints;
        QElapsedTimer clock;
        clock.start();
        send(overlay, QEvent::MouseMove, at, Qt::LeftButton);
        waitFor([&] { return app.paints > before; }, 2000);
        moves.append(clock.nsecsElapsed() / 1e6);
    }
    send(overlay, QEvent::MouseButtonRelease, origin + QPointF(850, 300), Qt::NoButton);
    std::printf("page with %d strokes\n", STROKES);
    std::printf("  pointer move to new piece painted: median %.2f ms, worst %.2f ms (%lld moves)\n",
                median(moves), worst(moves), qlonglong(moves.size()));

    // Erasing one stroke, to the sheet painted again.
    editor.tools().chooseTool(QStringLiteral("eraser"));
    const qint64 background = sheet->background().cacheKey();
    const PointF first = editor.currentDoc()->pages[0].objects.last().strokes.first().points.first();
    const SheetBox& box = editor.layout().boxes[0];
    const QPointF at(box.toScreenX(first.x, editor.layout().scale),
                     box.toScreenY(first.y, editor.layout().scale));
    app.watched = sheet;
    const int before = app.paints;
    QElapsedTimer clock;
    clock.start();
    send(overlay, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(overlay, QEvent::MouseButtonRelease, at, Qt::NoButton);
    waitFor([&] { return app.paints > before; }, 2000);
    const double erase = clock.nsecsElapsed() / 1e6;
    const int renders = sheet->background().cacheKey() == background ? 0 : 1;
    std::printf("  erasing one stroke: %.2f ms to painted, %d page renders (%d strokes left)\n", erase,
                renders, int(editor.currentDoc()->pages[0].objects.last().strokes.size()));
    return 0;
}
