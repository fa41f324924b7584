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
        const auto button = [&](const char* name) {
            auto* b = new QPushButton(QString::fromLatin1(name), &window);
            b->setObjectName(QString::fromLatin1(name));
            col->addWidget(b);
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

} // namespace wn::testing
