#pragma once
// The workspace's controls as a window of their own, holding a real editor on a real store, and the
// document records the editor tests open.
#include "editor/editor.h"
#include "editor/page_rail.h"
#include "editor/page_scrubber.h"
#include "editor/sheet.h"
#include "editor/stage.h"
#include "editor/tool_rail.h"
#include "model/document.h"
#include "model/ids.h"
#include "model/page_ops.h"
#include "store/device_prefs.h"
#include "store/document_store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace wn::testing {

using namespace wn;

// The workspace's controls, as a window of their own.
struct Workspace {
    QTemporaryDir dir;
    DocumentStore store{dir.filePath(QStringLiteral("data"))};
    DevicePrefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    QWidget window;
    EditorControls c;
    std::unique_ptr<Editor> editor;

    Workspace() {
        auto* col = new QVBoxLayout(&window);
        // The toolbar's buttons, six to a row, so the page area keeps its height.
        auto* buttons = new QGridLayout;
        col->addLayout(buttons);
        const auto button = [&](const char* name) {
            auto* b = new QPushButton(QString::fromLatin1(name), &window);
            b->setObjectName(QString::fromLatin1(name));
            const int count = buttons->count();
            buttons->addWidget(b, count / 6, count % 6);
            return b;
        };
        c.docName = new QLabel(&window);
        c.saveState = new QLabel(&window);
        c.pageLabel = new QLabel(&window);
        c.zoomLabel = new QLabel(&window);
        c.undo = button("undoBtn");
        c.redo = button("redoBtn");
        c.previous = button("prevPage");
        c.next = button("nextPage");
        c.zoomIn = button("zoomIn");
        c.zoomOut = button("zoomOut");
        c.night = button("night");
        c.toggleAreas = button("toggleAreas");
        c.togglePageRail = button("togglePageRail");
        c.addPage = button("addPage");
        c.addScan = button("addScan");
        c.movePageUp = button("movePageUp");
        c.movePageDown = button("movePageDown");
        c.rotatePage = button("rotatePage");
        c.deletePage = button("deletePage");
        c.blanksLeft = button("blanksLeft");
        c.studyStart = button("studyStart");
        c.studyWrong = button("studyWrong");
        c.studyBar = new QWidget(&window);
        c.studyTag = new QLabel(c.studyBar);
        c.studyScore = new QLabel(c.studyBar);
        c.studyReveal = button("studyReveal");
        c.studyExit = button("studyExit");
        c.recIndicator = new QWidget(&window);
        c.recTimer = new QLabel(c.recIndicator);
        c.recStop = button("recStop");
        c.toolbarDock = new QWidget(&window);
        col->addWidget(c.toolbarDock);
        auto* row = new QHBoxLayout;
        c.toolRail = new ToolRail(&window);
        row->addWidget(c.toolRail);
        c.rail = new PageRail(&window);
        c.canvas = new QScrollArea(&window);
        c.scrubber = new PageScrubber(&window);
        row->addWidget(c.rail);
        row->addWidget(c.canvas, 1);
        row->addWidget(c.scrubber);
        col->addLayout(row, 1);
        window.resize(1000, 900);
        editor = std::make_unique<Editor>(store, prefs, c);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Answers take the keyboard only in the active window, as on a desktop.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QScrollBar* bar() const { return c.canvas->verticalScrollBar(); }
    Sheet* sheet(int page) const { return editor->stage()->sheet(page - 1); }
};

inline Document blankDoc(int pages) {
    Document doc =
        makeBlankDocument(QStringLiteral("Notes"), QStringLiteral("grid"), QStringLiteral("a4"), pages);
    return doc;
}

// A PDF-backed record of `bytes`, as an import makes it, with `pages` pages known.
inline Document pdfDoc(const QByteArray& bytes, int pages, double width, double height) {
    NewDocument args;
    args.id = hashBytes(bytes);
    args.name = QStringLiteral("sheet.pdf");
    for (int i = 0; i < pages; ++i)
        args.pages.append(makePdfPage(i + 1, width, height, i));
    return makeDocument(args);
}

// Opens a one-page blank document and waits for its sheet to be painted.
inline bool openBlank(Workspace& w) {
    Document doc = blankDoc(1);
    w.store.putDoc(doc);
    w.editor->openDocument(doc, {});
    return QTest::qWaitFor([&] { return w.sheet(1)->painted(); });
}

// A drag by the left button through `points` (the stage's pixels, which are the overlay's), as a mouse sends
// it, to whatever on the overlay takes the press; a single point is a click.
inline void dragThrough(QWidget* overlay, const QVector<QPointF>& points) {
    QWidget* target = overlay->childAt(points.first().toPoint());
    if (!target) target = overlay;
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const QPointF local = target->mapFrom(overlay, at);
        QMouseEvent event(type, local, overlay->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (qsizetype i = 1; i < points.size(); ++i)
        send(QEvent::MouseMove, points[i], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

// Where page point `at` of page `index` (from 0) lies on the stage.
inline QPointF onStage(const Workspace& w, int index, PointF at) {
    const SheetBox& box = w.editor->layout().boxes[index];
    const double scale = w.editor->layout().scale;
    return {box.toScreenX(at.x, scale), box.toScreenY(at.y, scale)};
}

} // namespace wn::testing
