/*
 * Builds the library's widgets and keeps their layout fitting the pane. The constructor puts a
 * fixed sidebar beside a main pane that takes the remaining width, and the builders store the
 * widgets that other code works with in controls_, newButton_ and newMenu_. Apart from the
 * settings button, whose click is passed on as a signal, the controls are not connected here. An
 * event filter on the main pane rearranges its header as the width or the contents change.
 */
#include "app/library_view.h"

#include "app/drop_menu.h"
#include "ui/brand_mark.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace wn {

QFrame* LibraryView::buildSidebar() {
    LibraryView* view = this;
    auto* side = new QFrame(view);
    side->setObjectName(QStringLiteral("librarySidebar"));
    side->setFixedWidth(240);
    auto* col = new QVBoxLayout(side);
    col->setContentsMargins(16, 18, 16, 14);
    col->setSpacing(0);

    auto* brand = new QHBoxLayout;
    brand->setSpacing(10);
    brand->addWidget(new BrandMark(30, side));
    brand->addWidget(makeLabel({}, QStringLiteral("Wispel Notes"), QStringLiteral("brand"), side));
    brand->addStretch();
    col->addLayout(brand);
    col->addSpacing(22);

    newButton_ = makeButton(QStringLiteral("newBtn"), QStringLiteral("+ New"), QStringLiteral("new"), side);
    col->addWidget(newButton_);
    // The menu belongs to the whole view and is put in no layout, so it takes up no room in the
    // sidebar's column.
    newMenu_ = new DropMenu(QStringLiteral("newMenu"), view);
    col->addSpacing(16);

    auto* nav = controls_.nav = new QListWidget(side);
    nav->setObjectName(QStringLiteral("nav"));
    nav->setAccessibleName(QStringLiteral("Library"));
    nav->setFrameShape(QFrame::NoFrame);
    // The list's stretch takes all spare height, which keeps the settings button at the bottom of
    // the sidebar.
    col->addWidget(nav, 1);

    auto* settings = makeButton(QStringLiteral("openSettings"), QStringLiteral("Settings"),
                                QStringLiteral("sideItem"), side);
    settings->setIcon(QIcon(QStringLiteral(":/app/gear.svg")));
    settings->setIconSize(QSize(16, 16));
    col->addWidget(settings);
    QObject::connect(settings, &QPushButton::clicked, view, &LibraryView::settingsRequested);
    return side;
}

// Builds the bar in its resting state: hidden, nothing counted and Delete disabled. The code that
// works through controls_ has to show it and enable the button.
QFrame* LibraryView::buildSelectBar(QWidget* parent) {
    auto* bar = new QFrame(parent);
    controls_.selectBar = bar;
    bar->setObjectName(QStringLiteral("selectBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    controls_.selectCount = makeLabel(QStringLiteral("selectCount"), QStringLiteral("0 selected"),
                                      QStringLiteral("fieldLabel"), bar);
    row->addWidget(controls_.selectCount);
    row->addStretch();
    controls_.selectAll = makeButton(QStringLiteral("selectAll"), QStringLiteral("Select all"), {}, bar);
    row->addWidget(controls_.selectAll);
    auto* del =
        makeButton(QStringLiteral("selectDelete"), QStringLiteral("Delete"), QStringLiteral("danger"), bar);
    del->setEnabled(false);
    controls_.selectDelete = del;
    row->addWidget(del);
    controls_.selectCancel =
        makeButton(QStringLiteral("selectCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"), bar);
    row->addWidget(controls_.selectCancel);
    // Hidden explicitly so that showing the window does not reveal it. The column gives a hidden
    // widget no space, so the grid sits directly under the header until the bar is shown.
    bar->hide();
    return bar;
}

QWidget* LibraryView::buildMain() {
    auto* main = new QWidget(this);
    auto* col = new QVBoxLayout(main);
    col->setContentsMargins(32, 26, 32, 0);
    col->setSpacing(14);

    // A plain box layout, because eventFilter switches it between a row and a column.
    auto* bar = bar_ = new QBoxLayout(QBoxLayout::LeftToRight);
    bar->setSpacing(10);
    auto* titles = titles_ = new QVBoxLayout;
    titles->setSpacing(2);
    controls_.heading = makeLabel(QStringLiteral("heading"), QStringLiteral("All documents"),
                                  QStringLiteral("heading"), main);
    titles->addWidget(controls_.heading);
    controls_.count = makeLabel(QStringLiteral("count"), {}, QStringLiteral("muted"), main);
    titles->addWidget(controls_.count);
    bar->addLayout(titles);
    bar->addStretch();
    auto* tools = tools_ = new QHBoxLayout;
    tools->setSpacing(10);
    bar->addLayout(tools);
    bar->setAlignment(tools, Qt::AlignLeft); // as wide as they are, under the heading too

    auto* search = controls_.search = new QLineEdit(main);
    search->setObjectName(QStringLiteral("search"));
    search->setPlaceholderText(QStringLiteral("Search"));
    search->setAccessibleName(QStringLiteral("Search"));
    search->setClearButtonEnabled(true);
    search->addAction(QIcon(QStringLiteral(":/app/search.svg")), QLineEdit::LeadingPosition);
    // A fixed width keeps the field from growing, so its share of the width that eventFilter
    // measures does not vary with the pane.
    search->setFixedWidth(240);
    search->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tools->addWidget(search, 0, Qt::AlignVCenter);

    tools->addSpacing(4);
    tools->addWidget(makeLabel({}, QStringLiteral("Sort"), QStringLiteral("muted"), main), 0,
                     Qt::AlignVCenter);
    auto* sort = controls_.sortBy = new QComboBox(main);
    sort->setObjectName(QStringLiteral("sortBy"));
    sort->setAccessibleName(QStringLiteral("Sort"));
    sort->setMinimumWidth(150); // the longest choice with room for the caret; the library fills it
    tools->addWidget(sort, 0, Qt::AlignVCenter);

    auto* select = makeButton(QStringLiteral("selectMode"), QStringLiteral("Select"), {}, main);
    controls_.selectMode = select;
    select->setCheckable(true);
    tools->addWidget(select, 0, Qt::AlignVCenter);
    col->addLayout(bar);
    main_ = main;
    // Installed only after main_, bar_, titles_ and tools_ are set, since eventFilter uses them
    // without checking for null.
    main->installEventFilter(this);

    col->addWidget(buildSelectBar(main));

    auto* scroll = new QScrollArea(main);
    // Lets the grid widget follow the width of the scroll area instead of staying at its own size
    // hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* grid = controls_.grid = new QWidget;
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(QStringLiteral("Documents"));
    // The grid was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(grid);
    col->addWidget(scroll, 1);
    return main;
}

// The heading and the controls share a row where the pane is wide enough for both whole; else the controls
// go onto a row of their own under the heading, so neither is cut nor laid over the other.
bool LibraryView::eventFilter(QObject* watched, QEvent* event) {
    // Resize covers a change in the pane's width, and LayoutRequest a change in the contents, such
    // as a longer heading, while the width stays the same.
    if (watched == main_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        const QMargins m = main_->layout()->contentsMargins();
        const int room = main_->width() - m.left() - m.right();
        // Measured from the two groups' own size hints rather than from the bar's, which changes
        // with its direction, so the choice cannot flip back and forth. For example, a pane 800
        // wide leaves 800 - 32 - 32 = 736; groups of 200 and 500 need 200 + 10 + 500 = 710 and
        // share the row, but at 760 wide only 696 is left and they stack.
        const int oneRow = titles_->sizeHint().width() + bar_->spacing() + tools_->sizeHint().width();
        const auto direction = oneRow <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (bar_->direction() != direction) bar_->setDirection(direction);
    }
    // The event is passed on rather than consumed, so the pane's own layout still handles it.
    return QWidget::eventFilter(watched, event);
}

LibraryView::LibraryView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("library"));
    // A plain QWidget subclass does not draw a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildSidebar());
    // Only the main pane has a stretch factor, so widening the window widens it while the sidebar
    // stays at 240.
    row->addWidget(buildMain(), 1);
}

} // namespace wn
