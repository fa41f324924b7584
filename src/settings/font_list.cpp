/*
 * Shows the user's own fonts, with a field to add one by name and a button to remove each. Adding
 * is asynchronous: addFont starts the fetch, and its callback stores the font, leaves the outcome
 * in ctx.run and asks for a repaint. addFontSection fills the field and the status line from
 * ctx.run, which is how a draft or message gets back on the page. Removing happens at once, and
 * its failures go to ctx.fail instead.
 */
#include "settings/font_list.h"

#include "model/catalogues.h"
#include "model/ids.h"
#include "settings/font_cache.h"
#include "settings/font_fetch.h"
#include "settings/section_context.h"
#include "settings/section_icons.h"
#include "settings/section_page.h"
#include "store/document_store.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace wn {

static QString sansWarning(const QString& name) {
    return QStringLiteral("%1 is added and will look right on screen, but exports as plain Sans — Google only "
                          "serves this font in a format the PDF writer cannot read. The six fonts listed above "
                          "export exactly as shown.")
        .arg(name);
}

// Starts a fetch and returns at once; the rest happens in the callback, which holds copies of the
// context and name.
static void addFont(SectionContext& ctx, QLineEdit* field, QPushButton* add) {
    const QString name = field->text().trimmed();
    // fetchFont expects a trimmed name that isn't empty.
    if (name.isEmpty()) return;
    add->setText(QStringLiteral("Checking…"));
    // Disabled until the answer comes, which keeps a second fetch from being started here by click
    // or Return.
    add->setEnabled(false);
    QPointer<QPushButton> button = add;
    fetchFont(ctx.network, ctx.sources.fonts, name, [ctx, name, button](const FetchedFont& fetched) mutable {
        // The last outcome is wiped first, so a plain success leaves an empty field and no
        // message.
        ctx.run.fontStatus.clear();
        ctx.run.fontStatusFailed = false;
        ctx.run.fontDraft.clear();
        if (!fetched.error.isEmpty()) {
            // The name goes back into the draft so that the user can correct it without typing it
            // all again.
            ctx.run.fontDraft = name;
            ctx.run.fontStatus = fetched.error;
            ctx.run.fontStatusFailed = true;
        } else {
            // Storing can throw, for instance when the disk is full. Caught here, the exception
            // becomes a status message instead of escaping into Qt's event handling.
            try {
                keepFetchedFont(ctx.store, fetched, nowMs());
                ctx.typingChanged();
                // A note, not a failure: the font has been kept, so fontStatusFailed stays false.
                if (fetched.font.exportsAsSans) ctx.run.fontStatus = sansWarning(name);
            } catch (const std::exception& e) {
                ctx.run.fontStatus = QString::fromUtf8(e.what());
                ctx.run.fontStatusFailed = true;
                ctx.run.fontDraft = name;
            }
        }
        if (button) { // the section may have been left meanwhile
            button->setText(QStringLiteral("Add"));
            button->setEnabled(true);
        }
        // Last, when ctx.run holds the final outcome, and done whether or not the button still
        // exists.
        ctx.repaint();
    });
}

static QWidget* fontRow(SectionContext& ctx, const CustomFont& font) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("font-") + font.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* name = makeLabel(QStringLiteral("fontName"), font.label, {}, row);
    // The label is what the user typed, so it is shown as plain text.
    name->setTextFormat(Qt::PlainText);
    const QString family = displayFamily(ctx.store.fontDir(), font);
    // The name is drawn in its own font. An empty family means the file couldn't be loaded, and
    // the label keeps the ordinary font.
    if (!family.isEmpty()) {
        QFont f = name->font();
        f.setFamilies({family});
        f.setPixelSize(16);
        name->setFont(f);
    }
    line->addWidget(name, 1);
    QPushButton* remove = makeButton(QStringLiteral("removeFont"), {}, QStringLiteral("quiet"), row);
    remove->setIcon(binIcon(row->palette().color(QPalette::Text)));
    remove->setAccessibleName(QStringLiteral("Remove %1").arg(font.label));
    remove->setToolTip(QStringLiteral("Remove"));
    line->addWidget(remove);
    // The id is copied because font refers to an entry of a list that may be gone by the time of
    // the click.
    QObject::connect(remove, &QPushButton::clicked, remove, [ctx, id = font.id]() mutable {
        try {
            forgetFont(ctx.store, id, nowMs());
            ctx.typingChanged();
        } catch (const std::exception& e) {
            ctx.fail(QString::fromUtf8(e.what()));
        }
        // Repaints after a failure too, so the list shows what is really stored.
        ctx.repaint();
    });
    return row;
}

void addFontSection(SectionPage* page, SectionContext& ctx, const QVector<CustomFont>& fonts) {
    QVBoxLayout* section = page->addSection(
        QStringLiteral("Fonts"),
        QStringLiteral("Add your own from Google Fonts, up to %1 — each one downloads once and works offline after "
                       "that. Needs the internet the first time you add it.")
            .arg(MAX_CUSTOM_FONTS),
        QStringLiteral("fonts"));
    auto* entry = new QWidget;
    auto* line = new QHBoxLayout(entry);
    line->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(ctx.run.fontDraft, entry);
    field->setObjectName(QStringLiteral("newFontName"));
    field->setAccessibleName(QStringLiteral("Font name"));
    field->setPlaceholderText(QStringLiteral("A Google Fonts name, e.g. \"Roboto Slab\""));
    QPushButton* add = makeButton(QStringLiteral("addFont"), QStringLiteral("Add"), QStringLiteral("primary"), entry);
    line->addWidget(field, 1);
    line->addWidget(add);
    section->addWidget(entry);
    // The button is both sender and context, so the connection ends with it; the field shares its
    // parent, entry.
    QObject::connect(add, &QPushButton::clicked, add, [ctx, field, add]() mutable { addFont(ctx, field, add); });
    // Return goes through the button, so both ways of adding run the same handler.
    QObject::connect(field, &QLineEdit::returnPressed, add, [add] {
        if (add->isEnabled()) add->click();
    });

    QLabel* status = makeStatusLine(QStringLiteral("fontStatus"));
    // The line is added even when there is no message, so its place in the section is fixed.
    setStatus(status, ctx.run.fontStatus, ctx.run.fontStatusFailed);
    section->addWidget(status);

    if (fonts.isEmpty())
        section->addWidget(makeLabel(QStringLiteral("noFonts"), QStringLiteral("No custom fonts added yet."),
                                     QStringLiteral("hint"), nullptr));
    for (const CustomFont& font : fonts) section->addWidget(fontRow(ctx, font));
}

} // namespace wn
