#include "app/workspace_view.h"

#include "app/drop_menu.h"
#include "app/page_stack.h"
#include "ui/brand_mark.h"
#include "ui/widgets.h"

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

QFrame* WorkspaceView::buildTopBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(12);
    row->addWidget(new BrandMark(26, bar));
    docName_ = makeLabel(QStringLiteral("docName"), {}, QStringLiteral("docName"), bar);
    row->addWidget(docName_);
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

    // Left zone: the way back. History, pages and zoom join it as the editor builds them.
    auto* back = toolButton(QStringLiteral("backToLibrary"), QStringLiteral("‹ Library"),
                            QStringLiteral("Back to the library"), bar);
    connect(back, &QPushButton::clicked, this, &WorkspaceView::backRequested);
    row->addWidget(back);

    // Centre zone: where the tool panel docks and the recording indicator shows.
    row->addStretch(1);
    auto* dock = new QWidget(bar);
    dock->setObjectName(QStringLiteral("toolbarDock"));
    row->addWidget(dock);
    row->addStretch(1);

    // Right zone: the "View" menu; the page menu and hand-in join it as the editor builds them.
    menus_ = new MenuGroup(this);
    auto* viewBtn =
        makeButton(QStringLiteral("viewBtn"), QStringLiteral("View ▾"), QStringLiteral("menuButton"), bar);
    auto* viewMenu = new DropMenu(QStringLiteral("viewMenu"), this);
    viewMenu->addItem(QStringLiteral("infoBtn"), QStringLiteral("Document info"));
    connect(viewMenu, &DropMenu::triggered, this, [this](const QString& id) {
        if (id == QLatin1String("infoBtn")) emit infoRequested();
    });
    menus_->add(viewBtn, viewMenu);
    row->addWidget(viewBtn);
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
    tools->hide(); // until there are tools to show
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
    col->addWidget(buildTopBar());
    col->addWidget(buildToolbar());
    col->addWidget(buildWorkArea(store), 1);
}

void WorkspaceView::setDocumentName(const QString& name) {
    docName_->setText(name);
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
