/*
 * Builds the workspace's widgets and hands them to the editor, then forwards document calls to it.
 * The constructor makes one local EditorControls and passes it by reference through the three
 * build functions; each creates its part of the window and stores in it the pointers the editor
 * will work through. The Editor is therefore made last, when those fields are filled. Back,
 * document info, hand in and the export choices become signals of this view, while the remaining
 * controls are only created, placed and stored.
 */
#include "app/workspace_view.h"

#include "app/drop_menu.h"
#include "editor/editor.h"
#include "editor/page_rail.h"
#include "editor/page_scrubber.h"
#include "editor/tool_rail.h"
#include "ui/appearance.h"
#include "ui/brand_mark.h"
#include "ui/menu_icons.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>

namespace wn {

static constexpr int TOOLBAR_HEIGHT = 50;

// The visible text is often a bare glyph such as "↶", which tells a screen reader little, so the
// tip doubles as the accessible name.
static QPushButton* toolButton(const QString& id, const QString& text, const QString& tip, QWidget* parent) {
    auto* b = makeButton(id, text, QStringLiteral("tool"), parent);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

// The row centres a widget shorter than itself, so in the 50-pixel toolbar this 22-pixel line gets
// 14 pixels above and below.
static QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("toolbarDivider"));
    line->setFixedSize(1, 22);
    return line;
}

// Stores docName and saveState in c; both labels start empty and show nothing until text is set
// through those pointers.
QFrame* WorkspaceView::buildTopBar(EditorControls& c) {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(12);
    row->addWidget(new BrandMark(26, bar));
    c.docName = makeLabel(QStringLiteral("docName"), {}, QStringLiteral("docName"), bar);
    row->addWidget(c.docName);
    c.saveState = makeLabel(QStringLiteral("saveState"), {}, QStringLiteral("saveState"), bar);
    row->addWidget(c.saveState);
    // The stretch takes all the spare width, which keeps the mark and the two labels together at
    // the left edge.
    row->addStretch();
    return bar;
}

// Widgets appear from left to right in the order they are added to the row, so moving an addWidget
// call moves the control. This is the one build function that also sets a member, menus_.
QWidget* WorkspaceView::buildToolbar(EditorControls& c) {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setFixedHeight(TOOLBAR_HEIGHT);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 12, 0);
    row->setSpacing(4);

    // Left zone: the way back, history, pages and zoom.
    auto* back = toolButton(QStringLiteral("backToLibrary"), QStringLiteral("‹ Library"),
                            QStringLiteral("Back to the library"), bar);
    // One signal is connected straight to another; the checked flag that clicked carries is
    // dropped because backRequested takes no argument.
    connect(back, &QPushButton::clicked, this, &WorkspaceView::backRequested);
    row->addWidget(back);
    row->addWidget(divider(bar));
    // No click handler is connected here for the history, page and zoom buttons. Their pointers in
    // c are the way to them, so a button left out of c would do nothing when pressed.
    c.undo = toolButton(QStringLiteral("undoBtn"), QStringLiteral("↶"), QStringLiteral("Undo (Ctrl+Z)"), bar);
    c.redo = toolButton(QStringLiteral("redoBtn"), QStringLiteral("↷"), QStringLiteral("Redo (Ctrl+Shift+Z)"),
                        bar);
    row->addWidget(c.undo);
    row->addWidget(c.redo);
    row->addWidget(divider(bar));
    c.previous =
        toolButton(QStringLiteral("prevPage"), QStringLiteral("‹"), QStringLiteral("Previous page"), bar);
    c.pageLabel = makeLabel(QStringLiteral("pageLabel"), {}, QStringLiteral("toolbarText"), bar);
    c.next = toolButton(QStringLiteral("nextPage"), QStringLiteral("›"), QStringLiteral("Next page"), bar);
    row->addWidget(c.previous);
    row->addWidget(c.pageLabel);
    row->addWidget(c.next);
    row->addWidget(divider(bar));
    c.zoomOut = toolButton(QStringLiteral("zoomOut"), QStringLiteral("−"), QStringLiteral("Zoom out"), bar);
    c.zoomLabel =
        makeLabel(QStringLiteral("zoomLabel"), QStringLiteral("100%"), QStringLiteral("toolbarText"), bar);
    c.zoomIn = toolButton(QStringLiteral("zoomIn"), QStringLiteral("+"), QStringLiteral("Zoom in"), bar);
    row->addWidget(c.zoomOut);
    row->addWidget(c.zoomLabel);
    row->addWidget(c.zoomIn);

    // The blanks counter and study mode, beside the page controls; the study bar replaces "Study" while an
    // attempt is under way.
    c.blanksLeft = makeButton(QStringLiteral("blanksLeft"), {}, QStringLiteral("menuButton"), bar);
    row->addWidget(c.blanksLeft);
    c.studyStart = makeButton(QStringLiteral("studyStart"), QStringLiteral("Study"), QStringLiteral("menuButton"), bar);
    c.studyStart->setToolTip(QStringLiteral("Hide your answers and try the sheet again"));
    row->addWidget(c.studyStart);
    c.studyWrong = makeButton(QStringLiteral("studyWrong"), {}, QStringLiteral("menuButton"), bar);
    c.studyWrong->setToolTip(QStringLiteral("Hide only the answers you got wrong, and try those again"));
    row->addWidget(c.studyWrong);
    // The study controls share one parent with its own layout, so showing or hiding studyBar moves
    // all four at once. Its zero margins keep them level with the buttons beside it.
    c.studyBar = new QWidget(bar);
    c.studyBar->setObjectName(QStringLiteral("studyBar"));
    auto* studyRow = new QHBoxLayout(c.studyBar);
    studyRow->setContentsMargins(0, 0, 0, 0);
    studyRow->setSpacing(6);
    c.studyTag = makeLabel(QStringLiteral("studyTag"), {}, QStringLiteral("toolbarText"), c.studyBar);
    c.studyScore = makeLabel(QStringLiteral("studyScore"), {}, QStringLiteral("toolbarText"), c.studyBar);
    c.studyReveal = makeButton(QStringLiteral("studyReveal"), {}, QStringLiteral("menuButton"), c.studyBar);
    c.studyExit = makeButton(QStringLiteral("studyExit"), QStringLiteral("Done"), QStringLiteral("menuButton"),
                             c.studyBar);
    c.studyExit->setToolTip(QStringLiteral("Put your real answers back"));
    // A braced list in a range-for must have a single element type, so each pointer is cast to
    // QWidget*; pointers to different widget classes would not compile together.
    for (QWidget* w : {static_cast<QWidget*>(c.studyTag), static_cast<QWidget*>(c.studyScore),
                       static_cast<QWidget*>(c.studyReveal), static_cast<QWidget*>(c.studyExit)})
        studyRow->addWidget(w);
    row->addWidget(c.studyBar);

    // Centre zone: all the room between the other two, where the tool panel docks and the recording
    // indicator shows.
    c.recIndicator = new QWidget(bar);
    c.recIndicator->setObjectName(QStringLiteral("recIndicator"));
    auto* recRow = new QHBoxLayout(c.recIndicator);
    recRow->setContentsMargins(8, 0, 8, 0);
    recRow->setSpacing(8);
    auto* dot = makeLabel(QStringLiteral("recDot"), QStringLiteral("●"), QStringLiteral("recDot"), c.recIndicator);
    recRow->addWidget(dot);
    c.recTimer = makeLabel(QStringLiteral("recTimer"), QStringLiteral("0:00"), QStringLiteral("toolbarText"),
                           c.recIndicator);
    recRow->addWidget(c.recTimer);
    c.recStop = makeButton(QStringLiteral("recStop"), QStringLiteral("Stop"), QStringLiteral("menuButton"),
                           c.recIndicator);
    recRow->addWidget(c.recStop);
    row->addWidget(c.recIndicator);
    c.toolbarDock = new QWidget(bar);
    c.toolbarDock->setObjectName(QStringLiteral("toolbarDock"));
    // The only item in this row with a stretch factor: it absorbs the spare width and so pushes
    // the right zone to the far edge.
    row->addWidget(c.toolbarDock, 1);

    // Right zone: the "Page" and "View" menus, then hand-in.
    menus_ = new MenuGroup(this);
    auto* pageBtn =
        makeButton(QStringLiteral("pageBtn"), QStringLiteral("Page ▾"), QStringLiteral("menuButton"), bar);
    auto* pageMenu = new DropMenu(QStringLiteral("pageMenu"), this);
    // The icon's colour is read from the palette in force while the item is being built, with the
    // danger colour for a destructive action. The id goes through fromLatin1, so keep it to plain
    // ASCII.
    const auto pageItem = [&](const char* id, const QString& text, MenuIcon icon, bool danger = false) {
        QPushButton* item = pageMenu->addItem(QString::fromLatin1(id), text, danger);
        const ThemePalette& colours = paletteInForce();
        item->setIcon(menuIcon(icon, QColor(danger ? colours.danger : colours.text2)));
        return item;
    };
    c.addPage = pageItem("addPage", QStringLiteral("Add blank page"), MenuIcon::Plus);
    c.addScan = pageItem("addScan", QStringLiteral("Scan a page with the camera"), MenuIcon::Camera);
    c.movePageUp = pageItem("movePageUp", QStringLiteral("Move page earlier"), MenuIcon::Up);
    c.movePageDown = pageItem("movePageDown", QStringLiteral("Move page later"), MenuIcon::Down);
    c.rotatePage = pageItem("rotatePage", QStringLiteral("Rotate page"), MenuIcon::Rotate);
    c.deletePage = pageItem("deletePage", QStringLiteral("Delete this page"), MenuIcon::Bin, true);
    menus_->add(pageBtn, pageMenu);
    row->addWidget(pageBtn);
    auto* viewBtn =
        makeButton(QStringLiteral("viewBtn"), QStringLiteral("View ▾"), QStringLiteral("menuButton"), bar);
    auto* viewMenu = new DropMenu(QStringLiteral("viewMenu"), this);
    c.night = viewMenu->addItem(QStringLiteral("night"), QStringLiteral("Night mode"));
    c.toggleAreas = viewMenu->addItem(QStringLiteral("toggleAreas"), QStringLiteral("Hide answer areas"));
    c.togglePageRail =
        viewMenu->addItem(QStringLiteral("togglePageRail"), QStringLiteral("Show page thumbnails"));
    viewMenu->addSeparator();
    viewMenu->addItem(QStringLiteral("infoBtn"), QStringLiteral("Document info"));
    // Only "infoBtn" is answered by its id, since its button is not kept. The ids night,
    // toggleAreas and togglePageRail pass through here without effect; their buttons are stored in
    // c instead.
    connect(viewMenu, &DropMenu::triggered, this, [this](const QString& id) {
        if (id == QLatin1String("infoBtn")) emit infoRequested();
    });
    menus_->add(viewBtn, viewMenu);
    row->addWidget(viewBtn);

    // "Hand in" does the whole job with no questions; its menu holds the export with choices.
    auto* handIn = makeButton(QStringLiteral("handIn"), QStringLiteral("Hand in"), QStringLiteral("primary"), bar);
    handIn->setToolTip(QStringLiteral("Save the finished PDF, ready to hand in"));
    connect(handIn, &QPushButton::clicked, this, &WorkspaceView::handInRequested);
    auto* more = makeButton(QStringLiteral("handInMore"), QStringLiteral("▾"), QStringLiteral("primary"), bar);
    more->setToolTip(QStringLiteral("More ways to export"));
    more->setAccessibleName(QStringLiteral("More ways to export"));
    auto* exportMenu = new DropMenu(QStringLiteral("handInMenu"), this);
    exportMenu->addItem(QStringLiteral("export"), QStringLiteral("Export options…"));
    exportMenu->addItem(QStringLiteral("exportDrive"), QStringLiteral("Save a copy to Google Drive"));
    // These ids must match the ones given to addItem above; a mismatch compiles but emits nothing.
    // The comparison is for the whole string, so "exportDrive" does not also set off "export".
    connect(exportMenu, &DropMenu::triggered, this, [this](const QString& id) {
        if (id == QLatin1String("export")) emit exportRequested();
        if (id == QLatin1String("exportDrive")) emit driveExportRequested();
    });
    menus_->add(more, exportMenu);
    // The two buttons get a row of their own so that they sit 1 pixel apart and read as one split
    // button; directly in the toolbar they would be 4 pixels apart.
    auto* split = new QWidget(bar);
    split->setObjectName(QStringLiteral("handInSplit"));
    auto* splitRow = new QHBoxLayout(split);
    splitRow->setContentsMargins(0, 0, 0, 0);
    splitRow->setSpacing(1);
    splitRow->addWidget(handIn);
    splitRow->addWidget(more);
    row->addWidget(split);
    // Reached with Tab; a click leaves the keyboard on the page, where a space or a letter belongs.
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
        b->setFocusPolicy(Qt::TabFocus);
    // The search above is recursive, so it also reaches buttons nested in the study bar, the
    // recording indicator and the split button. A button added to the bar after that loop would
    // keep the focus policy it was made with.
    return bar;
}

QWidget* WorkspaceView::buildWorkArea(EditorControls& c) {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    c.toolRail = new ToolRail(area);
    row->addWidget(c.toolRail);

    // An explicit hide() keeps this rail hidden even when its parent is shown. It is not stored in
    // c, so code that needs it has to find it by its object name.
    auto* classRail = new QFrame(area);
    classRail->setObjectName(QStringLiteral("classRail"));
    classRail->hide();
    row->addWidget(classRail);

    c.rail = new PageRail(area);
    row->addWidget(c.rail);

    c.canvas = new QScrollArea(area);
    c.canvas->setObjectName(QStringLiteral("canvasArea"));
    c.canvas->setFrameShape(QFrame::NoFrame);
    // With the only stretch factor in the row, the page area takes whatever width the rails and
    // the scrubber leave.
    row->addWidget(c.canvas, 1);
    c.scrubber = new PageScrubber(area);
    row->addWidget(c.scrubber);
    return area;
}

WorkspaceView::WorkspaceView(DocumentStore& store, DevicePrefs& prefs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("workspace"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Lives only until the constructor returns, so nothing may keep a reference to c itself; the
    // widgets it points to live on under their Qt parents.
    EditorControls c;
    col->addWidget(buildTopBar(c));
    col->addWidget(buildToolbar(c));
    // The stretch gives the work area all the height below the two fixed bars, which take 52 + 50
    // = 102 pixels.
    col->addWidget(buildWorkArea(c), 1);
    // Until this line editor() returns null, so nothing run by the build functions may call into
    // the editor.
    editor_ = new Editor(store, prefs, c, this);
}

// The editor goes first, while the controls it watches are still there.
WorkspaceView::~WorkspaceView() {
    delete editor_;
}

// This call and the three after it use editor_ without a null test: it is set at the end of the
// constructor and deleted only in the destructor.
void WorkspaceView::openDocument(const Document& doc, const QByteArray& pdf) {
    editor_->openDocument(doc, pdf);
}

void WorkspaceView::closeDocument() {
    editor_->closeDocument();
}

void WorkspaceView::updateDocument(const Document& doc) {
    editor_->updateRecord(doc);
}

// Passes on the editor's pointer without copying the record, so test it for null before use.
const Document* WorkspaceView::document() const {
    return editor_->currentDoc();
}

} // namespace wn
