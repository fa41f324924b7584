// New documents: how exported files are named, and what a fresh document starts as.
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "settings/switch_button.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace wn {

// Applies to the text as typed, before trimming, so spaces at the ends use up room too.
inline constexpr int MAX_STUDENT_NAME = 60;
inline constexpr int NAME_SAVE_DELAY_MS = 400;

// Wraps one value as a settings change, such as {"documents": {"dateStamp": value}}. It names just
// the one key being changed.
static QJsonObject documents(const QString& key, const QJsonValue& value) {
    return {{"documents", QJsonObject{{key, value}}}};
}

// Saved trimmed, once, 400 ms after the last keystroke (or at once when the field is left).
static QLineEdit* makeNameField(SectionContext& ctx, const QString& name) {
    auto* field = new QLineEdit(name);
    field->setObjectName(QStringLiteral("studentName"));
    field->setAccessibleName(QStringLiteral("Your name"));
    field->setPlaceholderText(QStringLiteral("e.g. Nur Aisyah binti Ahmad"));
    field->setMaxLength(MAX_STUDENT_NAME);
    field->setMinimumWidth(220);
    // The timer is a child of the field, so it is deleted together with it.
    auto* timer = new QTimer(field);
    timer->setSingleShot(true);
    timer->setInterval(NAME_SAVE_DELAY_MS);
    // The last saved name is shared because the save lambda is copied into two connections. With a
    // plain copy in each, a name saved by the timer and then typed back to the original would look
    // unchanged to the other copy, and the change back would not be saved.
    auto saved = std::make_shared<QString>(name.trimmed());
    auto save = [ctx, field, saved]() mutable {
        const QString value = field->text().trimmed();
        // Both sides are trimmed, so adding a space at the end writes nothing.
        if (value == *saved) return;
        // Remembered only after a successful change, so a name that failed to save still differs
        // and is tried again at the next chance.
        if (ctx.changeSettings(documents(QStringLiteral("studentName"), value))) *saved = value;
    };
    // textEdited fires for the user's typing, not for setText. Starting a running timer restarts
    // it, so the delay counts from the last keystroke. qOverload picks the start() that takes no
    // interval.
    QObject::connect(field, &QLineEdit::textEdited, timer, qOverload<>(&QTimer::start));
    QObject::connect(timer, &QTimer::timeout, field, save);
    QObject::connect(field, &QLineEdit::editingFinished, field, [timer, save]() mutable {
        // Stopped first, or a save that fails here would be tried a second time when the timer ran
        // out.
        timer->stop();
        save();
    });
    return field;
}

// Recasts the paper types as the entries that makeChips takes, leaving their third member empty.
static QVector<CatalogueEntry> papers() {
    QVector<CatalogueEntry> out;
    for (const PaperType& p : PAPER_TYPES()) out.append({p.id, p.name, {}});
    return out;
}

// The same recasting for page sizes, to feed makeChoice.
static QVector<CatalogueEntry> sizes() {
    QVector<CatalogueEntry> out;
    for (const PageSize& s : PAGE_SIZES()) out.append({s.id, s.name, {}});
    return out;
}

SectionPage* buildNewDocuments(SectionContext& ctx) {
    // One snapshot supplies the starting value of each control on the page.
    const Settings s = ctx.settings();
    auto* page = new SectionPage(QStringLiteral("New documents"), QStringLiteral("What a fresh document starts as."));
    // Makes handlers: store("timeStamp") returns a function that saves the chosen value under that
    // key and repaints if the save worked. The context is captured by value because the handlers
    // are called after this function has returned.
    auto store = [ctx](const QString& key) mutable {
        return [ctx, key](const QString& value) mutable {
            if (ctx.changeSettings(documents(key, value))) ctx.repaint();
        };
    };

    QVBoxLayout* naming = page->addSection(QStringLiteral("Naming"), {}, QStringLiteral("naming"));
    // The credit belongs to the "export" group, so it builds its own change instead of using
    // documents(). It asks for no repaint.
    naming->addWidget(makeSettingRow(
        QStringLiteral("Small \"Wispel Notes\" credit on exports"),
        QStringLiteral("Recommended — helps other students find the app. You can still switch it off for any "
                       "single export."),
        makeSwitch(QStringLiteral("watermark"), QStringLiteral("Credit on exports"), s.exporting.watermark,
                   [ctx](bool on) mutable { ctx.changeSettings({{"export", QJsonObject{{"watermark", on}}}}); })));
    naming->addWidget(makeSettingRow(
        QStringLiteral("Your name"),
        QStringLiteral("Put at the front of files you export, so a teacher can tell whose work it is."),
        makeNameField(ctx, s.documents.studentName)));
    naming->addWidget(makeSettingRow(QStringLiteral("Date in the name"),
                                     QStringLiteral("Added to a document's name when it's created."),
                                     makeChoice(QStringLiteral("dateStamp"), STAMP_POSITIONS(), s.documents.dateStamp,
                                                store(QStringLiteral("dateStamp")))));
    naming->addWidget(makeSettingRow(QStringLiteral("Time in the name"), {},
                                     makeChoice(QStringLiteral("timeStamp"), STAMP_POSITIONS(), s.documents.timeStamp,
                                                store(QStringLiteral("timeStamp")))));

    page->addSection(QStringLiteral("Default template"),
                     QStringLiteral("What a new blank document starts with — you can still change it per document "
                                    "when you create one."),
                     QStringLiteral("template"))
        ->addWidget(makeChips(QStringLiteral("defaultPaper"), papers(), s.documents.defaultPaper,
                              store(QStringLiteral("defaultPaper"))));

    page->addSection(QStringLiteral("Page size"), {}, QStringLiteral("pageSize"))
        ->addWidget(makeSettingRow(QStringLiteral("Default page size"), {},
                                   makeChoice(QStringLiteral("defaultSizeId"), sizes(), s.documents.defaultSizeId,
                                              store(QStringLiteral("defaultSizeId")))));

    page->addSection(QStringLiteral("Reading"),
                     QStringLiteral("How pages are laid out while you're working in a document."),
                     QStringLiteral("reading"))
        ->addWidget(makeChips(QStringLiteral("noteView"), NOTE_VIEWS(), s.documents.noteView,
                              [ctx](const QString& view) mutable {
                                  // The order matters: the hook hears only of a view that has been
                                  // saved, and the repaint comes last. The hook may be unset,
                                  // hence the test before calling it.
                                  if (!ctx.changeSettings(documents(QStringLiteral("noteView"), view))) return;
                                  if (ctx.hooks.onNoteViewChanged) ctx.hooks.onNoteViewChanged(view);
                                  ctx.repaint();
                              }));
    return page;
}

} // namespace wn
