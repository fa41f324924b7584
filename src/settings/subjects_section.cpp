// Subjects: adding one, and for each subject its colour, name, place in the list, lock and removal.
#include "dialogs/colour_swatches.h"
#include "dialogs/password_prompt.h"
#include "model/catalogues.h"
#include "settings/fold_row.h"
#include "settings/lock_form.h"
#include "settings/section_icons.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "store/document_store.h"
#include "ui/appearance.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace wn {

namespace {

using Filed = DocumentStore::FiledCounts;

// Gives "Empty" for 0, "1 document" for 1 and "5 documents" for 5.
QString documentCount(int n) {
    if (n == 0) return QStringLiteral("Empty");
    return QStringLiteral("%1 document%2").arg(n).arg(n == 1 ? "" : "s");
}

// The dot measures 12 logical pixels. At a ratio of 2 the pixmap has 24 by 24 real pixels, and
// because the ratio is set before the painter starts, the drawing code still works in units of 12.
// The one pixel left free around the circle gives its smoothed edge room.
QPixmap dot(const QString& colourId, qreal ratio) {
    QPixmap pixmap(QSize(12, 12) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so it is cleared before the circle is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour is resolved for the theme in force now and stays in the pixels; a change of theme
    // shows only in a dot that is drawn again.
    p.setBrush(QColor(colourValue(colourId, effectiveTheme())));
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return pixmap;
}

// The folded row: colour dot, name, document count and the padlock of a locked subject.
FoldRow* makeHeader(const Category& c, int count, bool unfolded) {
    auto* header = new FoldRow(QStringLiteral("subject-") + c.id, c.name, unfolded);
    header->setLead(dot(c.colour, header->devicePixelRatioF()));
    header->addDetail(documentCount(count), QStringLiteral("subjectCount"));
    if (c.lock) {
        // The label has no text, as the icon takes its place. The tooltip and the accessible name
        // say in words what the icon means.
        QLabel* padlock = header->addDetail({}, QStringLiteral("padlock"));
        padlock->setPixmap(padlockPixmap(16, header->devicePixelRatioF()));
        header->setToolTip(QStringLiteral("Locked"));
        padlock->setAccessibleName(QStringLiteral("Locked"));
    }
    return header;
}

QWidget* makeNameAndOrder(SectionContext& ctx, const Category& c, bool renamable) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    if (renamable) {
        auto* name = new QLineEdit(c.name, row);
        name->setObjectName(QStringLiteral("subjectName"));
        name->setAccessibleName(QStringLiteral("Subject name"));
        name->setMaxLength(MAX_CATEGORY_NAME);
        line->addWidget(name, 1);
        // editingFinished comes on Return and also when the field loses the keyboard, which
        // includes the page being hidden for a rebuild. Comparing with the name the row was built
        // with avoids a write when nothing was changed. If changeStore returns false, neither the
        // library nor the page is refreshed from here.
        QObject::connect(name, &QLineEdit::editingFinished, name, [ctx, name, id = c.id, old = c.name]() mutable {
            if (name->text().trimmed() == old) return;
            if (ctx.changeStore([&] { ctx.store.renameCategory(id, name->text()); })) {
                ctx.libraryChanged();
                ctx.repaint();
            }
        });
    } else {
        // Takes the room of the missing name field, so the two buttons stay at the right edge.
        line->addStretch(1);
    }
    // One handler serves both buttons, with -1 for a step up and 1 for a step down. The step is
    // copied by an explicit capture, because a structured binding cannot be captured by its bare
    // name before C++20.
    for (const auto& [id, label, steps] : {std::tuple{"moveUp", "Move up", -1}, {"moveDown", "Move down", 1}}) {
        QPushButton* move = makeButton(QString::fromLatin1(id), QString::fromUtf8(label), {}, row);
        line->addWidget(move);
        QObject::connect(move, &QPushButton::clicked, move, [ctx, id = c.id, steps = steps]() mutable {
            if (ctx.changeStore([&] { ctx.store.moveCategory(id, steps); })) {
                ctx.libraryChanged();
                ctx.repaint();
            }
        });
    }
    return row;
}

// Chooses what the subject offers for its lock: a note for Unsorted, the form for setting a
// password when there is no lock, "Remove password" when the lock is open, and "Unlock" when it is
// shut. Unsorted is tested first, as it has no lock and would otherwise be given the form.
QWidget* makeLockArea(SectionContext& ctx, const Category& c) {
    if (c.name == UNSORTED) {
        QLabel* note = makeLabel(QStringLiteral("unsortedNote"),
                                 QStringLiteral("\"Unsorted\" can't be locked or removed."), QStringLiteral("hint"), nullptr);
        note->setWordWrap(true);
        return note;
    }
    if (!c.lock) return makeLockForm(ctx, c);
    auto* area = new QWidget;
    auto* col = new QVBoxLayout(area);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    // Read once for this build. Unlocking or removing the lock therefore has to end in a repaint,
    // or the area would go on offering the previous action.
    const bool open = ctx.store.isCategoryUnlocked(c.id);
    QLabel* said = makeLabel(QStringLiteral("lockState"),
                             open ? QStringLiteral("Unlocked for this visit. Its documents are readable until you "
                                                   "close the app.")
                                  : QStringLiteral("Locked. Open a document in this subject, or unlock it here, to "
                                                   "manage it."),
                             QStringLiteral("hint"), area);
    said->setWordWrap(true);
    col->addWidget(said);
    if (open) {
        QPushButton* remove = makeButton(QStringLiteral("removeLock"), QStringLiteral("Remove password"), {}, area);
        col->addWidget(remove, 0, Qt::AlignLeft);
        QObject::connect(remove, &QPushButton::clicked, remove, [ctx, id = c.id, name = c.name]() mutable {
            // Asked before the store is touched, so a refusal leaves the lock and the documents as
            // they are.
            if (!ctx.confirm(QStringLiteral("Remove the password from \"%1\"? Its documents go back to being "
                                            "ordinary, unencrypted documents.")
                                 .arg(name)))
                return;
            if (ctx.changeStore([&] { ctx.store.removeCategoryLockForUnlockedSession(id); })) {
                ctx.libraryChanged();
                ctx.repaint();
            }
        });
    } else {
        QPushButton* unlock = makeButton(QStringLiteral("unlock"), QStringLiteral("Unlock"), {}, area);
        col->addWidget(unlock, 0, Qt::AlignLeft);
        QObject::connect(unlock, &QPushButton::clicked, unlock, [ctx, id = c.id, name = c.name] {
            // When the prompt returns false nothing is refreshed. Otherwise the rebuilt page asks
            // the store again and finds the subject open.
            if (!askForCategoryPassword(ctx.store, ctx.window, id, name)) return;
            ctx.libraryChanged();
            ctx.repaint();
        });
    }
    return area;
}

// Builds the part shown under an unfolded subject. What it offers depends on the kind of subject:
// the user's own can be renamed, moved, recoloured, locked and deleted; a built-in one lacks
// renaming and deletion; Unsorted can only be moved.
QWidget* makeDetails(SectionContext& ctx, const Category& c, const Filed& filed) {
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("subjectDetails"));
    auto* col = new QVBoxLayout(details);
    col->setContentsMargins(24, 4, 0, 8);
    col->setSpacing(12);
    const bool ownSubject = c.name != UNSORTED && !c.builtin;
    col->addWidget(makeNameAndOrder(ctx, c, ownSubject));
    if (c.name != UNSORTED) {
        auto* swatches = new ColourSwatches(details);
        swatches->setSubjectColour(c.colour);
        col->addWidget(swatches);
        // The library is told as well as this page, because the colour is also shown outside the
        // settings.
        QObject::connect(swatches, &ColourSwatches::colourChosen, swatches, [ctx, id = c.id](const QString& colour) mutable {
            if (ctx.changeStore([&] { ctx.store.recolourCategory(id, colour); })) {
                ctx.libraryChanged();
                ctx.repaint();
            }
        });
    }
    col->addWidget(makeLockArea(ctx, c));
    if (ownSubject) {
        QPushButton* remove = makeButton(QStringLiteral("deleteSubject"), QStringLiteral("Delete subject"),
                                         QStringLiteral("danger"), details);
        // Never orphans a document, not even one waiting in Recently deleted.
        const bool holds = filed.live.value(c.name) + filed.deleted.value(c.name) > 0;
        // The counts are looked up by subject name, not id, and a name without an entry counts as
        // 0. With 0 live and 2 deleted documents the sum is 2, so the button is off and its
        // tooltip says why.
        remove->setEnabled(!holds);
        if (holds) remove->setToolTip(QStringLiteral("Move or delete its documents first"));
        col->addWidget(remove, 0, Qt::AlignLeft);
        QObject::connect(remove, &QPushButton::clicked, remove, [ctx, id = c.id]() mutable {
            if (ctx.changeStore([&] { ctx.store.deleteCategory(id); })) {
                // Done only after the store has deleted the subject, so the set of unfolded ids
                // does not keep one that no longer exists.
                ctx.run.unfoldedSubjects.remove(id);
                ctx.libraryChanged();
                ctx.repaint();
            }
        });
    }
    return details;
}

void addNewSubject(SectionPage* page, SectionContext& ctx) {
    QVBoxLayout* section = page->addSection(QStringLiteral("New subject"), {}, QStringLiteral("newSubject"));
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLineEdit(row);
    name->setObjectName(QStringLiteral("newSubjectName"));
    name->setPlaceholderText(QStringLiteral("Subject name"));
    name->setAccessibleName(QStringLiteral("Subject name"));
    name->setMaxLength(MAX_CATEGORY_NAME);
    QPushButton* add = makeButton(QStringLiteral("addSubject"), QStringLiteral("Add"), QStringLiteral("primary"), row);
    line->addWidget(name, 1);
    line->addWidget(add);
    section->addWidget(row);
    // Shared by the button and the Return key. The pointer to the field stays valid for as long as
    // the handler can run, since the field and the button that receives both signals belong to the
    // same row. A name of nothing but spaces is ignored without asking the store.
    const auto create = [ctx, name]() mutable {
        if (name->text().trimmed().isEmpty()) return;
        // After success the rebuilt page brings an empty field. If changeStore returns false, this
        // handler leaves the typed name in place for another try.
        if (ctx.changeStore([&] { ctx.store.createCategory(name->text()); })) {
            ctx.libraryChanged();
            ctx.repaint();
        }
    };
    QObject::connect(add, &QPushButton::clicked, add, create);
    QObject::connect(name, &QLineEdit::returnPressed, add, create);
}

} // namespace

SectionPage* buildSubjects(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Subjects"),
                                 QStringLiteral("Colours, names, and locking — a locked subject hides its documents "
                                                "behind a password. Read the warning before you use it."));
    // Added before the store is read, so the form for a new subject is there even when the list
    // below cannot be loaded.
    addNewSubject(page, ctx);
    QVBoxLayout* list = page->addSection(QStringLiteral("Your subjects"), {}, QStringLiteral("subjectList"));
    list->setSpacing(2);
    try {
        // Counted once for the whole list; the headers take the live counts from it, and the
        // details also use the deleted ones.
        const Filed filed = ctx.store.countFiledDocs();
        for (const Category& c : ctx.store.listCategories()) {
            const bool unfolded = ctx.run.unfoldedSubjects.contains(c.id);
            FoldRow* header = makeHeader(c, filed.live.value(c.name), unfolded);
            list->addWidget(header);
            // The fold state is kept in the run state and not in the row, because the repaint
            // replaces every row. The next build reads the set and adds the details for the ids in
            // it. Both branches are cast to void since insert and remove return different types.
            QObject::connect(header, &FoldRow::clicked, header, [ctx, id = c.id](bool open) {
                open ? void(ctx.run.unfoldedSubjects.insert(id)) : void(ctx.run.unfoldedSubjects.remove(id));
                ctx.repaint();
            });
            // Folded subjects get no details at all, so their controls cost nothing until the row
            // is opened.
            if (unfolded) list->addWidget(makeDetails(ctx, c, filed));
        }
    } catch (const std::exception& e) {
        // Rows added before the failure stay, and the message appears below them in the same card.
        list->addWidget(makeLabel({}, QString::fromUtf8(e.what()), QStringLiteral("hint"), nullptr));
    }
    return page;
}

} // namespace wn
