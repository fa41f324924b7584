// Marking: the comment bank the Stamp tool offers, edited as one phrase per line.
#include "model/catalogues.h"
#include "settings/comment_bank.h"
#include "settings/height_grip.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "settings/settings_view.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace wn {

// The height the box starts with, in lines of text; the grip can change it afterwards.
static constexpr int BANK_LINES = 9;

// The hook is optional. It is called after the store has accepted a change, so a listener that
// reads the bank again finds the new phrases.
static void bankChanged(const SectionContext& ctx) {
    if (ctx.hooks.onCommentBankChanged) ctx.hooks.onCommentBankChanged();
}

// Both buttons follow the same order: store the change, stop if that failed, bring the box and
// status line up to date, then tell the shell.
SectionPage* buildMarking(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Marking"), QStringLiteral("The phrases the Stamp tool offers while you mark."));
    QVBoxLayout* section = page->addSection(QStringLiteral("Comment bank"),
                                            QStringLiteral("One phrase per line. These appear in the Stamp tool, in this order."),
                                            QStringLiteral("commentBank"));
    auto* box = new QPlainTextEdit(getCommentBank(ctx.store).join(QLatin1Char('\n')));
    box->setObjectName(QStringLiteral("phrases"));
    box->setAccessibleName(QStringLiteral("Comment bank"));
    const int lineHeight = box->fontMetrics().lineSpacing();
    // With a line spacing of 16 and a document margin of 4 this is 9 × 16 + 2 × 4 + 18 = 170
    // pixels.
    box->setFixedHeight(BANK_LINES * lineHeight + 2 * int(box->document()->documentMargin()) + 18);
    section->addWidget(box);
    // The box can be dragged down to three line spacings, which is 48 pixels at a spacing of 16.
    section->addWidget(new HeightGrip(box, 3 * lineHeight));

    auto* buttons = new QHBoxLayout;
    QPushButton* save = makeButton(QStringLiteral("savePhrases"), QStringLiteral("Save phrases"),
                                   QStringLiteral("primary"), nullptr);
    QPushButton* defaults = makeButton(QStringLiteral("defaultPhrases"), QStringLiteral("Use the defaults"), {}, nullptr);
    buttons->addWidget(save);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    section->addLayout(buttons);
    QLabel* status = makeStatusLine(QStringLiteral("phrasesStatus"));
    section->addWidget(status);

    // `mutable` because changeSettings is not const and the lambda holds its own copy of ctx.
    QObject::connect(save, &QPushButton::clicked, save, [ctx, box, status]() mutable {
        const QStringList phrases = phrasesFromText(box->toPlainText());
        // An empty bank is stored as null and not as an empty array; null is also what "Use the
        // defaults" stores.
        const QJsonValue stored = phrases.isEmpty() ? QJsonValue() : QJsonValue(QJsonArray::fromStringList(phrases));
        // changeSettings has already shown the error and asked for a repaint, so nothing below may
        // report success.
        if (!ctx.changeSettings({{"marking", QJsonObject{{"comments", stored}}}})) return;
        // The box was empty or held no phrase, so it is filled with the presets the tool now falls
        // back to.
        if (phrases.isEmpty()) box->setPlainText(STAMP_PRESETS().join(QLatin1Char('\n')));
        setStatus(status, phrases.isEmpty() ? QStringLiteral("Cleared — the Stamp tool is back to the phrases Wispel "
                                                             "ships with.")
                                            : QStringLiteral("%1 phrases saved.").arg(phrases.size()));
        bankChanged(ctx);
    });
    QObject::connect(defaults, &QPushButton::clicked, defaults, [ctx, box, status]() mutable {
        // Writes null in place of a copy of the presets, so the record holds no list of its own.
        if (!ctx.changeSettings({{"marking", QJsonObject{{"comments", QJsonValue()}}}})) return;
        box->setPlainText(STAMP_PRESETS().join(QLatin1Char('\n')));
        setStatus(status, QStringLiteral("Back to the phrases Wispel ships with."));
        bankChanged(ctx);
    });
    return page;
}

} // namespace wn
