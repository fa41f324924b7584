/*
 * Builds the frame of the settings page: a fixed-width pane with the back button and the section
 * list, beside a scroll area that takes the remaining width. The section list and the content
 * widget are created empty here; their object names let them be looked up from outside.
 */
#include "app/settings_view.h"

#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace wn {

SettingsView::SettingsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settings"));
    // A QWidget subclass does not paint a style sheet's background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* pane = new QFrame(this);
    pane->setObjectName(QStringLiteral("settingsPane"));
    pane->setFixedWidth(224);
    auto* col = new QVBoxLayout(pane);
    col->setContentsMargins(12, 16, 12, 14);
    col->setSpacing(12);
    auto* back = makeButton(QStringLiteral("settingsBack"), QStringLiteral("‹ Back to library"),
                            QStringLiteral("sideItem"), pane);
    connect(back, &QPushButton::clicked, this, &SettingsView::backRequested);
    col->addWidget(back);
    auto* nav = new QListWidget(pane);
    nav->setObjectName(QStringLiteral("settingsNav"));
    nav->setAccessibleName(QStringLiteral("Settings sections"));
    nav->setFrameShape(QFrame::NoFrame);
    col->addWidget(nav, 1);
    row->addWidget(pane);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Needs no parent: setWidget() below gives it to the scroll area.
    auto* main = new QWidget;
    main->setObjectName(QStringLiteral("settingsMain"));
    scroll->setWidget(main);
    row->addWidget(scroll, 1);
}

} // namespace wn
