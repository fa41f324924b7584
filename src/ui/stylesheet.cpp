/*
 * Turns a ThemePalette into the two things Qt's standard widgets take their look from. paletteFor
 * maps its colours onto QPalette roles, while styleSheetFor loads a template from the resources
 * and swaps its @name tokens for colours. The helpers derive the tints that the palette does not
 * hold. Nothing is cached here, so a changed theme means calling both again.
 */
#include "ui/stylesheet.h"

#include <QFile>
#include <QMap>
#include <algorithm>

namespace wn {

QColor withAlpha(const QString& hex, double alpha) {
    QColor c(hex);
    c.setAlphaF(float(alpha));
    return c;
}

// Mixes channel by channel and returns an opaque colour: a channel of 1.0 under one of 0.0 at
// alpha 0.1 gives 0.9.
static QColor blend(const QColor& under, const QColor& over, double alpha) {
    return QColor::fromRgbF(float(under.redF() * (1 - alpha) + over.redF() * alpha),
                            float(under.greenF() * (1 - alpha) + over.greenF() * alpha),
                            float(under.blueF() * (1 - alpha) + over.blueF() * alpha));
}

QColor accentBackground(const ThemePalette& theme) {
    return blend(QColor(theme.background), QColor(theme.accent), theme.accentBackgroundAlpha);
}

// HSL lightness runs from 0 to 255, so the cut lies at the middle.
bool isDarkPalette(const ThemePalette& theme) {
    return QColor(theme.background).lightness() < 128;
}

QPalette paletteFor(const ThemePalette& t) {
    QPalette p;
    const QColor bg(t.background), surface(t.surface), surface2(t.surface2), border(t.border), text(t.text),
        text2(t.text2), accent(t.accent);
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, surface2);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(t.danger));
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::PlaceholderText, text2);
    p.setColor(QPalette::ToolTipBase, surface);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, surface);
    p.setColor(QPalette::Midlight, surface2);
    p.setColor(QPalette::Mid, border);
    p.setColor(QPalette::Dark, border.darker(130));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 90));
    // setColor without a group writes all colour groups, so these Disabled overrides must come
    // after the general roles above or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, withAlpha(t.text2, 0.55));
    return p;
}

// The style sheet needs the alpha spelled out, because QColor::name() drops it by default. An
// alpha of 0.12 is written as 0.120.
static QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alphaF(), 0, 'f', 3);
}

QString styleSheetFor(const ThemePalette& t) {
    QFile file(QStringLiteral(":/ui/style.qss"));
    // Without the resource the result is an empty string, which styles nothing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString qss = QString::fromUtf8(file.readAll());
    const QColor accent(t.accent);
    const QMap<QString, QString> tokens = {
        {QStringLiteral("@background"), t.background},
        {QStringLiteral("@surface2"), t.surface2},
        {QStringLiteral("@surface"), t.surface},
        {QStringLiteral("@border"), t.border},
        {QStringLiteral("@text2"), t.text2},
        {QStringLiteral("@text"), t.text},
        {QStringLiteral("@accentBg"), accentBackground(t).name()},
        {QStringLiteral("@accentHover"),
         (isDarkPalette(t) ? accent.lighter(112) : accent.darker(106)).name()},
        {QStringLiteral("@accent"), t.accent},
        {QStringLiteral("@dangerBg"), rgba(withAlpha(t.danger, 0.12))},
        {QStringLiteral("@danger"), t.danger},
        {QStringLiteral("@success"), t.success},
        {QStringLiteral("@disabled"), rgba(withAlpha(t.text2, 0.55))},
        {QStringLiteral("@hover"), rgba(withAlpha(t.text, 0.06))},
        {QStringLiteral("@faintText"), rgba(withAlpha(t.text, 0.35))},
        {QStringLiteral("@faintBorder"), rgba(withAlpha(t.border, 0.35))},
    };
    // Longer names first, so "@surface2" is not taken for "@surface" followed by "2".
    QStringList names = tokens.keys();
    // Names of equal length may land in either order, which is harmless: neither can be the
    // beginning of the other.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names)
        qss.replace(name, tokens.value(name));
    return qss;
}

} // namespace wn
