// Appearance: one card per theme, each a small picture of the library in that theme; choosing one applies
// it at once and remembers it on this device.
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "settings/theme_picture.h"
#include "store/device_prefs.h"
#include "store/theme_choice.h"
#include "store/document_store.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>

namespace wn {

namespace {

// A checkable button that paints itself entirely. The frame, label and check mark use the palette
// in force, while the picture shows the card's own theme, so cards for dark and light themes sit
// in the same surroundings. It holds its own copy of the catalogue entry for painting later.
class ThemeCard : public QAbstractButton {
  public:
    ThemeCard(const CatalogueEntry& theme, bool chosen) : theme_(theme) {
        setObjectName(QStringLiteral("theme-") + theme.id);
        setAccessibleName(theme.name);
        setCheckable(true);
        setChecked(chosen);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The picture is drawn at (6, 6), so 12 leaves a margin of 6 on either side, and 40 leaves
        // 6 above it and 34 below for the label.
        setFixedSize(THEME_PICTURE_WIDTH + 12, THEME_PICTURE_HEIGHT + 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn 1 pixel in from the widget's edge: the checked border is 2 wide and centred on
        // this line, so its outer half would otherwise be cut off.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(QColor(isChecked() || hasFocus() ? t.accent : t.border), isChecked() ? 2 : 1));
        p.setBrush(QColor(t.surface));
        p.drawRoundedRect(frame, 12, 12);
        p.drawPixmap(6, 6, themePicture(theme_.id, devicePixelRatioF()));
        p.setPen(QColor(t.text));
        QFont f = font();
        f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        const QRect label(12, THEME_PICTURE_HEIGHT + 6, width() - 24, height() - THEME_PICTURE_HEIGHT - 8);
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, theme_.name);
        if (isChecked()) { // the check mark
            const QPointF c(label.right() - 8, label.center().y() + 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(t.accent));
            p.drawEllipse(c, 8, 8);
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({c + QPointF(-3.5, 0), c + QPointF(-1, 2.5), c + QPointF(3.5, -2.5)}));
        }
    }

  private:
    CatalogueEntry theme_;
};

// Saves the choice in the settings record and in the device's preferences, then has it applied and
// the page drawn anew. The record comes first: when that change is not accepted, the device's keys
// stay as they were and no hook runs.
void chooseTheme(SectionContext& ctx, const QString& id) {
    if (!ctx.changeSettings({{"appearance", QJsonObject{{"theme", id}}}})) return;
    ctx.prefs.setValue(prefs::THEME, id);
    // Every theme other than "light" and "system" counts as dark. "system" leaves the mode key
    // alone, so it keeps the value of the last explicit choice.
    if (id == QLatin1String("light"))
        ctx.prefs.setValue(prefs::THEME_MODE, QStringLiteral("light"));
    else if (id != QLatin1String("system"))
        ctx.prefs.setValue(prefs::THEME_MODE, QStringLiteral("dark"));
    if (ctx.hooks.onThemeChanged) ctx.hooks.onThemeChanged(id);
    ctx.repaint();
}

} // namespace

SectionPage* buildAppearance(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Appearance"),
                                 QStringLiteral("How Wispel Notes looks on this device — this choice stays on this "
                                                "device only, it never travels with a document."));
    QVBoxLayout* section = page->addSection(QStringLiteral("Theme"), {}, QStringLiteral("themes"));
    // The device's own choice is the one in force; the record's copy travels with sync.
    const QString chosen = storedThemeChoice(ctx.prefs);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    int i = 0;
    for (const CatalogueEntry& theme : THEMES()) {
        auto* card = new ThemeCard(theme, theme.id == chosen);
        QObject::connect(card, &QAbstractButton::clicked, card, [ctx, id = theme.id, chosen]() mutable {
            // A click has already unchecked the card by the time this runs, so the page is redrawn
            // even though the theme is the same. `chosen` is the choice at the time the page was
            // built.
            if (id == chosen) return ctx.repaint(); // keeps its check mark
            chooseTheme(ctx, id);
        });
        // Three cards to a row: the fifth, with i = 4, lands in row 1, column 1.
        grid->addWidget(card, i / 3, i % 3);
        ++i;
    }
    // Column 3 holds no card; it takes the spare width, which keeps the cards together on the
    // left.
    grid->setColumnStretch(3, 1);
    section->addLayout(grid);
    return page;
}

} // namespace wn
