#include "app/workspace_view.h"

#include "app/brand_mark.h"
#include "app/drop_menu.h"
#include "app/page_stack.h"
#include "app/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace wn {

static constexpr int TOOLBAR_HEIGHT = 50;

static QPushButton* toolButton(const QString& id, const QString& text, const QString& tip, QWidget* parent) {
    auto* b = makeButton(id, text, QStringLiteral("tool"), parent);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

static QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedSize(1, 22);
    line->setStyleSheet(QStringLiteral("background: palette(mid);"));
    return line;
}

static QFrame* buildTopBar(WorkspaceView* view) {
    auto* bar = new QFrame(view);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(12);
    row->addWidget(new BrandMark(26, bar));
    row->addWidget(makeLabel(QStringLiteral("docName"), {}, QStringLiteral("docName"), bar));
    row->addWidget(makeLabel(QStringLiteral("saveState"), {}, QStringLiteral("saveState"), bar));
    row->addStretch();
    return bar;
}

QWidget* WorkspaceView::buildToolbar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setFixedHeight(TOOLBAR_HEIGHT);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 12, 0);
    row->setSpacing(4);

    // Left zone: the way back, history, pages and zoom. Nothing to act on until a document is open.
    auto* back = toolButton(QStringLiteral("backToLibrary"), QStringLiteral("‹ Library"),
                            QStringLiteral("Back to the library"), bar);
    connect(back, &QPushButton::clicked, this, &WorkspaceView::backRequested);
    row->addWidget(back);
    row->addWidget(divider(bar));
    for (const auto& [id, text, tip] :
         {std::tuple{"undoBtn", "↶", "Undo (Ctrl+Z)"}, {"redoBtn", "↷", "Redo (Ctrl+Shift+Z)"}})
        row->addWidget(toolButton(QLatin1String(id), QString::fromUtf8(text), QLatin1String(tip), bar));
    row->addWidget(divider(bar));
    row->addWidget(
        toolButton(QStringLiteral("prevPage"), QStringLiteral("‹"), QStringLiteral("Previous page"), bar));
    row->addWidget(makeLabel(QStringLiteral("pageLabel"), {}, QStringLiteral("toolbarText"), bar));
    row->addWidget(
        toolButton(QStringLiteral("nextPage"), QStringLiteral("›"), QStringLiteral("Next page"), bar));
    row->addWidget(divider(bar));
    row->addWidget(
        toolButton(QStringLiteral("zoomOut"), QStringLiteral("−"), QStringLiteral("Zoom out"), bar));
    row->addWidget(
        makeLabel(QStringLiteral("zoomLabel"), QStringLiteral("100%"), QStringLiteral("toolbarText"), bar));
    row->addWidget(toolButton(QStringLiteral("zoomIn"), QStringLiteral("+"), QStringLiteral("Zoom in"), bar));
    for (const char* id : {"undoBtn", "redoBtn", "prevPage", "nextPage", "zoomOut", "zoomIn"})
        bar->findChild<QPushButton*>(QLatin1String(id))->setEnabled(false);

    // Centre zone: where the tool panel docks and the recording indicator shows.
    row->addStretch(1);
    auto* dock = new QWidget(bar);
    dock->setObjectName(QStringLiteral("toolbarDock"));
    row->addWidget(dock);
    row->addStretch(1);

    // Right zone: the two menus and the hand-in split button.
    menus_ = new MenuGroup(this);
    auto* pageBtn =
        makeButton(QStringLiteral("pageBtn"), QStringLiteral("Page ▾"), QStringLiteral("menuButton"), bar);
    auto* pageMenu = new DropMenu(QStringLiteral("pageMenu"), this);
    pageMenu->addItem(QStringLiteral("addPage"), QStringLiteral("Add blank page"));
    pageMenu->addItem(QStringLiteral("addScan"), QStringLiteral("Scan a page with the camera"));
    pageMenu->addSeparator();
    pageMenu->addItem(QStringLiteral("movePageUp"), QStringLiteral("Move page earlier"));
    pageMenu->addItem(QStringLiteral("movePageDown"), QStringLiteral("Move page later"));
    pageMenu->addItem(QStringLiteral("rotatePage"), QStringLiteral("Rotate page"));
    pageMenu->addSeparator();
    pageMenu->addItem(QStringLiteral("deletePage"), QStringLiteral("Delete this page"), true);
    menus_->add(pageBtn, pageMenu);
    row->addWidget(pageBtn);

    auto* viewBtn =
        makeButton(QStringLiteral("viewBtn"), QStringLiteral("View ▾"), QStringLiteral("menuButton"), bar);
    auto* viewMenu = new DropMenu(QStringLiteral("viewMenu"), this);
    viewMenu->addItem(QStringLiteral("night"), QStringLiteral("Night mode"));
    viewMenu->addItem(QStringLiteral("toggleAreas"), QStringLiteral("Hide answer areas"));
    viewMenu->addItem(QStringLiteral("togglePageRail"), QStringLiteral("Show page thumbnails"));
    viewMenu->addSeparator();
    viewMenu->addItem(QStringLiteral("infoBtn"), QStringLiteral("Document info"));
    connect(viewMenu, &DropMenu::triggered, this, [this](const QString& id) {
        if (id == QLatin1String("infoBtn")) emit infoRequested();
    });
    menus_->add(viewBtn, viewMenu);
    row->addWidget(viewBtn);
    row->addSpacing(6);

    auto* split = new QHBoxLayout;
    split->setSpacing(0);
    split->addWidget(
        makeButton(QStringLiteral("handIn"), QStringLiteral("Hand in"), QStringLiteral("splitMain"), bar));
    auto* exportBtn =
        makeButton(QStringLiteral("exportBtn"), QStringLiteral("▾"), QStringLiteral("splitCaret"), bar);
    exportBtn->setToolTip(QStringLiteral("Other ways to save"));
    exportBtn->setAccessibleName(QStringLiteral("Other ways to save"));
    auto* exportMenu = new DropMenu(QStringLiteral("exportMenu"), this);
    exportMenu->addItem(QStringLiteral("export"), QStringLiteral("Export options…"));
    exportMenu->addItem(QStringLiteral("exportDrive"), QStringLiteral("Save a copy to Google Drive"));
    menus_->add(exportBtn, exportMenu);
    split->addWidget(exportBtn);
    row->addLayout(split);
    return bar;
}

QWidget* WorkspaceView::buildWorkArea(DocumentStore& store) {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* tools = new QFrame(area);
    tools->setObjectName(QStringLiteral("toolRail"));
    tools->setAccessibleName(QStringLiteral("Tools"));
    tools->setFixedWidth(72);
    row->addWidget(tools);

    auto* classRail = new QFrame(area);
    classRail->setObjectName(QStringLiteral("classRail"));
    classRail->hide();
    row->addWidget(classRail);

    auto* pageRail = new QFrame(area);
    pageRail->setObjectName(QStringLiteral("pageRail"));
    pageRail->setAccessibleName(QStringLiteral("Pages"));
    pageRail->hide();
    row->addWidget(pageRail);

    auto* canvas = new QScrollArea(area);
    canvas->setObjectName(QStringLiteral("canvasArea"));
    canvas->setWidgetResizable(true);
    canvas->setFrameShape(QFrame::NoFrame);
    pages_ = new PageStack(store);
    canvas->setWidget(pages_);
    row->addWidget(canvas, 1);
    return area;
}

WorkspaceView::WorkspaceView(DocumentStore& store, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("workspace"));
    setAttribute(Qt::WA_StyledBackground);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildTopBar(this));
    col->addWidget(buildToolbar());
    col->addWidget(buildWorkArea(store), 1);
}

void WorkspaceView::setDocumentName(const QString& name) {
    findChild<QLabel*>(QStringLiteral("docName"))->setText(name);
}

void WorkspaceView::openDocument(const Document& doc, const QByteArray& pdf) {
    doc_ = doc;
    pdf_ = pdf;
    pages_->showDocument(doc, pdf);
}

void WorkspaceView::updateDocument(const Document& doc) {
    if (doc_ && doc_->id == doc.id) doc_ = doc;
}

} // namespace wn
