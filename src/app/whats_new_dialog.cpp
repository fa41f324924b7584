/*
 * Lays out changelog entries in a modal dialog: a heading, a scrolling list with one row per
 * entry, and a button that accepts. The constructor does all the work and sizes the dialog last,
 * once the content that its height depends on is in place.
 */
#include "app/whats_new_dialog.h"

#include "app/whats_new.h"
#include "app/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wn {

// `window` must not be null: besides being the parent, its size sets the dialog's limits at the
// end.
WhatsNewDialog::WhatsNewDialog(const QList<QJsonObject>& entries, QWidget* window) : QDialog(window) {
    setObjectName(QStringLiteral("whatsNew"));
    setWindowTitle(QStringLiteral("What's new"));
    setModal(true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(28, 26, 28, 22);
    col->setSpacing(6);
    auto* title = makeLabel({}, QStringLiteral("What's new"), {}, this);
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 700;"));
    col->addWidget(title);
    col->addWidget(makeLabel({}, QStringLiteral("Wispel Notes just updated. Here's what changed."),
                             QStringLiteral("muted"), this));
    col->addSpacing(12);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Has no parent until setWidget() below hands it to the scroll area.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (const QJsonObject& entry : entries) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* tag = makeLabel({}, whatsNewTag(entry.value(QStringLiteral("icon")).toString()),
                              QStringLiteral("tag"), list);
        // The same width for every tag makes the titles line up in a column.
        tag->setFixedWidth(64);
        tag->setAlignment(Qt::AlignCenter);
        row->addWidget(tag, 0, Qt::AlignTop);
        auto* text = makeLabel({}, entry.value(QStringLiteral("title")).toString(), {}, list);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        rows->addLayout(row);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch();
    scroll->setWidget(list);
    col->addWidget(scroll, 1);
    col->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok =
        makeButton(QStringLiteral("whatsNewOk"), QStringLiteral("Got it"), QStringLiteral("primary"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    col->addLayout(buttons);

    // As wide as 640 pixels or 92 % of the window allows, as tall as the entries need up to 82 % of it.
    const int width = std::min(640, int(window->width() * 0.92));
    // Set before the resize, which reads this limit back through maximumHeight().
    setMaximumHeight(int(window->height() * 0.82));
    // Where the layout has no height that depends on its width, heightForWidth() is not positive
    // and the size hint is used instead. A window 600 wide and 1000 high gives a dialog 552 wide
    // and at most 820 high.
    resize(width, std::min(heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height(),
                           maximumHeight()));
}

} // namespace wn
