// Typing: what a new answer starts as (colour, size), spell-checking, and the user's own fonts.
#include "settings/font_list.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "settings/switch_button.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>

namespace wn {

namespace {

// The ids are the colour codes sent to the settings and painted; the names serve as tooltip,
// accessible name and, lower-cased, the end of the object name.
const QVector<CatalogueEntry>& TYPING_COLOURS() {
    static const QVector<CatalogueEntry> list = {
        {"#000000", "Black", {}}, {"#1d4ed8", "Blue", {}}, {"#c02626", "Red", {}}, {"#15803d", "Green", {}}};
    return list;
}

const QVector<int>& TYPING_SIZES() {
    static const QVector<int> list = {8, 9, 10, 11, 12, 14, 16, 18};
    return list;
}

// One swatch: a checkable button that paints its colour as a dot, with a ring around it when
// chosen or focused.
class ColourDot : public QAbstractButton {
  public:
    ColourDot(const CatalogueEntry& colour, bool current) : colour_(colour.id) {
        setObjectName(QStringLiteral("typingColour-") + colour.name.toLower());
        setAccessibleName(colour.name);
        setToolTip(colour.name);
        setCheckable(true);
        setChecked(current);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(30, 30);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemePalette& t = paletteInForce();
        // Being chosen wins over having focus, so a dot that is both gets its ring in the text
        // colour, not the accent. The ring runs along the edge, and the dot's inset of 5 leaves a
        // gap between them.
        if (isChecked() || hasFocus()) {
            p.setPen(QPen(QColor(isChecked() ? t.text : t.accent), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        p.setPen(QPen(QColor(t.border), 1));
        p.setBrush(QColor(colour_));
        p.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
    }

  private:
    QString colour_;
};

// Wraps one changed value for changeSettings(), e.g. {"typing": {"size": 12}}; the other typing
// keys are absent from it.
QJsonObject typing(const QString& key, const QJsonValue& value) {
    return {{"typing", QJsonObject{{key, value}}}};
}

} // namespace

// Builds the page from a snapshot of the settings; later changes go through the handlers. Each
// handler holds its own copy of ctx, so it does not depend on the reference once this function has
// returned, and is mutable so that it can call non-const members on that copy.
SectionPage* buildTyping(SectionContext& ctx) {
    const Settings s = ctx.settings();
    auto* page = new SectionPage(QStringLiteral("Typing"),
                                 QStringLiteral("What a new answer box starts as — matches how the pen and highlighter "
                                                "already remember their last colour."));

    auto* swatches = new QWidget;
    swatches->setObjectName(QStringLiteral("typingColours"));
    auto* line = new QHBoxLayout(swatches);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    for (const CatalogueEntry& colour : TYPING_COLOURS()) {
        // Case is ignored, so a stored "#1D4ED8" checks the blue dot; a colour outside the list
        // checks none.
        auto* dot = new ColourDot(colour, colour.id.compare(s.typing.colour, Qt::CaseInsensitive) == 0);
        line->addWidget(dot);
        QObject::connect(dot, &QAbstractButton::clicked, dot, [ctx, id = colour.id]() mutable {
            // The click has already toggled the dot by itself, so repaint() is called even when
            // changeSettings() returns false; typingChanged() is called only when it returns true.
            if (ctx.changeSettings(typing(QStringLiteral("colour"), id))) ctx.typingChanged();
            ctx.repaint();
        });
    }
    line->addStretch(1);
    page->addSection(QStringLiteral("Default colour"), {}, QStringLiteral("defaultColour"))->addWidget(swatches);

    QVector<CatalogueEntry> sizes;
    // Id and label are the same digits; the handler turns the id back with toInt(), so the change
    // carries the number 12 rather than the text "12".
    for (int size : TYPING_SIZES()) sizes.append({QString::number(size), QString::number(size), {}});
    page->addSection(QStringLiteral("Default size"), {}, QStringLiteral("defaultSize"))
        ->addWidget(makeSettingRow(QStringLiteral("Text size"), {},
                                   makeChoice(QStringLiteral("typingSize"), sizes, QString::number(s.typing.size),
                                              [ctx](const QString& size) mutable {
                                                  if (ctx.changeSettings(typing(QStringLiteral("size"), size.toInt())))
                                                      ctx.typingChanged();
                                                  ctx.repaint();
                                              })));

    page->addSection(QStringLiteral("Spelling"), {}, QStringLiteral("spelling"))
        ->addWidget(makeSettingRow(
            QStringLiteral("Check spelling"),
            QStringLiteral("Uses the program's own spell-check (British English and Malay) while typing an answer."),
            makeSwitch(QStringLiteral("spellcheck"), QStringLiteral("Check spelling"), s.typing.spellcheck,
                       [ctx](bool on) mutable {
                           // A failed change returns before the hook, which therefore hears only
                           // of changes that went through. The hook is optional, hence the test
                           // before the call.
                           if (!ctx.changeSettings(typing(QStringLiteral("spellcheck"), on))) return;
                           if (ctx.hooks.onSpellcheckChanged) ctx.hooks.onSpellcheckChanged(on);
                       })));

    addFontSection(page, ctx, s.customFonts);
    return page;
}

} // namespace wn
